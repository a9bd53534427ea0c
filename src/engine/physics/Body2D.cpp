/*
 * Moves a body through one physics step and keeps it listed in the physics world while it is
 * enabled. Velocity is updated before position, so a step's acceleration already counts in its
 * move.
 */
#include "engine/physics/Body2D.h"

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

void Body2D::step(float dt, Vec2 gravity) {
    if (!isKinematic) {
        // With a mass of zero or less forces have no effect, but gravity still acts.
        const float inverseMass = mass > 0 ? 1 / mass : 0;
        velocity += (gravity * gravityScale + force_ * inverseMass) * dt;
    }
    // Cleared for kinematic bodies too, so a force does not wait until the body stops being
    // kinematic.
    force_ = {};
    Node& n = node();
    n.setPosition(n.position() + Vec3(velocity * dt));
}

void Body2D::OnEnable() {
    Engine::current().physics().add(*this);
}
void Body2D::OnDisable() {
    Engine::current().physics().remove(*this);
}

}  // namespace tam
