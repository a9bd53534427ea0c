#pragma once

#include <string>
#include <string_view>

namespace tam {

class Component;

// Runs script code for the frame loop. A fault it throws is logged (with the object's path
// where there is one) and swallowed, so one broken script never stops the frame for the others.
class Hooks {
  public:
    using Hook = void (Component::*)();
    static void call(Component& component, Hook hook, std::string_view hookName);

    // Runs run(); on a fault logs "<describe()>: <message>". describe() is called only then, so
    // the happy path builds no text.
    template <class Run, class Describe>
    static void guard(Run&& run, Describe&& describe) {
        try {
            run();
        } catch (...) {
            reportFault(describe());
        }
    }

    // Logs the fault being handled as "<what>: <message>"; call it inside a catch block.
    static void reportFault(std::string_view what);
};

}  // namespace tam
