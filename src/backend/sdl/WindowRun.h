#pragma once

#include "engine/core/ExitStatus.h"
#include "engine/startup/CommandLine.h"

namespace tam {

class Engine;
struct Script;
class SdlAudio;
class WindowBackend;

// A whole run in a desktop window: the window (without a display, a clear message and exit
// status 1), sound, clipboard and addresses, the game started at the window's real pixel size
// with its settings in the user's data folder; then play until the player quits, or, for
// automation, the script and the frames asked for; last the screenshot and the dump asked for.
class WindowRun {
  public:
    explicit WindowRun(Options options) : options_(std::move(options)) {}
    ExitStatus exec();

    // The frame rate cap for the options: --fps, else none with vertical sync, else 60.
    static int frameCap(const Options& options, bool vsync);
    // The per-user folder for settings and the log; empty when the system has none.
    static std::string userDataDir();

  private:
    // `script` is none when the run has none.
    ExitStatus play(Engine& engine, WindowBackend& window, SdlAudio& audio, const Script* script);

    Options options_;
};

}  // namespace tam
