#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "game/common/TapOnCollider.h"
#include "game/components/ElectronicPuzzle.h"

namespace tam {

class Collider2D;
class Rotator;

// A component the player opens and closes by tapping its lever (the child "palka_k", with a
// collider and a Rotator of its own); touching the body drags it like any piece. It counts as
// plugged in only while it sits in a slot and is on, which is how an open switch breaks a loop.
class Switch : public ElectronicPuzzle {
  public:
    TAM_COMPONENT(Switch)

    static constexpr int kLeverSteps = 10;

    Ref<SceneObject> stick;
    Ref<Rotator> rot;
    // Closed: current can flow.
    bool On = false;
    // Raised when a finger goes down on the lever, before any toggle.
    Event<Switch, EmptyArgs> OnSwitchChanged;
    // Raised after every toggle, once the switch is on or off.
    Event<Switch, EmptyArgs> StateChanged;

    bool PluggedIn() const override { return SnappedTo && On; }
    // Toggles the switch and swings the lever over; ignored while the lever is still turning.
    void SwitchState();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<Collider2D> leverCollider_;
    TapOnCollider leverTaps_;
};

}  // namespace tam
