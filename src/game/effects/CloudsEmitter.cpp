#include "game/effects/CloudsEmitter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ParticleEmitter.h"
#include "game/common/SecondsText.h"

namespace tam {

void CloudsEmitter::Start() {
    par = object().getComponent<ParticleEmitter>();
    Log::info("par = " + (par ? object().name() + " (ParticleEmitter)" : std::string("null")));
    if (!car) {
        Log::error("CloudsEmitter " + object().path() + " has no car to follow");
    }
    ParticleEmittingBackground::Start();
    // The shortest text that reads back as the same number, as the log writes durations.
    Log::info("init xDistToHero = " + secondsText(xDistToHero));
}

}  // namespace tam
