#pragma once

#include "engine/core/ExitStatus.h"
#include "engine/startup/CommandLine.h"

namespace tam {

// The game in a browser page: started at the canvas's size with its settings from the page's
// storage, then one frame at each of the browser's animation frames for as long as the page
// is open. exec() returns once the game is running; the page keeps it going.
class WebRun {
  public:
    explicit WebRun(Options options) : options_(std::move(options)) {}
    ExitStatus exec();

    // The folder in the page's memory that holds the settings file the page's storage fills.
    static constexpr const char* kDataDir = "/data";

  private:
    Options options_;
};

}  // namespace tam
