#pragma once

#include <string_view>

namespace tam {

class Component;

// Calls one hook of one component. A fault it throws is logged with the object's path and
// swallowed, so one broken script never stops the frame for the others.
class Hooks {
  public:
    using Hook = void (Component::*)();
    static void call(Component& component, Hook hook, std::string_view hookName);
};

}  // namespace tam
