#pragma once

#include "engine/media/AudioOutput.h"

namespace tam {

// Sounds through the page's Web Audio. Browsers start sound only after the player has touched
// the page, so the page unlocks it at the first touch; a sound asked for before then is
// recorded but not heard.
class WebAudio : public AudioOutput {
  public:
    void play(const AudioClip& clip, float volume, const void* source) override;
    void stop(const void* source) override;
    void setMasterVolume(float volume) override;
};

}  // namespace tam
