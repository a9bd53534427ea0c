#pragma once

#include <SDL.h>

namespace tam {

// Holds the window's frame rate to a cap by sleeping out what is left of each frame. Without a
// cap the display's vertical sync paces the frames. A frame that ran late is not made up for
// by rushing the next ones. The first frame starts at once: there is no frame before it to
// keep apart from, and the player is waiting for the window to show something.
class FramePacer {
  public:
    // `framesPerSecond` 0: no cap.
    explicit FramePacer(int framesPerSecond);

    // Waits until the next frame may start; answers the seconds since the previous one started
    // (for the first frame, one frame's worth at the cap).
    double nextFrame();

  private:
    double startFirstFrame();

    int cap_;
    Uint64 ticksPerSecond_;
    Uint64 previous_;
    Uint64 deadline_;
    bool started_ = false;
};

}  // namespace tam
