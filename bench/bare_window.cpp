// A bare SDL2 program to measure the game's window against: it opens the same window
// (1024×768, resizable, high-DPI aware, the same choice of renderer), presents one frame, says
// so as the game does, and exits; given a number of seconds, it keeps presenting 60 frames a
// second for that long.
// Its frame is the sky cleared and then drawn from a picture, as the game's frames are drawn
// from pictures: a renderer that builds its drawing code when it is first asked to draw a
// picture (Mesa's software one on a virtual display does: about 8 ms and 13 MB more than a
// frame that is only cleared) pays that here too, so that what is left is the game's own.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A small sky-coloured picture, blended and smoothly scaled as the game draws its pictures.
SDL_Texture* skyPicture(SDL_Renderer* renderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xFF8CCCF2);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("no video: %s", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Tamborel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_Texture* sky = skyPicture(renderer);
    const Uint64 start = SDL_GetTicks64();
    bool first = true;
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 140, 204, 242, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, sky, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (first) {
            std::puts("first frame shown");
            std::fflush(stdout);
            first = false;
        }
        if (static_cast<double>(SDL_GetTicks64() - start) >= seconds * 1000) {
            break;
        }
        SDL_Delay(16);
    }
    SDL_DestroyTexture(sky);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
