/*
 * Applies a constant speed on each physics step, through the body or straight to the node, and
 * checks the pause flag before either.
 */
#include "game/motion/MoveScript.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "game/app/ApplicationService.h"

namespace tam {

bool MoveScript::GamePaused() {
    return ApplicationService::Instance().GamePaused;
}

void MoveScript::Start() {
    if (moveType == MoveType::Body) {
        body_ = object().getComponent<Body2D>();
        if (!body_) {
            Log::error("MoveScript " + object().path() + " moves a body but has no Body2D");
        }
    }
}

void MoveScript::FixedUpdate() {
    Body2D* body = body_.get();
    if (GamePaused()) {
        if (body) {
            body->velocity = {};
        }
        return;
    }
    if (moveType == MoveType::Direct) {
        Node& n = node();
        // Degrees to radians for the rotation below: at 90 degrees a Speed of (1, 0) moves the
        // object by (0, 1).
        const float turn = n.rotation().z * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        n.setPosition(n.position() + Vec3(Speed.x * c - Speed.y * s, Speed.x * s + Speed.y * c));
    } else if (body && setVelocity && body->velocity != Speed) {
        body->velocity = Speed;
    }
}

}  // namespace tam
