// Every level that has a play script in tests/play, headless: starting the level (scene file
// read, objects built, first frame), and one frame of the level solved by that script with its
// electrons running. Targets: start under 5 ms, a solved frame under 15 µs median, and the
// allocation counter of the solved frame reading 0 per frame. And a frame of level 1 with its
// animated sky on against the same frame with it off, their repetitions taking turns: at most
// 1.2 times.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "InterleavedMain.h"
#include "LevelSky.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/scripting/ScriptExecutor.h"
#include "engine/scripting/ScriptParser.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kNumberOfLevels = 9;

std::string solveScriptPath(int level) {
    return std::string(TAMBOREL_ASSETS_DIR) + "/../tests/play/level" + std::to_string(level) +
           "_solve.txt";
}

// The one list both benchmarks run over: every level that has its play script.
void everyLevelWithAScript(benchmark::internal::Benchmark* benchmark) {
    for (int level = 1; level <= kNumberOfLevels; ++level) {
        if (std::filesystem::exists(solveScriptPath(level))) {
            benchmark->Arg(level);
        }
    }
}

// The level's play script without its dumps, which would only write files here.
std::string solveScript(int level) {
    std::ifstream in(solveScriptPath(level));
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
    tam::ComponentRegistry::instance().registerOnce(&tam::EngineComponents::registerAll);
    tam::ComponentRegistry::instance().registerOnce(&tam::GameComponents::registerAll);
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
    const std::optional<tam::Script> script = tam::ScriptParser::parse(solveScript(level), "solve");
    if (tam::GameStart::prepare(engine, levelOptions(level)) != tam::ExitStatus::Ok || !script ||
        tam::ScriptExecutor(engine, backend, [&backend] { backend.step(); }).run(*script) !=
            tam::ExitStatus::Ok) {
        state.SkipWithError("the level was not solved");
        return;
    }
    const long long before = tam::testing::allocationCount();
    for (auto _ : state) {
        backend.step();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(tam::testing::allocationCount() - before) /
                           static_cast<double>(state.iterations()));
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
    ->ArgName("level")
    ->Apply(everyLevelWithAScript)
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
    ->ArgName("level")
    ->Apply(everyLevelWithAScript)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return tam::bench::runInterleaved(argc, argv);
}
