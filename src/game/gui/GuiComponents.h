#pragma once

namespace tam {

class ComponentRegistry;

// Registers the forms, their hosts, the toolbar, the display, the menu and the sound button with
// the fields scene files set and the dump shows, and the operations bindings call.
class GuiComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
