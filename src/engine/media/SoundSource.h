#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace tam {

struct AudioClip;

// Plays sounds for its object. One-shots overlap; Stop ends every sound of this source.
class SoundSource : public Behaviour {
  public:
    TAM_COMPONENT(SoundSource)

    float volume = 1;
    bool mute = false;

    void PlayOneShot(const AudioClip& clip);
    void Stop();
};

}  // namespace tam
