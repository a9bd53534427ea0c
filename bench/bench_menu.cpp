// The main menu headless: start to the first frame (scene file read, objects built, first
// frame), a level change from the menu (the request to the first frame of the level) and a
// steady menu frame, which allocates nothing. Targets: start and change under 10 ms median.
#include <benchmark/benchmark.h>

#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "game/app/ApplicationService.h"
#include "support/AllocationCounter.h"

namespace {

tam::Options menuOptions() {
    tam::Options options;
    options.headless = true;
    options.assetsDir = TAMBOREL_ASSETS_DIR;
    return options;
}

void registerOnce() {
    tam::ComponentRegistry::instance().registerOnce(&tam::EngineComponents::registerAll);
    tam::ComponentRegistry::instance().registerOnce(&tam::GameComponents::registerAll);
    tam::Log::setStderr(false);
}

// Starts the menu and runs its first frame; false, with the benchmark's error, when it did not.
bool startMenu(benchmark::State& state, tam::Engine& engine, tam::HeadlessBackend& backend) {
    if (tam::GameStart::prepare(engine, menuOptions()) != tam::ExitStatus::Ok) {
        state.SkipWithError("the menu did not start");
        return false;
    }
    backend.step();
    return true;
}

void BM_StartMenu(benchmark::State& state) {
    registerOnce();
    for (auto _ : state) {
        tam::Engine engine;
        tam::HeadlessBackend backend(engine);
        if (!startMenu(state, engine, backend)) {
            break;
        }
    }
}

// From a running menu: new game is asked for, and the frame that follows shows level 1.
void BM_MenuToLevel(benchmark::State& state) {
    registerOnce();
    for (auto _ : state) {
        state.PauseTiming();
        tam::Engine engine;
        tam::HeadlessBackend backend(engine);
        if (!startMenu(state, engine, backend)) {
            break;
        }
        state.ResumeTiming();
        tam::ApplicationService::Instance().LoadLevel(1);
        backend.step();  // the switch happens at the end of this frame
        backend.step();  // the level's first frame
        state.PauseTiming();
        if (engine.scene()->name() != "Scene1") {
            state.SkipWithError("level 1 did not start");
            break;
        }
        state.ResumeTiming();
    }
}

void BM_SteadyMenuFrame(benchmark::State& state) {
    registerOnce();
    tam::Engine engine;
    tam::HeadlessBackend backend(engine);
    if (!startMenu(state, engine, backend)) {
        return;
    }
    for (int warmUp = 1; warmUp < 120; ++warmUp) {
        backend.step();
    }
    const long long before = tam::testing::allocationCount();
    for (auto _ : state) {
        backend.step();
    }
    const long long allocations = tam::testing::allocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) {
        state.SkipWithError("a steady menu frame allocated");
    }
}

BENCHMARK(BM_StartMenu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MenuToLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SteadyMenuFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
