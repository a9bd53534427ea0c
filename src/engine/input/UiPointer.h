#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/PressedLook.h"

namespace tam {

class Component;
class Engine;

// The one way in for every finger of the game, from the window, a touch screen or a script:
// it sorts out which presses belong to the screen's controls. A press on a button or toggle
// (the topmost under the pointer, as drawn) is held by that control: it does not reach the
// board, and releasing the same pointer over the same control clicks it. A press on a button of
// the immediate-mode GUI, which is drawn over everything, is held the same way and becomes a
// GUI click. Every other press, its moves and its release go on to the touch service.
//
// A control that answers a press (one with something to do) looks pressed while it is held.
// Every press is announced, so that the game can answer it with a sound and tell how long the
// screen has gone untouched.
//
// Positions are the engine's screen pixels, origin bottom-left.
class UiPointer {
  public:
    explicit UiPointer(Engine& engine);

    // Raised on every press: the control that took it when that control answers presses, none
    // for a press on the board, on the immediate-mode GUI or on a control with nothing to do.
    Event<UiPointer, EventArgs<Component*>> Pressed;

    // True when a control took the press.
    bool press(int finger, Vec2 screen);
    void moveTo(int finger, Vec2 screen);
    // True when the finger was held by a control (clicked or not).
    bool release(int finger, Vec2 screen);
    bool holds(int finger) const;
    // Whether some finger pressed `control` and has not been lifted yet (a press held down).
    bool holdsControl(const Component& control) const;
    // Lifts every finger on the board and forgets every hold without clicking, for focus loss.
    void releaseAll();

  private:
    struct Hit {
        Component* control = nullptr;
        bool interactable = false;
    };
    struct Hold {
        int finger;
        Ref<Component> control;
        std::optional<Rect> guiButton;
        PressedLook look;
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
