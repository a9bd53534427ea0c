#pragma once

#include <cstdint>

#include "engine/core/FrameHooks.h"
#include "engine/core/ManualClock.h"
#include "engine/media/RecordingAudio.h"

namespace tam {

class Engine;

// No window, no sound device, no real time: frames are stepped by hand, each 1/60 s of a
// manual clock that replaces the wall clock while the backend lives, and sounds are only
// recorded. Runs are therefore the same on every machine.
class HeadlessBackend : public FrameHooks {
  public:
    explicit HeadlessBackend(Engine& engine);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    static constexpr int kFramesPerSecond = 60;

    // One frame: the clock moves on by 1/60 s, then the engine runs its frame.
    void step();
    RecordingAudio& audio() { return audio_; }
    // Screenshots are drawn by `pictures` (offscreen, in the desktop build); none without it.
    void setPictures(FrameHooks* pictures) { pictures_ = pictures; }
    bool drawsPictures() const override { return pictures_ && pictures_->drawsPictures(); }
    bool screenshot(const std::string& pngFile) override;

  private:
    Engine& engine_;
    ManualClock clock_;
    RecordingAudio audio_;
    std::int64_t frames_ = 0;
    FrameHooks* pictures_ = nullptr;
};

}  // namespace tam
