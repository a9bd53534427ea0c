/*
 * Brings an engine from parsed options to its first scene, and writes the requested files when the
 * run ends. prepare() goes through its steps in a fixed order: screen size and test keys, the data
 * folder with its log and settings, the assets and cache folders, the build list, and last the
 * scene, which may need what came before it. A missing data folder is tolerated, while missing
 * assets or an unknown scene end the start with a status other than Ok. finish() is the
 * counterpart for the end of the run.
 */
#include "engine/startup/GameStart.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/files/SceneLoader.h"
#include "engine/files/StateDump.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"

namespace tam {
namespace fs = std::filesystem;

ExitStatus GameStart::prepare(Engine& engine, const Options& options) {
    engine.setScreenSize(
        {static_cast<float>(options.size.width), static_cast<float>(options.size.height)});
    engine.input().setTestKeys(options.testKeys);
    if (!options.testKeys) {
        Log::info(
            "test keys are off: F, O, G, 1-3 and Q do nothing (--test-keys switches them on)");
    }
    // Comes before any scene is built because setPrefs() ends the services made so far; scripts
    // then meet the stored settings from the start.
    if (const std::string dir = dataDir(options); !dir.empty()) {
        openDataDir(engine, dir);
    } else {
        Log::info("Settings: no data folder, values are kept in memory only");
    }
    const std::string assets = findAssets(options.assetsDir);
    if (assets.empty()) {
        // A folder named by the user that does not fit is a bad request; finding nothing without
        // being told where to look is a failure.
        if (!options.assetsDir.empty()) {
            Log::error("no scenes/build.json in " + options.assetsDir +
                       "; --assets must name the game's assets folder");
            return ExitStatus::BadRequest;
        }
        Log::error(
            "cannot find the game's assets (scenes/build.json) next to the program, in "
            "../share/tamborel/assets or in a folder above the program; give --assets DIR");
        return ExitStatus::Failed;
    }
    engine.resources().setAssetsDir(assets);
    engine.resources().setCacheDir(cacheDir(options));
    SceneLoader::registerBuildList(engine);
    return startFirstScene(engine, options);
}

// Reads the link Linux keeps to the running executable, so the result does not depend on the
// working directory. Empty when the link cannot be read, and findAssets() then has nowhere to look
// unless a folder was requested.
std::string GameStart::programDir() {
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : program.parent_path().string();
}

std::string GameStart::findAssets(const std::string& requested) {
    std::vector<fs::path> candidates;
    if (!requested.empty()) {
        // A requested folder is the only candidate, so a mistyped one is not silently replaced by
        // another. Otherwise the two fixed places come first and the loop adds up to three more,
        // ending early at the root. For a program in /src/build/release these are
        // /src/build/assets and /src/assets.
        candidates.emplace_back(requested);
    } else if (const fs::path dir = programDir(); !dir.empty()) {
        candidates = {dir / "assets", dir / ".." / "share" / "tamborel" / "assets"};
        // A build folder inside the source tree (build/release/tamborel) finds the tree's assets.
        for (fs::path above = dir.parent_path();
             candidates.size() < 5 && above != above.parent_path(); above = above.parent_path()) {
            candidates.push_back(above / "assets");
        }
    }
    // The build list marks the folder; a damaged one is reported later and replaced.
    for (const fs::path& candidate : candidates) {
        std::error_code ignored;
        // Looks at the entry itself without following a link, so a build.json that is a dangling
        // link still marks its folder.
        const fs::file_type type =
            fs::symlink_status(candidate / "scenes" / "build.json", ignored).type();
        if (type != fs::file_type::not_found && type != fs::file_type::none) {
            return candidate.lexically_normal().string();
        }
    }
    return {};
}

std::string GameStart::dataDir(const Options& options) {
    return options.dataDir.empty() ? userFolder(options, "XDG_DATA_HOME", ".local/share")
                                   : options.dataDir;
}

std::string GameStart::cacheDir(const Options& options) {
    return options.cacheDir.empty() ? userFolder(options, "XDG_CACHE_HOME", ".cache")
                                    : options.cacheDir;
}

// The game's folder in the user's XDG folder `variable`, else in `belowHome` of the home
// folder; none for a headless run.
std::string GameStart::userFolder(const Options& options, const char* variable,
                                  const char* belowHome) {
    // Tested before the environment, so a headless run neither reads nor changes the user's own
    // files unless a folder is named in the options.
    if (options.headless) {
        return {};
    }
    // A variable that is set but empty counts as not set.
    if (const char* xdg = std::getenv(variable); xdg && *xdg) {
        return (fs::path(xdg) / "tamborel").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / belowHome / "tamborel").string();
    }
    return {};
}

void GameStart::openDataDir(Engine& engine, const std::string& dir) {
    std::error_code failed;
    fs::create_directories(dir, failed);
    std::error_code notThere;
    // A failed creation matters only if there is no folder afterwards.
    if (failed && !fs::is_directory(dir, notThere)) {
        Log::error("cannot use the data folder " + dir + ": " + failed.message() +
                   "; settings stay in memory");
        return;
    }
    // Set only once the folder is known to exist, since the log file goes into it.
    Log::setFile((fs::path(dir) / "tamborel.log").string());
    engine.setPrefs(std::make_unique<Prefs>((fs::path(dir) / "settings.json").string()));
}

ExitStatus GameStart::startFirstScene(Engine& engine, const Options& options) {
    // The level's number is used as the scene's name, so level 3 starts the scene called "3".
    // parse() refuses a level together with a scene; if both are set anyway, the level wins.
    const std::string first = options.level           ? std::to_string(*options.level)
                              : options.scene.empty() ? std::string("MainMenu")
                                                      : options.scene;
    std::unique_ptr<Scene> scene = engine.scenes().build(first);
    if (!scene) {
        return ExitStatus::BadRequest;  // the scene manager said why
    }
    engine.setScene(std::move(scene));
    return ExitStatus::Ok;
}

ExitStatus GameStart::finish(Engine& engine, const Options& options, FrameHooks& pictures,
                             ExitStatus status) {
    // The picture is tried before the status is looked at, so a run that has already failed still
    // gets its screenshot, and likewise its dump below. Only an Ok status is replaced, so an
    // earlier failure keeps its own status.
    if (!options.screenshot.empty() && !pictures.screenshot(options.screenshot) &&
        status == ExitStatus::Ok) {
        Log::error("the screenshot " + options.screenshot + " was not written");
        status = ExitStatus::Failed;
    }
    if (!options.dump.empty() && !StateDump::write(engine, options.dump) &&
        status == ExitStatus::Ok) {
        status = ExitStatus::Failed;
    }
    return status;
}

}  // namespace tam
