#include "backend/sdl/WindowBackend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL_image.h>

#include "backend/sdl/PngFile.h"
#include "backend/sdl/RendererChoice.h"
#include "engine/core/Log.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

// SDL falls back to drawing into memory when there is no display; a player would see nothing,
// so that counts as no display unless it was asked for by name.
bool onDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return !invisible || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// SDL's X input method reads the whole Compose table of the user's locale when video starts: a
// quarter of the start, for a game that takes no typed text. An empty table is handed to it
// (unless the user named one), and taken away again at once, so that programs started later
// for links and mail still get the user's own.
std::unique_ptr<SdlLibraries> startWithoutComposeTable() {
    constexpr const char* kComposeFile = "XCOMPOSEFILE";
    const bool userNamedOne = std::getenv(kComposeFile) != nullptr;
    if (!userNamedOne) {
        ::setenv(kComposeFile, "/dev/null", 1);
    }
    auto libraries = std::make_unique<SdlLibraries>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!userNamedOne) {
        ::unsetenv(kComposeFile);
    }
    return libraries;
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::open(Engine& engine, const WindowOptions& options,
                                                   std::string& error) {
    // Android's back key comes to the game instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    auto libraries = startWithoutComposeTable();
    if (!libraries->ok()) {
        error = libraries->error();
        return nullptr;
    }
    if (!onDisplay()) {
        error = "no display to open a window on";
        return nullptr;
    }
    std::unique_ptr<WindowBackend> backend(new WindowBackend(engine, std::move(libraries)));
    if (!backend->create(options, error)) {
        return nullptr;
    }
    return backend;
}

WindowBackend::WindowBackend(Engine& engine, std::unique_ptr<SdlLibraries> libraries)
    : engine_(engine), libraries_(std::move(libraries)), input_(engine) {}

WindowBackend::~WindowBackend() {
    engine_.setFrameHooks(nullptr);
    scene_.reset();  // their textures belong to the renderer
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

bool WindowBackend::create(const WindowOptions& options, std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("Tamborel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.width), std::max(1, options.height), flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    createRenderer(options.renderer);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, engine_.resources());
    followWindowSize();
    engine_.setFrameHooks(this);
    return true;
}

// OpenGL with vertical sync on a graphics card; otherwise SDL's software renderer, drawing
// straight into the window's framebuffer (by default SDL would present even that through an
// OpenGL texture, which a software OpenGL makes as slow as drawing with it).
void WindowBackend::createRenderer(RendererKind asked) {
    const RendererChoice::Choice choice = RendererChoice::decide(asked, RendererChoice::look());
    if (!choice.software) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        SDL_RendererInfo info{};
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
            vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            Log::info("drawing with OpenGL: " + choice.reason);
            return;
        }
        Log::info(std::string("no accelerated drawing (") + SDL_GetError() +
                  "), drawing in software");
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    // The software renderer says it waits for the display but presents at once: the frame
    // pacer keeps its pace instead.
    vsync_ = false;
    if (renderer_ && choice.software) {
        Log::info("drawing in software on the window's framebuffer: " + choice.reason);
    }
}

SDL_Point WindowBackend::pixelSize() const {
    SDL_Point size{1, 1};
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return {std::max(1, size.x), std::max(1, size.y)};
}

// The engine draws and maps touches at the real pixel size, which a high-DPI display makes
// larger than the window's own coordinates.
void WindowBackend::followWindowSize() {
    const SDL_Point pixels = pixelSize();
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(window_, &width, &height);
    const Vec2 screen{static_cast<float>(pixels.x), static_cast<float>(pixels.y)};
    if (screen != engine_.screenSize()) {
        engine_.setScreenSize(screen);
        input_.screenResized();
    }
    input_.setPixelScale(static_cast<float>(pixels.x) / static_cast<float>(std::max(1, width)),
                         static_cast<float>(pixels.y) / static_cast<float>(std::max(1, height)));
}

void WindowBackend::resizeScreen(Vec2 pixels) {
    const SDL_Point drawable = pixelSize();
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(window_, &width, &height);
    // The window's own size is in its coordinates, which a high-DPI display makes smaller.
    const float perPoint = static_cast<float>(drawable.x) / static_cast<float>(std::max(1, width));
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(pixels.x / perPoint)),
                      std::max(1, static_cast<int>(pixels.y / perPoint)));
    // The engine has the new size already; the window's own change comes as an event.
}

// The game's icon, the picture the install gives the desktop too. Without it the window only
// looks plainer, so a missing or unreadable file is one line in the log. A task bar or window
// switcher shows it at 16 to 64 pixels (a launcher takes the installed SVG), and SDL keeps its
// own copy for as long as the window is open: 64 pixels square is 16 KB, 256 was a quarter
// of a megabyte.
void WindowBackend::showIcon() {
    constexpr int kIconPixels = 64;
    const std::string file = engine_.resources().assetsDir() + "/icons/tamborel.svg";
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, kIconPixels, kIconPixels) : nullptr;
    if (rw) {
        SDL_RWclose(rw);
    }
    if (!icon) {
        Log::error("the window has no icon: " + file + " cannot be read (" + SDL_GetError() + ")");
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void WindowBackend::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            engine_.quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            windowChanged(event.window);
        } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            windowKey(event.key);
        }
        input_.handle(event);
    }
}

// Shown again, uncovered, resized or moved: the window's picture may be gone or stale, and the
// next frame is drawn and presented whole.
void WindowBackend::windowChanged(const SDL_WindowEvent& event) {
    scene_->targetLost();
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        followWindowSize();
    }
}

void WindowBackend::windowKey(const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == SDLK_F11) {
        toggleFullscreen();
    }
}

bool WindowBackend::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Fingers stay down across the switch: a drag goes on in the resized window.
void WindowBackend::toggleFullscreen() {
    if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::error(std::string("cannot switch fullscreen (") + SDL_GetError() + ")");
    }
    followWindowSize();
}

void WindowBackend::draw() {
    scene_->draw(engine_);
    present();
    if (++presented_ == 1) {
        reportFirstFrame();
    }
}

// A frame that changed only a few places of a window drawn in software (it keeps its picture)
// sends only those to the display.
void WindowBackend::present() {
    if (scene_->changedWhole()) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    const std::vector<SDL_Rect>& places = scene_->changedPlaces();
    if (SDL_UpdateWindowSurfaceRects(window_, places.data(), static_cast<int>(places.size())) !=
        0) {
        SDL_RenderPresent(renderer_);
    }
}

// Says what the player got: the size, the kind of drawing and the pictures and texts made for
// it (start-up is timed by this line, and the bare program it is measured against must have
// drawn as many pictures of as many pixels: bench/bench_window.cpp).
void WindowBackend::reportFirstFrame() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const SDL_Point size = pixelSize();
    Log::info("first frame shown: " + std::to_string(size.x) + "x" + std::to_string(size.y) +
              " pixels, " + (info.name ? info.name : "unknown") + " drawing" +
              (vsync_ ? " with vertical sync" : "") + "; drew " +
              std::to_string(scene_->images().rasterCount()) + " pictures, " +
              std::to_string(scene_->images().rasterPixels()) + " pixels, " +
              std::to_string(scene_->texts().labelCount()) + " texts");
}

bool WindowBackend::screenshot(const std::string& pngFile) {
    const SDL_Point size = pixelSize();
    scene_->draw(engine_);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGB888);
    const bool read = picture && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888,
                                                      picture->pixels, picture->pitch) == 0;
    const bool written = PngFile::write(read ? picture : nullptr, pngFile);
    SDL_FreeSurface(picture);
    // The window is shown this frame too: the next frame presents only what changed since it.
    present();
    return written;
}

}  // namespace tam
