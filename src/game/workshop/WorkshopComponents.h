#pragma once

namespace tam {

class ComponentRegistry;

// Registers the workshop's board with the fields scene files set and the dump shows, and the
// operations bindings call.
class WorkshopComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
