#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "backend/sdl/SceneRenderer.h"
#include "backend/sdl/SdlInput.h"
#include "backend/sdl/SdlLibraries.h"
#include "engine/core/FrameHooks.h"
#include "engine/startup/CommandLine.h"

namespace tam {

class Engine;

struct WindowOptions {
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    RendererKind renderer = RendererKind::Automatic;
};

// The game in a desktop window: resizable, fullscreen on F11, drawn at the display's real
// pixel size (high-DPI aware); F3 reaches the game like any key (the scene's frame-time
// display shows and hides on it). Each frame it hands SDL's events
// to the input and draws the scene with the same code as offscreen screenshots.
class WindowBackend : public FrameHooks {
  public:
    // None, with the reason in `error`, when no window can be opened (no display).
    static std::unique_ptr<WindowBackend> open(Engine& engine, const WindowOptions& options,
                                               std::string& error);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    void pollEvents() override;
    void draw() override;
    // A PNG of the window's current frame, read back from the renderer (opaque: the
    // back buffer's alpha means nothing).
    bool drawsPictures() const override { return true; }
    bool screenshot(const std::string& pngFile) override;
    // A script's resize: the window takes the size (in its pixels) as a player would give it.
    void resizeScreen(Vec2 pixels) override;
    // Gives the window the game's icon from the engine's assets folder, once it is known.
    void showIcon();

    void toggleFullscreen();
    bool fullscreen() const;
    // The drawing size in pixels; the engine's screen size follows it.
    SDL_Point pixelSize() const;
    bool vsync() const { return vsync_; }
    std::int64_t framesPresented() const { return presented_; }
    SDL_Window* window() const { return window_; }

  private:
    WindowBackend(Engine& engine, std::unique_ptr<SdlLibraries> libraries);
    bool create(const WindowOptions& options, std::string& error);
    void createRenderer(RendererKind asked);
    void followWindowSize();
    void windowChanged(const SDL_WindowEvent& event);
    void windowKey(const SDL_KeyboardEvent& event);
    void present();
    void reportFirstFrame() const;

    Engine& engine_;
    std::unique_ptr<SdlLibraries> libraries_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<SceneRenderer> scene_;
    SdlInput input_;
    std::int64_t presented_ = 0;
};

}  // namespace tam
