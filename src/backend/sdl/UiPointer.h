#pragma once

#include <optional>
#include <vector>

#include "backend/sdl/CanvasWalk.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace tam {

class Component;
class Engine;

// Sorts out which presses belong to the screen's controls. A press on a button or toggle (the
// topmost under the pointer, as drawn) is held by that control: it does not reach the board,
// and releasing the same pointer over the same control clicks it. A press on a button of the
// immediate-mode GUI, which is drawn over everything, is held the same way and becomes a GUI
// click. Every other press goes on to the touch service.
//
// Positions are the engine's screen pixels, origin bottom-left.
class UiPointer {
  public:
    explicit UiPointer(Engine& engine);

    // True when a control took the press.
    bool press(int finger, Vec2 screen);
    bool holds(int finger) const;
    // True when the finger was held by a control (clicked or not).
    bool release(int finger, Vec2 screen);
    // Forgets every hold without clicking, for focus loss.
    void cancelAll() { holds_.clear(); }

  private:
    struct Hit {
        Component* control = nullptr;
        bool interactable = false;
    };
    struct Hold {
        int finger;
        Ref<Component> control;
        std::optional<Rect> guiButton;
    };
    Hit controlAt(Vec2 screen);
    std::optional<Rect> guiButtonAt(Vec2 topLeft) const;
    Vec2 topLeft(Vec2 screen) const;
    std::vector<Hold>::iterator holdOf(int finger);

    Engine& engine_;
    CanvasWalk walk_;
    std::vector<Hold> holds_;
};

}  // namespace tam
