// Level 6 with its pieces and slots copied 1, 10 and 100 times (same names, same places), headless:
// the level's start (scene read, pairing, first frame), a steady frame, and one drag step of a
// bulb through the slot manager. Target: each grows at most linearly with the copies, so 100
// copies cost at most about ten times what 10 copies cost. The sizes' repetitions take turns, so
// that a machine that slows down during the run weighs on every size alike.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "InterleavedMain.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/GameStart.h"
#include "game/GameComponents.h"
#include "game/dragsnap/HighlightManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kLevel = 6;

// Appends `copies - 1` more copies of every child of `parent` but those named in `keep`.
void copyChildren(json& parent, int copies, std::string_view keep) {
    json& children = parent["children"];
    const json originals = children;
    for (int i = 1; i < copies; ++i) {
        for (const json& child : originals) {
            if (child.value("name", "") != keep) {
                children.push_back(child);
            }
        }
    }
}

// The game's assets with level 6 scaled: every other file is a link to the real one.
class ScaledAssets {
  public:
    explicit ScaledAssets(int copies) {
        std::string pattern = (fs::temp_directory_path() / "tamborel-bench-scale-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        const fs::path real = TAMBOREL_ASSETS_DIR;
        for (const auto& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() != "scenes") {
                fs::create_directory_symlink(entry.path(), dir_ / entry.path().filename());
            }
        }
        fs::create_directories(dir_ / "scenes");
        for (const auto& entry : fs::directory_iterator(real / "scenes")) {
            if (entry.path().filename() != scene()) {
                fs::create_symlink(entry.path(), dir_ / "scenes" / entry.path().filename());
            }
        }
        json level = json::parse(std::ifstream(real / "scenes" / scene()));
        for (json& object : level["objects"]) {
            const std::string name = object.value("name", "");
            if (name == "board" || name == "pieces") {
                copyChildren(object, copies, "panel");
            }
        }
        std::ofstream(dir_ / "scenes" / scene()) << level.dump();
    }
    ~ScaledAssets() { fs::remove_all(dir_); }
    ScaledAssets(const ScaledAssets&) = delete;
    ScaledAssets& operator=(const ScaledAssets&) = delete;

    tam::Options options() const {
        tam::Options o;
        o.headless = true;
        o.assetsDir = dir_.string();
        o.level = kLevel;
        return o;
    }

  private:
    static std::string scene() { return "Scene" + std::to_string(kLevel) + ".json"; }
    fs::path dir_;
};

void registerOnce() {
    tam::ComponentRegistry::instance().registerOnce(&tam::EngineComponents::registerAll);
    tam::ComponentRegistry::instance().registerOnce(&tam::GameComponents::registerAll);
    tam::Log::setStderr(false);
}

bool start(tam::Engine& engine, tam::HeadlessBackend& backend, const ScaledAssets& assets) {
    if (tam::GameStart::prepare(engine, assets.options()) != tam::ExitStatus::Ok) {
        return false;
    }
    backend.step();
    return true;
}

void BM_StartScaledLevel(benchmark::State& state) {
    registerOnce();
    const ScaledAssets assets(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tam::Engine engine;
        tam::HeadlessBackend backend(engine);
        if (!start(engine, backend, assets)) {
            state.SkipWithError("the level did not start");
            break;
        }
        state.PauseTiming();  // the scene's end is not part of its start
        engine.setScene(nullptr);
        state.ResumeTiming();
    }
}

void BM_FrameOfScaledLevel(benchmark::State& state) {
    registerOnce();
    const ScaledAssets assets(static_cast<int>(state.range(0)));
    tam::Engine engine;
    tam::HeadlessBackend backend(engine);
    if (!start(engine, backend, assets)) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) {
        backend.step();
    }
}

void BM_DragStepInScaledLevel(benchmark::State& state) {
    registerOnce();
    const ScaledAssets assets(static_cast<int>(state.range(0)));
    tam::Engine engine;
    tam::HeadlessBackend backend(engine);
    tam::Scene* scene = start(engine, backend, assets) ? engine.scene() : nullptr;
    auto* slots = scene ? scene->findObjectOfType<tam::HighlightManager>() : nullptr;
    tam::SceneObject* bulb = scene ? scene->find("bulb") : nullptr;
    if (!slots || !bulb) {
        state.SkipWithError("no slot manager or bulb in the level");
        return;
    }
    for (auto _ : state) {
        slots->HandleObjectDragged(*bulb);
    }
}

void copies(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("copies")->Arg(1)->Arg(10)->Arg(100)->Repetitions(5)->ReportAggregatesOnly(
        true);
}

}  // namespace

BENCHMARK(BM_StartScaledLevel)->Apply(copies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOfScaledLevel)->Apply(copies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepInScaledLevel)->Apply(copies)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return tam::bench::runInterleaved(argc, argv);
}
