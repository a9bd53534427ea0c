#pragma once

namespace tam {

class ComponentRegistry;

// Registers the audio service and the ads controller with the fields scene files set and the dump
// shows, and the operations bindings call.
class ServiceComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
