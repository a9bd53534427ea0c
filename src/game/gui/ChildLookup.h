#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"

namespace tam {

// The direct child `name` of `parent`, or none.
inline SceneObject* childNamed(const SceneObject& parent, std::string_view name) {
    Node* child = parent.node().find(name);
    return child ? &child->object() : nullptr;
}

// The component T of the direct child `name`; none, with an error line naming both, when the
// child or its component is missing.
template <class T>
T* requiredChild(const SceneObject& parent, std::string_view name, std::string_view what) {
    SceneObject* child = childNamed(parent, name);
    T* component = child ? child->getComponent<T>() : nullptr;
    if (!component) {
        Log::error(std::string(what) + ": \"" + parent.path() + "\" has no child \"" +
                   std::string(name) + "\" with the expected control");
    }
    return component;
}

}  // namespace tam
