/*
 * Returns the point for the current angle before advancing, so the first step after Reset uses
 * TimeOffset itself.
 */
#include "game/motion/CirclePath.h"

#include "game/motion/XYToRTConverter.h"

namespace tam {

Vec2 CirclePath::GetNextStep() {
    const Vec2 step{XYToRTConverter::GetX(Radius, CurrentTime) + PositionOffset.x,
                    XYToRTConverter::GetY(Radius, CurrentTime) + PositionOffset.y};
    CurrentTime += speed;
    return step;
}

}  // namespace tam
