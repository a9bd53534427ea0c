#pragma once

#include "engine/media/AudioOutput.h"

namespace tam {

// Plays nothing and remembers what would have played: the headless mode and a machine without
// a sound device use it.
class RecordingAudio : public AudioOutput {
  public:
    void play(const AudioClip& clip, float volume, const void* source) override;
    void stop(const void*) override {}
    void setMasterVolume(float) override {}
};

}  // namespace tam
