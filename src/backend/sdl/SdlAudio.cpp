#include "backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;
// CD quality in stereo, in steps short enough that a sound starts within some 20 ms.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr Uint16 kSamplesPerStep = 1024;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
}

// The sound libraries below SDL print their own complaints when there is no device; the one
// line this class writes says it all, so they are kept off standard error while it opens.
class QuietStandardError {
  public:
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        if (FILE* nowhere = std::fopen("/dev/null", "w")) {
            ::dup2(::fileno(nowhere), STDERR_FILENO);
            std::fclose(nowhere);
        }
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

// Holds the sound device's lock for a scope, so that its thread does not mix while the
// channels change; with no device there is nothing to hold.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_ != 0) {
            SDL_LockAudioDevice(device_);
        }
    }
    ~DeviceLock() {
        if (device_ != 0) {
            SDL_UnlockAudioDevice(device_);
        }
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace

void SdlAudio::open() {
    if (tried_) {
        return;
    }
    tried_ = true;
    std::string problem;
    {
        const QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = SDL_GetError();
        } else {
            SDL_AudioSpec wanted{};
            wanted.freq = kFrequency;
            wanted.format = AUDIO_S16SYS;
            wanted.channels = kChannels;
            wanted.samples = kSamplesPerStep;
            wanted.callback = &SdlAudio::mix;
            wanted.userdata = this;
            // Asked for no changes: SDL converts to whatever the device really plays.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &format_, 0);
            if (device_ == 0) {
                problem = SDL_GetError();
            }
        }
    }
    if (device_ == 0) {
        Log::info("no sound device (" + problem + "), the game plays in silence");
        return;
    }
    channels_.resize(kFirstChannels);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    // The audio subsystem stays up until the process ends: quitting it waits for SDL's sound
    // card watcher, which sleeps in steps of 100 ms, and would hold up every exit that long.
}

void SdlAudio::play(const AudioClip& clip, float volume, const void* source) {
    record(clip.name, Engine::exists() ? Engine::current().time().frameCount : 0);
    open();
    if (device_ == 0) {
        return;
    }
    const std::vector<Uint8>* samples = sound(clip);
    if (!samples) {
        return;
    }
    const DeviceLock lock(device_);
    if (Channel* channel = freeChannel()) {
        *channel = {samples, 0, mixerVolume(volume), source};
    }
}

const std::vector<Uint8>* SdlAudio::sound(const AudioClip& clip) {
    auto it = sounds_.find(clip.file);
    if (it == sounds_.end()) {
        it = sounds_.emplace(clip.file, load(clip.file)).first;
        if (!it->second) {
            Log::error("sound " + clip.name + " cannot be played (" + SDL_GetError() + ")");
        }
    }
    return it->second ? &*it->second : nullptr;
}

// The WAV file's samples converted to the device's format; none when SDL cannot read it.
std::optional<std::vector<Uint8>> SdlAudio::load(const std::string& file) const {
    SDL_AudioSpec given{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &given, &bytes, &length)) {
        return std::nullopt;
    }
    SDL_AudioCVT conversion{};
    std::optional<std::vector<Uint8>> samples;
    if (SDL_BuildAudioCVT(&conversion, given.format, given.channels, given.freq, format_.format,
                          format_.channels, format_.freq) >= 0) {
        // Converted in place, in room for what the conversion makes of it.
        samples.emplace(static_cast<std::size_t>(length) *
                        static_cast<std::size_t>(std::max(1, conversion.len_mult)));
        std::copy(bytes, bytes + length, samples->begin());
        conversion.buf = samples->data();
        conversion.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&conversion) == 0) {
            samples->resize(static_cast<std::size_t>(conversion.len_cvt));
        } else {
            samples.reset();
        }
    }
    SDL_FreeWAV(bytes);
    return samples;
}

// A free channel for the sound; more channels when all are busy, so overlapping one-shots are
// not cut short, up to a limit past which the newest sound is skipped. Called under the lock.
SdlAudio::Channel* SdlAudio::freeChannel() {
    const auto free = [this] {
        return std::find_if(channels_.begin(), channels_.end(),
                            [](const Channel& c) { return c.sound == nullptr; });
    };
    auto found = free();
    if (found == channels_.end() && channels_.size() < static_cast<std::size_t>(kMostChannels)) {
        channels_.resize(channels_.size() * 2);
        found = free();
    }
    return found == channels_.end() ? nullptr : &*found;
}

// Without a device there are no channels, so these have nothing to do but keep the volume for
// when it opens.
void SdlAudio::stop(const void* source) {
    const DeviceLock lock(device_);
    for (Channel& channel : channels_) {
        if (channel.owner == source) {
            channel = {};
        }
    }
}

void SdlAudio::setMasterVolume(float volume) {
    const DeviceLock lock(device_);
    masterVolume_ = mixerVolume(volume);
}

int SdlAudio::masterVolume() const {
    const DeviceLock lock(device_);
    return masterVolume_;
}

int SdlAudio::playing(const void* source) const {
    const DeviceLock lock(device_);
    return static_cast<int>(std::count_if(
        channels_.begin(), channels_.end(),
        [source](const Channel& c) { return c.sound != nullptr && c.owner == source; }));
}

// On the device's thread, holding its lock: the next step of every sounding channel, added
// together (SDL clips the sum).
void SdlAudio::mix(void* self, Uint8* stream, int length) {
    static_cast<SdlAudio*>(self)->mixInto(stream, length);
}

void SdlAudio::mixInto(Uint8* stream, int length) {
    std::fill(stream, stream + length, format_.silence);
    const auto wanted = static_cast<std::size_t>(length);
    for (Channel& channel : channels_) {
        if (!channel.sound) {
            continue;
        }
        const std::size_t left = channel.sound->size() - channel.at;
        const std::size_t step = std::min(left, wanted);
        SDL_MixAudioFormat(stream, channel.sound->data() + channel.at, format_.format,
                           static_cast<Uint32>(step),
                           channel.volume * masterVolume_ / SDL_MIX_MAXVOLUME);
        channel.at += step;
        if (channel.at >= channel.sound->size()) {
            channel.sound = nullptr;  // done
        }
    }
}

}  // namespace tam
