/*
 * Toggles the target's own enabled flag, which also serves as the record of the current phase. One
 * tracker times the phases, the other the time since blinking was switched on.
 */
#include "game/effects/Flicker.h"

#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"
#include "engine/ui/UiText.h"

namespace tam {

void Flicker::SetEnabled(bool value) {
    isEnabled = value;
    if (value) {
        // Switching on again while already on restarts the time to the automatic stop.
        enabledTracker.Reset();
    }
    EnabledChanged.raise(*this, EmptyArgs::Empty);
}

void Flicker::Start() {
    sr = object().getComponent<Sprite>();
    if (!sr) {
        txt = object().getComponent<UiText>();
    }
}

void Flicker::Update() {
    if (!isEnabled) {
        // Repeated on every idle frame, so blinking that stops in a dark phase never leaves the
        // target hidden.
        setTargetShown(true);
        return;
    }
    if (AutoDisableTimeLength > 0 && enabledTracker.TotalSeconds() > AutoDisableTimeLength) {
        SetEnabled(false);
        setTargetShown(true);
        return;
    }
    const bool shown = targetShown();
    // The phase being left sets the wait: by default 0.5 seconds shown, then 0.1 hidden.
    const float phase = shown ? OnSeconds : OffSeconds;
    if (flickerTracker.TotalSeconds() >= phase) {
        flickerTracker.Reset();
        setTargetShown(!shown);
    }
}

bool Flicker::targetShown() const {
    if (const Sprite* sprite = sr.get()) {
        return sprite->enabled();
    }
    const UiText* text = txt.get();
    return text && text->enabled();
}

void Flicker::setTargetShown(bool shown) {
    if (Sprite* sprite = sr.get()) {
        sprite->setEnabled(shown);
    } else if (UiText* text = txt.get()) {
        text->setEnabled(shown);
    }
}

}  // namespace tam
