#include "backend/sdl/WindowRun.h"

#include <SDL.h>

#include <algorithm>

#include "backend/sdl/FramePacer.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlPlatformActions.h"
#include "backend/sdl/WindowBackend.h"
#include "engine/core/Log.h"
#include "engine/scripting/ScriptExecutor.h"
#include "engine/scripting/ScriptParser.h"
#include "engine/session/Engine.h"
#include "engine/startup/GameStart.h"

namespace tam {
namespace {

// A long stall (a dragged window, a debugger) must not become one huge step of game time.
constexpr double kLongestFrame = 0.1;
constexpr int kCapWithoutVsync = 60;

// The desktop's clipboard and browser for as long as the run lasts.
class InstalledActions {
  public:
    InstalledActions() { PlatformActions::setCurrent(&actions_); }
    ~InstalledActions() { PlatformActions::setCurrent(nullptr); }
    InstalledActions(const InstalledActions&) = delete;
    InstalledActions& operator=(const InstalledActions&) = delete;

  private:
    SdlPlatformActions actions_;
};

}  // namespace

int WindowRun::frameCap(const Options& options, bool vsync) {
    if (options.fps) {
        return *options.fps;
    }
    return vsync ? 0 : kCapWithoutVsync;
}

std::string WindowRun::userDataDir() {
    char* path = SDL_GetPrefPath("", "tamborel");
    std::string dir = path ? path : "";
    SDL_free(path);
    if (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

ExitStatus WindowRun::exec() {
    // The script is read first, so that a mistake in it is reported before anything opens.
    const bool scripted = !options_.script.empty();
    const std::optional<Script> script =
        scripted ? ScriptParser::load(options_.script) : std::nullopt;
    if (scripted && !script) {
        return ExitStatus::BadRequest;
    }
    Engine engine;
    std::string error;
    const WindowOptions asked{options_.size.width, options_.size.height, options_.fullscreen,
                              options_.renderer};
    const std::unique_ptr<WindowBackend> window = WindowBackend::open(engine, asked, error);
    if (!window) {
        Log::error("cannot open a window: " + error + " (run with --headless to play without one)");
        return ExitStatus::Failed;
    }
    SdlAudio audio;
    engine.setAudio(&audio);
    const InstalledActions actions;
    const ExitStatus status = play(engine, *window, audio, script ? &*script : nullptr);
    engine.setAudio(nullptr);
    return status;
}

ExitStatus WindowRun::play(Engine& engine, WindowBackend& window, SdlAudio& audio,
                           const Script* script) {
    Options start = options_;
    start.size = {window.pixelSize().x, window.pixelSize().y};
    if (start.dataDir.empty()) {
        start.dataDir = userDataDir();
    }
    if (const ExitStatus started = GameStart::prepare(engine, start); started != ExitStatus::Ok) {
        return started;
    }
    FramePacer pacer(frameCap(options_, window.vsync()));
    // The window's icon (a picture rasterised for the task bar) and the sound device come once
    // the first frame is shown: the player waits for the game, not for them (a sound asked for
    // before then opens the device at once).
    bool firstFrameShown = false;
    const auto step = [&engine, &window, &pacer, &audio, &firstFrameShown] {
        engine.frame(static_cast<float>(std::min(pacer.nextFrame(), kLongestFrame)));
        if (!firstFrameShown) {
            firstFrameShown = true;
            window.showIcon();
        }
        audio.open();
    };
    ExitStatus status = script ? ScriptExecutor(engine, window, step).run(*script) : ExitStatus::Ok;
    if (options_.frames) {
        for (int i = 0; i < *options_.frames && status == ExitStatus::Ok && !engine.quitRequested();
             ++i) {
            step();
        }
    } else if (!script) {
        while (!engine.quitRequested()) {
            step();
        }
    }
    return GameStart::finish(engine, options_, window, status);
}

}  // namespace tam
