#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/AudioOutput.h"

namespace tam {

// Sounds through SDL's own sound device, mixed here. The game's sounds are short WAV one-shots,
// which SDL reads and converts itself; a mixing library would bring its decoders for music
// formats (and the dozens of libraries behind them) into every start for nothing. One-shots of
// a source overlap, each on a channel of its own; stop ends every sound of that source and no
// other; the master volume scales them all. Without a sound device the game goes on in silence
// after one information line. Every sound asked for is recorded, played or not, for the state
// dump. The device is opened when asked to, or by the first sound.
class SdlAudio : public AudioOutput {
  public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the sound device, the first time only.
    void open();
    bool hasDevice() const { return device_ != 0; }
    void play(const AudioClip& clip, float volume, const void* source) override;
    void stop(const void* source) override;
    void setMasterVolume(float volume) override;
    // How many sounds of the source are still sounding.
    int playing(const void* source) const;
    // What the master volume scales the sounds by, 0 to SDL_MIX_MAXVOLUME.
    int masterVolume() const;

  private:
    // A sound being played: its samples in the device's format, how far it has got, and how
    // loud. No sound: the channel is free.
    struct Channel {
        const std::vector<Uint8>* sound = nullptr;
        std::size_t at = 0;
        int volume = 0;
        const void* owner = nullptr;  // the source of its last sound
    };

    const std::vector<Uint8>* sound(const AudioClip& clip);
    std::optional<std::vector<Uint8>> load(const std::string& file) const;
    Channel* freeChannel();
    static void mix(void* self, Uint8* stream, int length);
    void mixInto(Uint8* stream, int length);

    bool tried_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec format_{};
    // By file; none for a file that cannot be played, so that it is reported once. The samples
    // stay where they are while the device plays them.
    std::unordered_map<std::string, std::optional<std::vector<Uint8>>> sounds_;
    // The channels and the master volume are shared with the device's thread, under its lock.
    std::vector<Channel> channels_;
    int masterVolume_ = SDL_MIX_MAXVOLUME;
};

}  // namespace tam
