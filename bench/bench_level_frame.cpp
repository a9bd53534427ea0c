// The drawn frame of a solved level: the level started headless, played to its end by its play
// script, then drawn again and again by the software renderer into a 1024×768 picture, as the
// window draws it on a machine without a graphics driver, its animated sky off. --screenshot FILE
// (before the benchmark's own flags) writes the drawn frame, to compare it with the one of another
// build.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/OffscreenTarget.h"
#include "backend/sdl/SdlLibraries.h"
#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/scripting/ScriptExecutor.h"
#include "engine/scripting/ScriptParser.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "game/app/GameSettings.h"
#include "game/effects/DynamicBackgrounds.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

std::string screenshot;

std::string solveScript(int level) {
    std::ifstream in(std::string(TAMBOREL_ASSETS_DIR) + "/../tests/play/level" +
                     std::to_string(level) + "_solve.txt");
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("dump ")) {
            text += line + "\n";
        }
    }
    return text;
}

void BM_DrawSolvedLevel(benchmark::State& state) {
    tam::ComponentRegistry::instance().registerOnce(&tam::EngineComponents::registerAll);
    tam::ComponentRegistry::instance().registerOnce(&tam::GameComponents::registerAll);
    tam::Log::setStderr(false);
    const int level = static_cast<int>(state.range(0));
    tam::SdlLibraries libraries(0);
    tam::Engine engine;
    tam::HeadlessBackend backend(engine);
    tam::Options options;
    options.headless = true;
    options.assetsDir = TAMBOREL_ASSETS_DIR;
    options.level = level;
    const std::optional<tam::Script> script = tam::ScriptParser::parse(solveScript(level), "solve");
    if (tam::GameStart::prepare(engine, options) != tam::ExitStatus::Ok || !script ||
        tam::ScriptExecutor(engine, backend, [&backend] { backend.step(); }).run(*script) !=
            tam::ExitStatus::Ok) {
        state.SkipWithError("the level was not solved");
        return;
    }
    // The animated sky off: the frame measured is the board's.
    engine.prefs().setInt(tam::GameSettings::DynamicBackgroundsKey, 0);
    tam::DynamicBackgrounds::Apply();
    tam::OffscreenTarget target(kWidth, kHeight, engine.resources());
    for (int warm = 0; warm < 30; ++warm) {
        target.render(engine);
    }
    for (auto _ : state) {
        target.render(engine);
    }
    if (!screenshot.empty()) {
        target.savePng(screenshot);
    }
}

BENCHMARK(BM_DrawSolvedLevel)->ArgName("level")->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--screenshot") == 0) {
        screenshot = argv[2];
        argv[2] = argv[0];
        argc -= 2;
        argv += 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
