#include "backend/web/WebAudio.h"

#include <cstdint>

#include "backend/web/Browser.h"
#include "engine/media/AudioClip.h"
#include "engine/session/Engine.h"

namespace tam {
namespace {

// Pointers are 32 bits in the page's memory, so a sound source's address fits an int.
int sourceId(const void* source) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(source));
}

}  // namespace

void WebAudio::play(const AudioClip& clip, float volume, const void* source) {
    record(clip.name, Engine::exists() ? Engine::current().time().frameCount : 0);
    tam_play_sound(clip.file.c_str(), volume, sourceId(source));
}

void WebAudio::stop(const void* source) {
    tam_stop_sounds(sourceId(source));
}

void WebAudio::setMasterVolume(float volume) {
    tam_set_master_volume(volume);
}

}  // namespace tam
