/*
 * Ties a component to its object: node() needs one attached, while isActiveAndEnabled() answers
 * false without one.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace tam {

Component::~Component() {
    life_.end();
}

Node& Component::node() const {
    return object_->node();
}

bool Component::isActiveAndEnabled() const {
    return object_ && object_->activeInHierarchy() && isEnabled() && !destroyed();
}

}  // namespace tam
