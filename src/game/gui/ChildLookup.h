#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace tam {

// The component T of the direct child `name`; none, with an error line naming both, when the
// child or its component is missing.
template <class T>
T* requiredChild(const SceneObject& parent, std::string_view name, std::string_view what) {
    SceneObject* child = parent.findChild(name);
    T* component = child ? child->getComponent<T>() : nullptr;
    if (!component) {
        Log::error(std::string(what) + ": \"" + parent.path() + "\" has no child \"" +
                   std::string(name) + "\" with the expected control");
    }
    return component;
}

}  // namespace tam
