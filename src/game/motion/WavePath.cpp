/*
 * Takes the sine before advancing its time, so the first step uses TimeOffset plus Phase.
 */
#include "game/motion/WavePath.h"

#include <cmath>

namespace tam {

Vec2 WavePath::GetNextStep() {
    const Vec2 step{speed, Amplitude * std::sin(CurrentTime + Phase)};
    CurrentTime += speed;
    return step;
}

}  // namespace tam
