/*
 * Looks up the probe child once at start, then tests for ground around its current position on
 * every physics step.
 */
#include "game/motion/GroundHitCheck.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

void GroundHitCheck::Start() {
    Node* check = node().find(CheckChild);
    GroundCheck1 = check ? &check->object() : nullptr;
    if (!check) {
        Log::error("GroundHitCheck " + object().path() + " has no child \"ground_check\"");
    }
}

void GroundHitCheck::FixedUpdate() {
    const SceneObject* check = GroundCheck1.get();
    // Without the child this is false on every step, so the object never counts as grounded.
    isGrounded = check && Engine::current().physics().overlapCircle(check->node().position().xy(),
                                                                    CheckRadius, ground_layers);
}

}  // namespace tam
