/*
 * Runs a component's hook through Hooks::guard and turns whatever it throws into one log line.
 */
#include "engine/core/Hooks.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace tam {

void Hooks::call(Component& component, Hook hook, std::string_view hookName) {
    guard([&] { (component.*hook)(); },
          [&] {
              return std::string(component.typeName()) + "." + std::string(hookName) +
                     " failed on " + component.object().path();
          });
}

void Hooks::reportFault(std::string_view what) {
    // The bare throw raises the fault being handled again, so its type can be told apart here;
    // with none in flight it would end the program.
    try {
        throw;
    } catch (const std::exception& fault) {
        Log::error(std::string(what) + ": " + fault.what());
    } catch (...) {
        Log::error(what);  // a fault that carries no message
    }
}

}  // namespace tam
