#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/AudioOutput.h"

namespace tam {

// Sounds through SDL_mixer. One-shots of a source overlap, each on a channel of its own; stop
// ends every sound of that source and no other; the master volume scales them all. Without
// a sound device the game goes on in silence after one information line. Every sound asked
// for is recorded, played or not, for the state dump.
class SdlAudio : public AudioOutput {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return device_; }
    void play(const AudioClip& clip, float volume, const void* source) override;
    void stop(const void* source) override;
    void setMasterVolume(float volume) override;
    // How many sounds of the source are still sounding.
    int playing(const void* source) const;

  private:
    bool open();
    Mix_Chunk* chunk(const AudioClip& clip);
    int start(Mix_Chunk* sound);

    bool device_ = false;
    // By file; none for a file that cannot be played, so that it is reported once.
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<const void*> owners_;  // the source of each channel's last sound
};

}  // namespace tam
