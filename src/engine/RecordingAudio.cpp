/*
 * Records each clip's name with the current frame number, ignoring the other arguments.
 */
#include "engine/RecordingAudio.h"

#include "engine/AudioClip.h"
#include "engine/Engine.h"

namespace tam {

void RecordingAudio::play(const AudioClip& clip, float, const void*) {
    record(clip.name, Engine::current().time().frameCount);
}

}  // namespace tam
