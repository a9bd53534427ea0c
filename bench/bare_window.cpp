// A bare SDL2 program to measure the game's window against: it opens the same window
// (1024×768, resizable, high-DPI aware, with the renderer the game drew with) and draws in it
// the game's first frame's pictures with nothing of the game: given the game's raster cache
// folder of the scene measured, it reads every stored raster there, or, given a list of the
// SVG files and sizes of those rasters, rasterises each as a first start does; it makes a
// texture of each at its own size as the game's ImageCache does (blended, smoothly scaled) and
// draws each once at its size, laid out across the window, over a clear in the sky's colour. It
// presents that frame, says "first frame shown: drew N pictures, P pixels" as the game says of its
// own, and exits; given a number of seconds, it keeps drawing and presenting 60 frames a second for
// that long.
// A renderer that builds its drawing code when it is first asked to draw a picture (Mesa's
// software one on a virtual display does: about 8 ms and 13 MB more than a frame that is only
// cleared) pays that here too, and the textures take the game's texture memory, so that what is
// left is the game's own. It draws no texts: it links SDL2 alone, without the font library, so
// the game's first frame's two short texts (its font opened at three sizes) count as the game's.
// Usage: bare_window software|gl SECONDS [rasters FOLDER | svgs LIST]
//   LIST: one "SVG_FILE WIDTH HEIGHT" a line
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backend/sdl/RasterFileHeader.h"

namespace {

using tam::RasterFileHeader;

constexpr int kMaxSide = 4096;  // the game's largest raster side

struct Picture {
    SDL_Texture* texture;
    int width;
    int height;
};

// The stored raster as a surface in its own format, or none when it is not a whole one.
SDL_Surface* readRaster(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        return nullptr;
    }
    RasterFileHeader h{};
    SDL_Surface* surface = nullptr;
    if (std::fread(&h, sizeof h, 1, in) == 1 && h.magic == RasterFileHeader::kMagic &&
        h.width >= 1 && h.width <= kMaxSide && h.height >= 1 && h.height <= kMaxSide &&
        SDL_BYTESPERPIXEL(h.format) == 4) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width),
                                                 static_cast<int>(h.height), 32, h.format);
    }
    const std::size_t bytes = RasterFileHeader::pixelBytes(h.width, h.height);
    if (surface && (surface->pitch != static_cast<int>(h.width * 4) ||
                    std::fread(surface->pixels, 1, bytes, in) != bytes)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    std::fclose(in);
    return surface;
}

// The raster as a texture, blended and smoothly scaled as the game's.
void addPicture(SDL_Renderer* renderer, SDL_Surface* surface, std::vector<Picture>& pictures) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        pictures.push_back({texture, surface->w, surface->h});
    }
    SDL_FreeSurface(surface);
}

// Every stored raster of the folder.
std::vector<Picture> loadRasters(SDL_Renderer* renderer, const char* folder) {
    std::vector<Picture> pictures;
    std::error_code ignored;
    for (std::filesystem::directory_iterator it(folder, ignored), end; !ignored && it != end;
         it.increment(ignored)) {
        if (it->path().extension() != RasterFileHeader::kExtension) {
            continue;
        }
        if (SDL_Surface* surface = readRaster(it->path())) {
            addPicture(renderer, surface, pictures);
        } else {
            SDL_Log("not a stored raster: %s", it->path().c_str());
        }
    }
    return pictures;
}

// Every SVG of the list rasterised at its size.
std::vector<Picture> rasteriseSvgs(SDL_Renderer* renderer, const char* list) {
    std::vector<Picture> pictures;
    std::ifstream in(list);
    std::string file;
    int width = 0;
    int height = 0;
    while (in >> file >> width >> height) {
        SDL_RWops* svg = SDL_RWFromFile(file.c_str(), "rb");
        SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(svg, width, height) : nullptr;
        if (svg) {
            SDL_RWclose(svg);
        }
        if (surface) {
            addPicture(renderer, surface, pictures);
        } else {
            SDL_Log("cannot rasterise %s: %s", file.c_str(), SDL_GetError());
        }
    }
    return pictures;
}

SDL_Renderer* createRenderer(SDL_Window* window, bool software) {
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

// Each picture once at its own size, in rows across the window; a row that would leave the
// window starts again at the top, so that every picture lands in it.
void drawPictures(SDL_Renderer* renderer, const std::vector<Picture>& pictures) {
    int width = 1;
    int height = 1;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Rect place{0, 0, 0, 0};
    int rowHeight = 0;
    for (const Picture& p : pictures) {
        if (place.x > 0 && place.x + p.width > width) {
            place.x = 0;
            place.y += rowHeight;
            rowHeight = 0;
        }
        if (place.y > 0 && place.y + p.height > height) {
            place.y = 0;
        }
        place.w = p.width;
        place.h = p.height;
        SDL_RenderCopy(renderer, p.texture, nullptr, &place);
        place.x += p.width;
        rowHeight = std::max(rowHeight, p.height);
    }
}

long long pixelsOf(const std::vector<Picture>& pictures) {
    long long pixels = 0;
    for (const Picture& p : pictures) {
        pixels += static_cast<long long>(p.width) * p.height;
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        SDL_Log("usage: bare_window software|gl SECONDS [rasters FOLDER | svgs LIST]");
        return 2;
    }
    const bool software = std::strcmp(argv[1], "software") == 0;
    const double seconds = std::atof(argv[2]);
    const char* source = argc > 4 ? argv[3] : "";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("no video: %s", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Tamborel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = createRenderer(window, software);
    const std::vector<Picture> pictures =
        std::strcmp(source, "rasters") == 0 ? loadRasters(renderer, argv[4])
        : std::strcmp(source, "svgs") == 0  ? rasteriseSvgs(renderer, argv[4])
                                            : std::vector<Picture>();
    const Uint64 start = SDL_GetTicks64();
    bool first = true;
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 140, 204, 242, 255);
        SDL_RenderClear(renderer);
        drawPictures(renderer, pictures);
        SDL_RenderPresent(renderer);
        if (first) {
            std::printf("first frame shown: drew %zu pictures, %lld pixels\n", pictures.size(),
                        pixelsOf(pictures));
            std::fflush(stdout);
            first = false;
        }
        if (static_cast<double>(SDL_GetTicks64() - start) >= seconds * 1000) {
            break;
        }
        SDL_Delay(16);
    }
    for (const Picture& p : pictures) {
        SDL_DestroyTexture(p.texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
