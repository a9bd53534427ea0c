#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/ui/CanvasWalk.h"

namespace tam {

class Component;
class Engine;
class FocusProvider;
class ImmediateGui;
class SceneObject;

// The keys' way round the screen, for a player without a finger. Tab goes through the stops in
// order and Shift+Tab back, round at either end; an arrow goes to the nearest stop that way;
// Enter or Space presses the focused one. A thick ring, ink round gold so that it shows on any
// background, is drawn round it over everything else.
//
// The stops are the answering controls of the topmost open overlay; with nothing open, the stops
// of the scene's providers (the pieces, levers and buttons of a board) and then every answering
// control of the screen, in reading order. A provider that holds the keys (a piece carried) has
// the only stops, and the back key only asks it to put back what it holds.
//
// The focused object is the engine's control that has the input focus (Engine::focusedControl).
// A pointer press moves the focus to what it pressed and hides the ring, which is for the keys:
// the first key after it only shows the ring again, on the focused stop or the first one. At
// most one key acts in a frame, so a keyboard banged by a child answers one key at a time.
class KeyboardFocus {
  public:
    explicit KeyboardFocus(Engine& engine);

    // The frame's key step, before the touch step, so that what a key does to a piece reaches
    // the board in the same frame.
    void step();
    // Records the ring for this frame, after every other immediate-mode command.
    void drawRing(ImmediateGui& gui);

    SceneObject* focused() const;
    bool ringShown() const { return ringShown_; }
    // Puts the focus on `object` (none clears it); the ring shows or hides as before.
    void focus(SceneObject* object);
    // A pointer press on `pressed` (none for one on the board or on a control with nothing to
    // do): the focus goes there when there is something, and the ring hides.
    void pointerPressed(SceneObject* pressed);

    // A provider tells the focus when it comes (enabled) and goes (disabled). The component must
    // derive from FocusProvider; one whose object is gone drops out by itself.
    void addProvider(Component& provider);
    void removeProvider(const Component& provider);

  private:
    enum class Action { None, PutBack, Press, Next, Previous, Left, Right, Up, Down };
    struct Stop {
        SceneObject* object;
        Vec2 centre;
        Component* control;       // a screen control, or none
        FocusProvider* provider;  // the provider of a board stop, or none
    };

    Action actionOfThisFrame(const FocusProvider* carrier) const;
    FocusProvider* carrier();
    void collectStops(FocusProvider* carrier);
    void appendProvided(FocusProvider& provider);
    void appendControls(const SceneObject* within);
    int indexOfFocus() const;
    void showRing(bool fromTheEnd, int at, FocusProvider* carrier);
    void moveBy(int step, int at, FocusProvider* carrier);
    static Vec2 directionOf(Action arrow);
    void moveTo(const Stop& stop, FocusProvider* carrier);
    void moveToward(Vec2 direction, FocusProvider* carrier);
    void press(FocusProvider* carrier);
    void announce(Component* control);
    bool ringAllowedOn(const SceneObject& object);

    Engine& engine_;
    CanvasWalk walk_;
    std::vector<Stop> stops_;
    std::vector<SceneObject*> provided_;
    std::vector<Ref<Component>> providers_;
    bool ringShown_ = false;
};

}  // namespace tam
