// The floor of a drawn frame: a bare SDL2 program that opens the game's window (1024×768 unless
// asked, resizable, high-DPI aware) with the renderer the game chose, makes one opaque texture
// of a picture of the whole window (the game's own screenshot of the frame measured, so both
// show the same) in the window's pixel format, and then copies it into the window and presents
// it, frame after frame, as fast as it can or at FPS frames a second, sleeping out the rest of
// each frame as the game's own pacing does. What a frame of the game costs beyond this is the
// game's own.
// Usage: bare_copy software|gl PNG FRAMES [WIDTHxHEIGHT [FPS]]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

SDL_Renderer* createRenderer(SDL_Window* window, bool software) {
    if (software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

// The picture as an opaque texture in the window's own format.
SDL_Texture* opaquePicture(SDL_Renderer* renderer, SDL_Window* window, const char* png) {
    SDL_Surface* loaded = IMG_Load(png);
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_GetWindowPixelFormat(window), 0);
    SDL_FreeSurface(loaded);
    SDL_Texture* texture = converted ? SDL_CreateTextureFromSurface(renderer, converted) : nullptr;
    SDL_FreeSurface(converted);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    return texture;
}

// Sleeps until the next frame is due at `fps` frames a second (0: at once).
void waitForFrame(int fps, Uint64& deadline) {
    if (fps <= 0) {
        return;
    }
    deadline += SDL_GetPerformanceFrequency() / static_cast<Uint64>(fps);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < deadline) {
        SDL_Delay(static_cast<Uint32>((deadline - now) * 1000 / SDL_GetPerformanceFrequency()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bare_copy software|gl PNG FRAMES [WIDTHxHEIGHT [FPS]]\n");
        return 2;
    }
    const bool software = std::strcmp(argv[1], "software") == 0;
    const long frames = std::atol(argv[3]);
    int width = 1024;
    int height = 768;
    if (argc > 4) {
        std::sscanf(argv[4], "%dx%d", &width, &height);
    }
    const int fps = argc > 5 ? std::atoi(argv[5]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Tamborel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? createRenderer(window, software) : nullptr;
    SDL_Texture* picture = renderer ? opaquePicture(renderer, window, argv[2]) : nullptr;
    if (!picture) {
        std::fprintf(stderr, "cannot draw %s: %s\n", argv[2], SDL_GetError());
        return 1;
    }
    Uint64 deadline = SDL_GetPerformanceCounter();
    for (long i = 0; i < frames; ++i) {
        waitForFrame(fps, deadline);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("copied %ld frames with the %s renderer\n", frames, info.name);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
