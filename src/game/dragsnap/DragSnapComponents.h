#pragma once

namespace tam {

class ComponentRegistry;

// Registers the drag manager, the slot manager, pieces and slots with the fields scene files set
// and the dump shows, and the operations bindings call.
class DragSnapComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
