#include "game/effects/CloudsEmitter.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ParticleEmitter.h"

namespace tam {
namespace {

// The shortest text that reads back as the same number.
std::string numberText(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

void CloudsEmitter::Start() {
    par = object().getComponent<ParticleEmitter>();
    Log::info("par = " + (par ? object().name() + " (ParticleEmitter)" : std::string("null")));
    if (!car) {
        Log::error("CloudsEmitter " + object().path() + " has no car to follow");
    }
    ParticleEmittingBackground::Start();
    Log::info("init xDistToHero = " + numberText(xDistToHero));
}

}  // namespace tam
