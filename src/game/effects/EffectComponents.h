#pragma once

namespace tam {

class ComponentRegistry;

// Registers the visual effects, backgrounds and camera helpers with the fields scene files
// set and the dump shows.
class EffectComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
