#pragma once

namespace tam {

class ComponentRegistry;

// Registers the component base and the component kinds of the circuits with the fields scene files
// set and the dump shows, and the operations bindings call.
class ElectronicComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
