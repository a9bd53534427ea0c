#pragma once

namespace tam {

class ComponentRegistry;

// Registers the movers, entities and the steering panel with the fields scene files set and
// the dump shows.
class MotionComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
