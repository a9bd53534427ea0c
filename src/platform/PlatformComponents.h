#pragma once

namespace tam {

// Registers the platform layers' scene components (the path service and its paths, the ads
// SDK's host) with the fields that scene files set and the dump shows.
class PlatformComponents {
  public:
    static void registerAll();
};

}  // namespace tam
