#include "backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/AudioClip.h"

namespace tam {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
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

}  // namespace

SdlAudio::SdlAudio() {
    if (open()) {
        owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), nullptr);
    }
}

bool SdlAudio::open() {
    std::string problem;
    {
        const QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem = SDL_GetError();
        } else {
            if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                problem = Mix_GetError();
            } else {
                device_ = true;
            }
        }
    }
    if (!device_) {
        Log::info("no sound device (" + problem + "), the game plays in silence");
    }
    return device_;
}

SdlAudio::~SdlAudio() {
    if (device_) {
        Mix_HaltChannel(-1);
        for (auto& [file, sound] : chunks_) {
            Mix_FreeChunk(sound);
        }
        Mix_CloseAudio();
    }
    // The audio subsystem stays up until the process ends: quitting it waits for SDL's sound
    // card watcher, which sleeps in steps of 100 ms, and would hold up every exit that long.
}

void SdlAudio::play(const AudioClip& clip, float volume, const void* source) {
    record(clip.name, Engine::exists() ? Engine::current().time().frameCount : 0);
    if (!device_) {
        return;
    }
    Mix_Chunk* sound = chunk(clip);
    const int channel = sound ? start(sound) : -1;
    if (channel < 0) {
        return;
    }
    Mix_Volume(channel, mixerVolume(volume));
    owners_[static_cast<std::size_t>(channel)] = source;
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.file); it != chunks_.end()) {
        return it->second;
    }
    Mix_Chunk* sound = Mix_LoadWAV(clip.file.c_str());
    if (!sound) {
        Log::error("sound " + clip.name + " cannot be played (" + Mix_GetError() + ")");
    }
    chunks_.emplace(clip.file, sound);
    return sound;
}

// A free channel for the sound; more channels when all are busy, so overlapping one-shots are
// not cut short, up to a limit past which the newest sound is skipped.
int SdlAudio::start(Mix_Chunk* sound) {
    int channel = Mix_PlayChannel(-1, sound, 0);
    if (channel < 0 && owners_.size() < static_cast<std::size_t>(kMostChannels)) {
        owners_.resize(
            static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(owners_.size()) * 2)),
            nullptr);
        channel = Mix_PlayChannel(-1, sound, 0);
    }
    return channel;
}

void SdlAudio::stop(const void* source) {
    for (std::size_t channel = 0; channel < owners_.size(); ++channel) {
        if (owners_[channel] == source) {
            Mix_HaltChannel(static_cast<int>(channel));
            owners_[channel] = nullptr;
        }
    }
}

void SdlAudio::setMasterVolume(float volume) {
    if (device_) {
        Mix_MasterVolume(mixerVolume(volume));
    }
}

int SdlAudio::playing(const void* source) const {
    int count = 0;
    for (std::size_t channel = 0; channel < owners_.size(); ++channel) {
        count += owners_[channel] == source && Mix_Playing(static_cast<int>(channel)) != 0;
    }
    return count;
}

}  // namespace tam
