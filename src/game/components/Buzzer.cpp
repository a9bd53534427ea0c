/*
 * Adds a marker and a repeating sound to the base class's handling of current. Update plays the
 * sound through the audio service, and showLit, which the base calls when the shown state changes,
 * switches the marker.
 */
#include "game/components/Buzzer.h"

#include "engine/core/Log.h"
#include "game/services/AudioService.h"

namespace tam {

void Buzzer::Start() {
    ElectronicPuzzle::Start();
    sound = object().findChild("sound");
    if (!sound) {
        Log::error("Buzzer " + object().path() + " has no child \"sound\"; its marker never shows");
        return;
    }
    sound->setActive(false);
}

void Buzzer::Update() {
    ElectronicPuzzle::Update();
    if (CarriesCurrent() && tr.TotalSeconds() > RepeatSeconds) {
        // The stopwatch restarts even without an audio service. It also keeps running while there
        // is no current, so a buzzer reconnected after a longer pause sounds at once.
        tr.Reset();
        if (AudioService* audio = AudioService::Instance.get()) {
            audio->PlaySound("Buzzer", false);
        }
    }
}

void Buzzer::showLit(bool lit) {
    ElectronicPuzzle::showLit(lit);
    if (SceneObject* marker = sound.get()) {
        marker->setActive(lit);
    }
}

}  // namespace tam
