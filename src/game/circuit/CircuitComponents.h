#pragma once

namespace tam {

class ComponentRegistry;

// Registers the level controller, the current-flow display and its electrons with the fields scene
// files set and the dump shows, and the operations bindings call.
class CircuitComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
