/*
 * Enters the collider in the physics world on enable and takes it out on disable, and derives its
 * depth (the position's z) and its centre (the offset passed through the node's transform).
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

float Collider2D::depth() const {
    return node().position().z;
}

Vec2 Collider2D::worldCentre() const {
    return node().transformPoint(Vec3(offset)).xy();
}

void Collider2D::OnEnable() {
    Engine::current().physics().add(*this);
}
void Collider2D::OnDisable() {
    Engine::current().physics().remove(*this);
}

}  // namespace tam
