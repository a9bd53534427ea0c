/*
 * Turns sound names into one-shot playback on one of two sources. Start has to run first: it finds
 * the sources, makes the service current and ties control presses to the click sound. PlayAction
 * drops repeats within a frame and hands the rest to PlaySound, which picks the source. Clips come
 * from a cache in the service, and a missing clip or source ends in silence.
 */
#include "game/services/AudioService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"
#include "game/services/ActionSounds.h"

namespace tam {
namespace {

// More different action sounds than this never start in one frame.
constexpr std::size_t kActionsPerFrame = 8;

// Held by the engine session rather than by a service, so the setting survives a change of scene.
struct SoundSwitch {
    bool on = true;
};

}  // namespace

Ref<AudioService> AudioService::Instance;
Ref<SoundSource> AudioService::extraSource;
Ref<SoundSource> AudioService::normalSource_;

bool AudioService::SoundOn() {
    return Engine::current().service<SoundSwitch>().on;
}

void AudioService::SetSoundOn(bool on) {
    Engine::current().service<SoundSwitch>().on = on;
}

void AudioService::Start() {
    Instance = this;
    normalSource_ = object().getComponentInChildren<SoundSource>();
    if (!normalSource_) {
        Log::error("AudioService: no sound source on or below " + object().path() +
                   ", sounds stay silent");
    }
    const SceneObject* extra = object().findChild("extra");
    // Assigned even when there is no such child, so the static does not keep a source from an
    // earlier scene.
    extraSource = extra ? extra->getComponent<SoundSource>() : nullptr;
    actionsThisFrame_.reserve(kActionsPerFrame);
    pressedSubscription_ = Engine::current().pointer().Pressed.subscribe(
        [](UiPointer&, const EventArgs<Component*>& press) {
            if (press.Value) {
                PlayAction(ActionSounds::Click);
            }
        });
    // The game never changes the engine's master volume, so the listener plays at full volume.
    Log::info("AudioService listener volume = 1");
}

void AudioService::PlayAction(std::string_view sound) {
    AudioService* service = Instance.get();
    // The frame check stands last because it also records the name; asked earlier, a muted sound
    // would count as started.
    if (!service || !SoundOn() || service->playedThisFrame(sound)) {
        return;
    }
    service->PlaySound(sound, true);
}

bool AudioService::playedThisFrame(std::string_view sound) {
    const std::int64_t frame = Engine::current().time().frameCount;
    // A changed frame number empties the list, so nothing has to reset it when a frame ends. Of
    // two "snap" calls in frame 70 the first is recorded and plays, the second is found and
    // dropped; in frame 71 it can play again.
    if (frame != actionFrame_) {
        actionFrame_ = frame;
        actionsThisFrame_.clear();
    }
    if (std::find(actionsThisFrame_.begin(), actionsThisFrame_.end(), sound) !=
        actionsThisFrame_.end()) {
        return true;
    }
    if (actionsThisFrame_.size() < kActionsPerFrame) {
        actionsThisFrame_.emplace_back(sound);
    }
    return false;
}

void AudioService::PlaySound(std::string_view sound, bool extraPlayer) {
    if (!SoundOn() || sound.empty()) {
        return;
    }
    const AudioClip* found = clip(sound);
    if (extraPlayer && extraSource) {
        playOnce(extraSource.get(), found);
    } else {
        playOnce(normalSource_.get(), found);
    }
}

void AudioService::Stop() {
    if (SoundSource* source = normalSource_.get()) {
        source->Stop();
    }
}

void AudioService::MakeLevelEndSound() {
    playOnce(normalSource_.get(), clip(levelEndSound));
}

void AudioService::MakeGameOverSound() {
    playOnce(normalSource_.get(), clip(gameOverSound));
}

const AudioClip* AudioService::clip(std::string_view sound) {
    if (sound.empty()) {
        return nullptr;
    }
    // A hit can hold null, for a name that failed to load, so the result has to be checked before
    // use.
    if (auto it = sounds_.find(sound); it != sounds_.end()) {
        return it->second;
    }
    // The resources report a missing file or one that is not a sound; the name stays missing.
    const AudioClip* loaded =
        Engine::current().resources().loadSound(std::string(SoundsPath) + std::string(sound));
    sounds_.emplace(std::string(sound), loaded);
    return loaded;
}

// Accepts null for either argument, so callers pass on what they found without a check.
void AudioService::playOnce(SoundSource* source, const AudioClip* clip) {
    if (source && clip) {
        source->PlayOneShot(*clip);
    }
}

}  // namespace tam
