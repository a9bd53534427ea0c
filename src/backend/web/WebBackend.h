#pragma once

#include <string_view>

#include "backend/web/WebAudio.h"
#include "backend/web/WebPlatformActions.h"
#include "backend/web/WebRenderer.h"
#include "engine/core/FrameHooks.h"

namespace tam {

class Engine;

// The game on the page's canvas. The page reports pointers (every pointer a finger of its
// own, the mouse too), keys (Escape is the back key) and size changes as they happen; each
// frame follows the canvas's size and draws the scene. One at a time, reached by the page
// through the functions it calls.
class WebBackend : public FrameHooks {
  public:
    explicit WebBackend(Engine& engine);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    static WebBackend* current() { return current_; }
    Engine& engine() { return engine_; }

    void pollEvents() override;
    void draw() override;

    // From the page, in canvas pixels from the top-left.
    void pointerDown(int finger, float x, float y);
    void pointerMove(int finger, float x, float y);
    void pointerUp(int finger, float x, float y);
    // A key by its name in scripts ("Escape", "F", "1", "Left", "F3"); others are ignored.
    void key(std::string_view name, bool down);
    // The page lost sight of the fingers (the tab was hidden, the pointer was cancelled).
    void releaseAll();

    // Follows the canvas's size: the engine draws and maps touches at it.
    void followCanvasSize();

  private:
    Vec2 fromCanvas(float x, float y) const;

    static WebBackend* current_;
    Engine& engine_;
    WebRenderer renderer_;
    WebAudio audio_;
    WebPlatformActions actions_;
};

}  // namespace tam
