/*
 * A press on the lever clicks and raises OnSwitchChanged; if it ends as a tap, SwitchState swings
 * the lever, flips On and raises StateChanged. Without a lever collider no touch gets that far,
 * but SwitchState can still be called directly.
 */
#include "game/components/Switch.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/common/Rotator.h"
#include "game/services/ActionSounds.h"
#include "game/services/AudioService.h"

namespace tam {

void Switch::Start() {
    ElectronicPuzzle::Start();
    SceneObject* lever = object().findChild("palka_k");
    if (!lever) {
        Log::error("Switch " + object().name() +
                   " has no lever child palka_k and cannot be tapped");
        return;
    }
    stick = lever;
    leverCollider_ = stick->getComponent<Collider2D>();
    rot = stick->getComponent<Rotator>();
    if (!rot) {
        Log::error("Switch " + object().name() + ": its lever palka_k has no Rotator");
        return;
    }
    // The lever stays put until the first toggle.
    rot->setEnabled(false);
    rot->MaxSteps = kLeverSteps;
}

void Switch::OnEnable() {
    // The collider is looked up at each touch, so the handlers may be attached before Start has
    // found the lever.
    leverTaps_.attach(
        "Switch", [this] { return leverCollider_.get(); },
        [this] {
            AudioService::PlayAction(ActionSounds::Click);
            OnSwitchChanged.raise(*this, EmptyArgs::Empty);
        },
        [this] { SwitchState(); });
}

void Switch::OnDisable() {
    leverTaps_.detach();
}

void Switch::SwitchState() {
    if (Rotator* lever = rot.get()) {
        // A disabled Rotator is enabled for its swing. An enabled one that is still turning drops
        // the whole toggle, so On and the lever do not drift apart.
        if (!lever->enabled()) {
            lever->setEnabled(true);
        } else if (lever->RotationInProgress()) {
            return;
        }
        lever->ResetStepsCounters();
        // Each toggle swings opposite to the last: a rotStep of 9 becomes -9, then 9 again.
        lever->rotStep = -lever->rotStep;
    }
    On = !On;
    StateChanged.raise(*this, EmptyArgs::Empty);
}

}  // namespace tam
