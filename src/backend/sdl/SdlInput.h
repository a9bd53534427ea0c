#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace tam {

class Engine;

// Turns SDL's events into the engine's input. The mouse is finger 0; SDL's mouse events made
// up from touches are dropped, because the touches arrive as themselves: every finger on a
// touch screen is a finger of its own, numbered from 1. Keys go to the engine's keys, Escape
// and the Android back key as the back key. Every press goes in through the engine's UI pointer, so
// a press that a screen control takes goes no further. Losing the focus or being minimised lifts
// every finger, so no drag is left hanging.
class SdlInput {
  public:
    explicit SdlInput(Engine& engine);

    // Drawing pixels per window coordinate: more than one on a high-DPI display.
    void setPixelScale(float x, float y);
    void handle(const SDL_Event& event);
    // Lifts every finger and forgets every hold.
    void releaseAll();
    // The drawing size changed: a finger down keeps dragging from where it is, without the
    // jump that its position in the new coordinates would make.
    void screenResized();

    static std::optional<Key> keyOf(SDL_Keycode code);

  private:
    struct TouchFinger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };
    void mouseButton(const SDL_MouseButtonEvent& event);
    void mouseMotion(const SDL_MouseMotionEvent& event);
    void touchFinger(const SDL_TouchFingerEvent& event);
    void keyboard(const SDL_KeyboardEvent& event);
    void window(const SDL_WindowEvent& event);

    // A finger the touch service knows is down, and what is added to its reports since a
    // resize.
    struct Held {
        int finger;
        Vec2 lastReported;
        Vec2 offset;
        bool rebase;
    };
    Vec2 reported(int finger, Vec2 screen);
    void pointerDown(int finger, Vec2 screen);
    void pointerMove(int finger, Vec2 screen);
    void pointerUp(int finger, Vec2 screen);
    Vec2 fromWindow(int x, int y) const;
    Vec2 fromTouch(float x, float y) const;
    std::optional<int> fingerOf(const SDL_TouchFingerEvent& event) const;
    int newFinger(const SDL_TouchFingerEvent& event);

    Engine& engine_;
    Vec2 pixelScale_{1, 1};
    bool mouseDown_ = false;
    std::vector<TouchFinger> touches_;
    std::vector<Held> held_;
};

}  // namespace tam
