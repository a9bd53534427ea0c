// Rasterises the game's icon for the desktop's icon theme at build time, with the SVG renderer
// the game draws its own pictures with, so that a fresh machine needs no other tool:
//   icon_png ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <iostream>
#include <string>

#include "backend/sdl/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: icon_png ICON.svg SIZE OUT.png\n";
        return 2;
    }
    const int size = std::stoi(argv[2]);
    SDL_RWops* file = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture = file ? IMG_LoadSizedSVG_RW(file, size, size) : nullptr;
    if (file) {
        SDL_RWclose(file);
    }
    if (!picture || picture->w != size || picture->h != size) {
        std::cerr << "icon_png: cannot rasterise " << argv[1] << " at " << size << " pixels\n";
        return 1;
    }
    const bool written = tam::PngFile::write(picture, argv[3]);
    SDL_FreeSurface(picture);
    return written ? 0 : 1;
}
