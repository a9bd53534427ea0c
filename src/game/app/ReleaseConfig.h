#pragma once

#include <string>

namespace tam {

// The values fixed for a release (the ad unit and test-device identifiers), read once at
// start-up from config/release.json beside the assets. A missing or damaged file, or a value
// of the wrong type, is one error line and the built-in value stays.
class ReleaseConfig {
  public:
    static void load(const std::string& file);
    // config/release.json for the assets folder of a source tree or an installed game.
    static std::string fileFor(const std::string& assetsDir);
};

}  // namespace tam
