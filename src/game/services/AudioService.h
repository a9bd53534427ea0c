#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/media/SoundSource.h"

namespace tam {

struct AudioClip;

// Plays the game's short sound effects by name ("Sounds/" + name in the packaged resources),
// loading each at most once per scene. The service that started last is the Instance (none once
// its scene is gone); the session's SoundOn switch silences every named sound.
//
// The normal source is the first sound source on the service's object or below it; the extra
// source is the one on its direct child "extra". The sounds of the player's own actions
// (ActionSounds) play on the extra source, because the level controller stops the normal one on
// every drag step to silence a buzzer, which would cut a snap or a click off.
class AudioService : public Behaviour {
  public:
    TAM_COMPONENT(AudioService)

    static Ref<AudioService> Instance;
    // The sound switch: on when a session starts, for all its scenes.
    static bool SoundOn();
    static void SetSoundOn(bool on);
    static constexpr std::string_view SoundsPath = "Sounds/";
    // The second source, for the sounds of the player's actions; none when the scene has none.
    static Ref<SoundSource> extraSource;

    // Scene content: music clips (nothing in the game plays them) and the two clips of
    // MakeLevelEndSound and MakeGameOverSound, all by sound name.
    std::vector<std::string> MusicClips;
    std::string levelEndSound;
    std::string gameOverSound;

    void Start() override;

    void PlaySound(std::string_view sound, bool extraPlayer = false);
    // Ends every sound of the normal source, overlapping one-shots included.
    void Stop();
    void MakeLevelEndSound();

    // An action sound of the current service on the extra source (on the normal one when there
    // is none); nothing without a service. The same sound starts at most once a frame, so that
    // three bulbs lighting together or two fingers on two buttons do not play it three times
    // as loud.
    static void PlayAction(std::string_view sound);
    void MakeGameOverSound();

    static SoundSource* normalSource() { return normalSource_.get(); }

  private:
    const AudioClip* clip(std::string_view sound);
    static void playOnce(SoundSource* source, const AudioClip* clip);

    bool playedThisFrame(std::string_view sound);

    static Ref<SoundSource> normalSource_;
    // The action sounds started in `actionFrame_`; short names, so refilling them allocates
    // nothing.
    std::vector<std::string> actionsThisFrame_;
    std::int64_t actionFrame_ = -1;
    // A name whose load failed maps to none, so it is never loaded again.
    std::map<std::string, const AudioClip*, std::less<>> sounds_;
    // Every press of a control with something to do clicks.
    Subscription pressedSubscription_;
};

}  // namespace tam
