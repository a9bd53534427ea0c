/*
 * Turns each play request into a record of the clip's name and the current frame number; volume
 * and source are dropped.
 */
#include "engine/media/RecordingAudio.h"

#include "engine/media/AudioClip.h"
#include "engine/session/Engine.h"

namespace tam {

void RecordingAudio::play(const AudioClip& clip, float, const void*) {
    record(clip.name, Engine::current().time().frameCount);
}

}  // namespace tam
