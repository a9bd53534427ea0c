#pragma once

#include "engine/CommandLine.h"
#include "engine/ExitStatus.h"

namespace tam {

// A whole run without a window: start the game, play the script or the frames asked for, then
// write the dump.
class HeadlessRun {
  public:
    explicit HeadlessRun(Options options) : options_(std::move(options)) {}
    ExitStatus exec();

  private:
    Options options_;
};

}  // namespace tam
