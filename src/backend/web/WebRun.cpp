#include "backend/web/WebRun.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>

#include "backend/web/Browser.h"
#include "backend/web/WebBackend.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"
#include "engine/startup/GameStart.h"

namespace tam {
namespace {

// A long stall (a hidden tab, a debugger) must not become one huge step of game time.
constexpr double kLongestFrame = 0.1;

// Lives as long as the page: the browser calls the frame after exec() has returned.
struct RunningGame {
    Engine engine;
    WebBackend backend{engine};
    double lastFrame = emscripten_get_now();
};

void frame(void* running) {
    auto* game = static_cast<RunningGame*>(running);
    const double now = emscripten_get_now();
    const double seconds = std::clamp((now - game->lastFrame) / 1000.0, 0.0, kLongestFrame);
    game->lastFrame = now;
    game->engine.frame(static_cast<float>(seconds));
}

}  // namespace

ExitStatus WebRun::exec() {
    auto game = std::make_unique<RunningGame>();
    Options start = options_;
    start.size = {static_cast<int>(game->engine.screenSize().x),
                  static_cast<int>(game->engine.screenSize().y)};
    start.dataDir = kDataDir;
    if (const ExitStatus started = GameStart::prepare(game->engine, start);
        started != ExitStatus::Ok) {
        return started;
    }
    game->engine.prefs().onSaved([](const std::string& text) { tam_store_settings(text.c_str()); });
    emscripten_set_main_loop_arg(frame, game.release(), 0, false);
    return ExitStatus::Ok;
}

}  // namespace tam
