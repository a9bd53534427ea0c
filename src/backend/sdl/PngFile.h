#pragma once

#include <SDL.h>

#include <string>

namespace tam {

// Writes a picture as a PNG file, whole or not at all: the picture is encoded in memory first
// and then written atomically, so that a full disk never leaves a cut-off picture behind.
class PngFile {
  public:
    // False, with an error line, when the picture could not be written.
    static bool write(SDL_Surface* picture, const std::string& path);
};

}  // namespace tam
