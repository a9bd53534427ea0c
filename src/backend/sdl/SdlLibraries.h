#pragma once

#include <SDL.h>

#include <string>

namespace tam {

// Holds the SDL libraries the backend uses open for as long as it lives: the given SDL
// subsystems (none are needed to draw offscreen) and the font and image libraries.
class SdlLibraries {
  public:
    explicit SdlLibraries(Uint32 subsystems);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    Uint32 subsystems_ = 0;
    bool fonts_ = false;
    std::string error_;
};

}  // namespace tam
