/*
 * Flips the sound through AudioService and redraws the mark from AudioService::SoundOn() each
 * time, so the button keeps no state of its own that could disagree.
 */
#include "game/gui/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/services/AudioService.h"

namespace tam {
namespace {

SceneObject* offMark(const SceneObject& owner, std::string_view name) {
    SceneObject* holder = owner.findChild(name);
    SceneObject* mark = holder ? holder->findChild("off") : nullptr;
    // One message covers both a missing holder and a holder without its mark.
    if (!mark) {
        Log::error("sound button: \"" + owner.path() + "\" has no \"" + std::string(name) +
                   "/off\" mark");
    }
    return mark;
}

}  // namespace

void SoundManager::Awake() {
    // The music button is optional, so its absence is not logged.
    if (object().findChild("Music")) {
        musicOff = offMark(object(), "Music");
    }
    soundOff = offMark(object(), "Sound");
    showMark();
}

void SoundManager::SwitchSound() {
    AudioService::SetSoundOn(!AudioService::SoundOn());
    showMark();
}

void SoundManager::showMark() {
    if (SceneObject* mark = soundOff.get()) {
        mark->setActive(!AudioService::SoundOn());
    }
}

}  // namespace tam
