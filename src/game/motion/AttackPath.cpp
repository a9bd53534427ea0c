/*
 * Computes a step toward the hero by changing the length of the line between the two objects while
 * keeping its angle.
 */
#include "game/motion/AttackPath.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/motion/XYToRTConverter.h"

namespace tam {

Vec2 AttackPath::GetNextStep() {
    const SceneObject* hero = Hero.get();
    const SceneObject* me = Me.get();
    if (!hero || !me) {
        return {};
    }
    if (!AttackIgnoringDistance && CurrentTime < 0) {
        // With TimeOffset -1 and speed 0.25, four calls after Reset return no movement and the
        // fifth moves.
        CurrentTime += std::abs(speed);
        return {};
    }
    if (!activated_) {
        activated_ = true;
        if (OnActivate) {
            OnActivate();
        }
    }
    // Measured from the left one to the right one, so that d.x >= 0 and GetT is unambiguous.
    const Vec2 heroAt = hero->node().position().xy();
    const Vec2 meAt = me->node().position().xy();
    const bool heroRight = heroAt.x > meAt.x;
    const Vec2 d = heroRight ? heroAt - meAt : meAt - heroAt;
    const float r = XYToRTConverter::GetR(d.x, d.y);
    const float t = XYToRTConverter::GetT(d.x, d.y);
    // With the hero on the left, d points away from him, so the radius has to shrink to approach.
    const float moved = heroRight ? r + speed : r - speed;
    return {XYToRTConverter::GetX(moved, t) - d.x, XYToRTConverter::GetY(moved, t) - d.y};
}

}  // namespace tam
