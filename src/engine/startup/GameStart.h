#pragma once

#include <string>

#include "engine/core/ExitStatus.h"

namespace tam {

class Engine;
class FrameHooks;
struct Options;

// Start-up shared by every backend: screen size, data folder (stored settings and log file),
// assets, build list and the first scene (--scene, --level, or MainMenu). Component types must
// be registered before, so that the first scene can use them.
class GameStart {
  public:
    // Ok when the first scene is running; otherwise the exit status, after an error line.
    static ExitStatus prepare(Engine& engine, const Options& options);
    // The end of every run: the --screenshot picture through `pictures` and the --dump state.
    // A file that cannot be written turns an Ok status into Failed.
    static ExitStatus finish(Engine& engine, const Options& options, FrameHooks& pictures,
                             ExitStatus status);

    // The folder holding scenes/build.json: `requested`, or next to the program, or the install
    // prefix's share/tamborel/assets, or an assets folder up to three levels above the program.
    // Empty when there is none.
    static std::string findAssets(const std::string& requested);
    // --data-dir, else none for a headless run (settings kept in memory), else the user's
    // data folder.
    static std::string dataDir(const Options& options);
    // --cache-dir, else none for a headless run (every start rasterises afresh), else the
    // user's cache folder.
    static std::string cacheDir(const Options& options);

  private:
    static std::string programDir();
    static std::string userFolder(const Options& options, const char* variable,
                                  const char* belowHome);
    static void openDataDir(Engine& engine, const std::string& dir);
    static ExitStatus startFirstScene(Engine& engine, const Options& options);
};

}  // namespace tam
