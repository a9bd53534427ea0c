#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace tam {

class SceneObject;

// Something of a scene that offers the keys stops of its own beside the screen's controls: the
// pieces of a board, the levers and buttons on it. The component that derives from it tells the
// keyboard focus when it comes and goes (KeyboardFocus::addProvider).
class FocusProvider {
  public:
    virtual ~FocusProvider() = default;

    // Appends its stops in Tab order. Asked only while nothing is open over the scene, or while
    // it holds the keys.
    virtual void appendFocusStops(std::vector<SceneObject*>& stops) = 0;
    // `key` (Enter or Space) went down with one of its stops focused.
    virtual void activateFocusStop(SceneObject& stop, Key key) = 0;

    // While it holds the keys (a piece carried by them), its stops are the only ones, the focus
    // moving onto one of them is reported, an arrow is offered to it first and the back key
    // only asks it to put back what it holds.
    virtual bool holdsKeys() const { return false; }
    virtual void focusMovedTo(SceneObject& /*stop*/) {}
    // True when it took the arrow itself (a knob moved along its track).
    virtual bool steer(Vec2 /*direction*/) { return false; }
    virtual void putBack() {}
};

}  // namespace tam
