#include "backend/sdl/FramePacer.h"

namespace tam {

FramePacer::FramePacer(int framesPerSecond)
    : cap_(framesPerSecond > 0 ? framesPerSecond : 0),
      ticksPerSecond_(SDL_GetPerformanceFrequency()),
      previous_(SDL_GetPerformanceCounter()),
      deadline_(previous_) {}

double FramePacer::nextFrame() {
    if (cap_ > 0 && !started_) {
        return startFirstFrame();
    }
    if (cap_ > 0) {
        const Uint64 period = ticksPerSecond_ / static_cast<Uint64>(cap_);
        deadline_ += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < deadline_) {
            SDL_Delay(static_cast<Uint32>((deadline_ - now) * 1000 / ticksPerSecond_));
        } else if (now - deadline_ > period) {
            deadline_ = now;  // far behind: start counting again from here
        }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - previous_) / static_cast<double>(ticksPerSecond_);
    previous_ = now;
    return seconds;
}

// Not held back, and as long as the frames after it, so that it shows what it showed when it
// waited its turn.
double FramePacer::startFirstFrame() {
    started_ = true;
    previous_ = SDL_GetPerformanceCounter();
    deadline_ = previous_;
    return 1.0 / cap_;
}

}  // namespace tam
