#pragma once

namespace tam {

class ComponentRegistry;

// Registers the camera helper and the rotator of the scene-tree helpers with the fields scene files
// set and the dump shows, and the operations bindings call.
class CommonComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
