/*
 * Passes requests to the engine's audio output with this source as the key, by which Stop() names
 * the sounds to end; mute is checked only when a sound starts.
 */
#include "engine/media/SoundSource.h"

#include "engine/session/Engine.h"

namespace tam {

void SoundSource::PlayOneShot(const AudioClip& clip) {
    if (!mute && isActiveAndEnabled()) {
        Engine::current().audio().play(clip, volume, this);
    }
}

void SoundSource::Stop() {
    Engine::current().audio().stop(this);
}

}  // namespace tam
