// Levels 1 and 6 headless: starting the level (scene file read, objects built, first frame), and
// one frame of the solved level with its electrons running, solved by the play script of
// tests/play. Targets: start under 20 ms, a frame under 50 µs median. And a frame of level 1
// with its animated sky on against the same frame with it off: at most 1.2 times.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "LevelSky.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/CommandLine.h"
#include "engine/io/EngineComponents.h"
#include "engine/io/GameStart.h"
#include "engine/io/ScriptRunner.h"
#include "game/GameComponents.h"

namespace {

// The level's play script without its dumps, which would only write files here.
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

tam::Options levelOptions(int level) {
    tam::Options options;
    options.headless = true;
    options.assetsDir = TAMBOREL_ASSETS_DIR;
    options.level = level;
    return options;
}

void registerOnce() {
    tam::EngineComponents::registerAll();
    tam::GameComponents::registerAll();
    tam::Log::setStderr(false);
}

void BM_StartLevel(benchmark::State& state) {
    registerOnce();
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        tam::Engine engine;
        tam::HeadlessBackend backend(engine);
        if (tam::GameStart::prepare(engine, levelOptions(level)) != tam::ExitStatus::Ok) {
            state.SkipWithError("the level did not start");
            break;
        }
        backend.step();
    }
}

void BM_FrameOfSolvedLevel(benchmark::State& state) {
    registerOnce();
    const int level = static_cast<int>(state.range(0));
    tam::Engine engine;
    tam::HeadlessBackend backend(engine);
    tam::ScriptRunner script;
    if (tam::GameStart::prepare(engine, levelOptions(level)) != tam::ExitStatus::Ok ||
        !script.parse(solveScript(level), "solve") ||
        script.run(engine, backend, [&backend] { backend.step(); }) != tam::ExitStatus::Ok) {
        state.SkipWithError("the level was not solved");
        return;
    }
    for (auto _ : state) {
        backend.step();
    }
}

void BM_FrameOfLevelSky(benchmark::State& state) {
    tam::Engine engine;
    tam::HeadlessBackend backend(engine);
    if (!tam::bench::startLevelWithSky(engine, state.range(0) == 1)) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) {
        backend.step();
    }
}

BENCHMARK(BM_StartLevel)
    ->Arg(1)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameOfLevelSky)
    ->ArgName("sky")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameOfSolvedLevel)
    ->Arg(1)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
