/*
 * A tap flips useDest, and the next Update turns that flag into the target's picture; turning the
 * battery itself is left to the listeners of BatteryReversed.
 */
#include "game/components/RotateButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/services/ActionSounds.h"
#include "game/services/AudioService.h"

namespace tam {

void RotateButton::Start() {
    destSr = destObj ? destObj->getComponent<Sprite>() : nullptr;
    if (!destSr) {
        Log::error("RotateButton " + object().path() +
                   ": its destObj has no sprite; the picture never changes");
        return;
    }
    // Keeps the scene's own picture, which Update puts back whenever useDest is false.
    srcImage = destSr->image;
}

void RotateButton::Update() {
    // Written every frame, so the button has the last word over what the target shows.
    if (Sprite* target = destSr.get()) {
        const std::string& wanted = useDest ? destImage : srcImage;
        if (target->image != wanted) {
            target->image = wanted;
        }
    }
}

void RotateButton::OnEnable() {
    // The click belongs to the press and the reversal to the tap, so a press held for 0.2 seconds
    // or longer clicks but reverses nothing.
    taps_.attach(
        "RotateButton", [this] { return object().getComponent<Collider2D>(); },
        [] { AudioService::PlayAction(ActionSounds::Click); }, [this] { reverse(); });
}

void RotateButton::OnDisable() {
    taps_.detach();
}

void RotateButton::reverse() {
    useDest = !useDest;
    // Update has not yet applied the new flag, so this logs the picture shown before the tap.
    Log::info("RotateButton sprite = " + (destSr ? destSr->image : std::string()));
    BatteryReversed.raise(*this, EmptyArgs::Empty);
}

}  // namespace tam
