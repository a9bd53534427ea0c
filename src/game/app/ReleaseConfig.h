#pragma once

#include <string>

#include "game/app/ReleaseValues.h"

namespace tam {

// Reads the values of a release from config/release.json beside the assets. Every value the
// file leaves out keeps its built-in one; a missing or damaged file, or a value of the wrong
// type, is one error line and the built-in value stays.
class ReleaseConfig {
  public:
    static ReleaseValues load(const std::string& file);
    // config/release.json for the assets folder of a source tree or an installed game.
    static std::string fileFor(const std::string& assetsDir);
};

}  // namespace tam
