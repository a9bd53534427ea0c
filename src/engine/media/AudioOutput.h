#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tam {

struct AudioClip;

// Where sounds go: a sound device in the window, a record of what played in headless runs.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // `source` identifies the sound source, so that stop ends only its own sounds.
    virtual void play(const AudioClip& clip, float volume, const void* source) = 0;
    virtual void stop(const void* source) = 0;
    virtual void setMasterVolume(float volume) = 0;

    // Every sound started, for the dump and tests.
    struct Played {
        std::string name;
        std::int64_t frame;
    };
    const std::vector<Played>& played() const { return played_; }

  protected:
    void record(const std::string& name, std::int64_t frame);

  private:
    std::vector<Played> played_;
};

}  // namespace tam
