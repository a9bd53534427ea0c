#pragma once

namespace tam {

class ComponentRegistry;

// Registers the platform layers' scene components (the path service and its paths, the ads
// SDK's host, the game service's host, the log viewer) with the fields that scene files set
// and the dump shows, after the engine's.
class PlatformComponents {
  public:
    static void registerAll(ComponentRegistry& registry);
};

}  // namespace tam
