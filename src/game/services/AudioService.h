#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/media/SoundSource.h"

namespace tam {

struct AudioClip;

// Plays the game's short sound effects by name ("Sounds/" + name in the packaged resources),
// loading each at most once per scene. The service that started last is the Instance (none once
// its scene is gone); the process-wide SoundOn switch silences every named sound.
class AudioService : public Behaviour {
  public:
    TAM_COMPONENT(AudioService)

    static Ref<AudioService> Instance;
    static bool SoundOn;
    static constexpr std::string_view SoundsPath = "Sounds/";
    // An optional second source; nothing in the game assigns it.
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
    void MakeGameOverSound();

    static SoundSource* normalSource() { return normalSource_.get(); }
    // The process-wide state as a fresh run starts: sound on, no instance, no sources.
    static void resetStatics();

  private:
    const AudioClip* clip(std::string_view sound);
    static void playOnce(SoundSource* source, const AudioClip* clip);

    static Ref<SoundSource> normalSource_;
    // A name whose load failed maps to none, so it is never loaded again.
    std::map<std::string, const AudioClip*, std::less<>> sounds_;
};

}  // namespace tam
