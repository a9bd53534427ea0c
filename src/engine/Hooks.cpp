/*
 * Runs a component's hook inside a catch-all, so that no exception reaches the engine's passes or
 * the scene's life-cycle code.
 */
#include "engine/Hooks.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace tam {

void Hooks::call(Component& component, Hook hook, std::string_view hookName) {
    try {
        (component.*hook)();
    } catch (const std::exception& fault) {
        Log::error(std::string(component.typeName()) + "." + std::string(hookName) + " failed on " +
                   component.object().path() + ": " + fault.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no message to log.
        Log::error(std::string(component.typeName()) + "." + std::string(hookName) + " failed on " +
                   component.object().path());
    }
}

}  // namespace tam
