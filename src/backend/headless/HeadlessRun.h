#pragma once

#include "engine/core/ExitStatus.h"
#include "engine/core/FrameHooks.h"
#include "engine/startup/CommandLine.h"

namespace tam {

// A whole run without a window: start the game, play the script or the frames asked for, then
// write the screenshot and the dump. Screenshots are drawn by `pictures`, when given.
class HeadlessRun {
  public:
    explicit HeadlessRun(Options options, FrameHooks* pictures = nullptr)
        : options_(std::move(options)), pictures_(pictures) {}
    ExitStatus exec();

  private:
    Options options_;
    FrameHooks* pictures_;
};

}  // namespace tam
