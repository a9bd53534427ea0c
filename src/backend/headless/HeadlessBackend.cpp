#include "backend/headless/HeadlessBackend.h"

#include "engine/core/Clock.h"
#include "engine/session/Engine.h"

namespace tam {

HeadlessBackend::HeadlessBackend(Engine& engine) : engine_(engine) {
    Clock::setCurrent(&clock_);
    engine_.setFrameHooks(this);
    engine_.setAudio(&audio_);
}

HeadlessBackend::~HeadlessBackend() {
    engine_.setAudio(nullptr);
    engine_.setFrameHooks(nullptr);
    Clock::setCurrent(nullptr);
}

void HeadlessBackend::step() {
    ++frames_;
    // Set from the frame count rather than summed, so that no rounding builds up.
    clock_.set(static_cast<double>(frames_) / kFramesPerSecond);
    engine_.frame(1.0f / kFramesPerSecond);
}

bool HeadlessBackend::screenshot(const std::string& pngFile) {
    return pictures_ && pictures_->screenshot(pngFile);
}

}  // namespace tam
