/*
 * Clamps the knob between its borders each frame and turns its distance from the right border into
 * a fraction of the track. Start measures the track once, while Update and CanMove read the
 * borders afresh, so Power relies on their spacing staying the same.
 */
#include "game/components/Slider.h"

#include "engine/core/Log.h"

namespace tam {

void Slider::Start() {
    if (!hasTrack()) {
        Log::error("Slider " + object().path() +
                   " lacks its LeftBorder or RightBorder; it stays where it is");
        return;
    }
    maxMove = RightBorder->node().position().x - LeftBorder->node().position().x;
    // Written as a negation so that a length that is not a number is reported too.
    if (!(maxMove > 0)) {
        Log::error("Slider " + object().path() +
                   ": RightBorder does not stand right of LeftBorder; Power stays 0");
    }
}

void Slider::Update() {
    if (!hasTrack()) {
        return;
    }
    const float left = LeftBorder->node().position().x;
    const float right = RightBorder->node().position().x;
    if (x() < left) {
        setX(left);
    }
    if (x() > right) {
        setX(right);
    }
    // Taken after the clamping: with borders at 2 and 6 and the knob at 5, offset is 1 and Power
    // is 1 / 4 = 0.25.
    offset = right - x();
}

bool Slider::CanMove(float delta) const {
    if (!hasTrack()) {
        return false;
    }
    return (delta < 0 && x() > LeftBorder->node().position().x) ||
           (delta > 0 && x() < RightBorder->node().position().x);
}

float Slider::Power() const {
    return maxMove > 0 ? offset / maxMove : 0.0f;
}

float Slider::x() const {
    return node().position().x;
}

void Slider::setX(float newX) {
    Vec3 at = node().position();
    at.x = newX;
    node().setPosition(at);
}

}  // namespace tam
