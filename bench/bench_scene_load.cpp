// Loading a scene file of 1,000 objects: parsing, prefab placement, components and their
// fields, and the references resolved at the end. Target: median under 20 ms.
// Loading a flat list of 4,000 and of 40,000 sibling objects: the time per object must not grow
// with the number of siblings (the load is linear).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/SceneLoader.h"
#include "engine/media/Resources.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"

namespace {

namespace fs = std::filesystem;

// 20 boards of 10 pieces with 3 parts each (20 + 200 + 600 objects), 36 placements of a
// five-object prefab (180) and the camera: 1,001 objects.
std::string sceneText() {
    std::string boards;
    for (int b = 0; b < 20; ++b) {
        std::string pieces;
        for (int p = 0; p < 10; ++p) {
            std::string parts;
            for (int c = 0; c < 2; ++c) {
                parts += R"({"name": "part)" + std::to_string(c) + R"(", "position": [0.1, 0.2],
                    "components": [{"type": "Sprite", "image": "wire", "sortingOrder": 3}]},)";
            }
            parts += R"({"name": "label", "components": [{"type": "Text3D", "text": "V1"}]})";
            pieces += std::string(p ? "," : "") + R"({"name": "piece)" + std::to_string(p) +
                      R"(", "tag": "puzzle", "position": [1.5, -2, 0], "rotation": [0, 0, 90],
                      "components": [{"type": "Sprite", "image": "bulb", "color": [1, 1, 1, 0.5]},
                                     {"type": "BoxCollider2D", "size": [1.6, 0.8]}],
                      "children": [)" +
                      parts + "]}";
        }
        boards +=
            R"(, {"name": "board)" + std::to_string(b) + R"(", "children": [)" + pieces + "]}";
    }
    std::string placements;
    for (int i = 0; i < 36; ++i) {
        placements += R"(, {"prefab": "button", "name": "button)" + std::to_string(i) + R"(",
            "position": [)" +
                      std::to_string(i) + R"(, 0], "components": [{"type": "Button",
            "onClick": [{"target": "/Main Camera", "method": "SoundSource.Stop"}]}]})";
    }
    return R"({"name": "Big", "objects": [{"name": "Main Camera", "tag": "MainCamera",
        "components": [{"type": "Camera"}, {"type": "SoundSource"}]})" +
           boards + placements + "]}";
}

const char* kButtonPrefab = R"({"name": "button", "components": [{"type": "UiImage", "image": "b"},
    {"type": "Button", "size": [120, 60]}], "children": [{"name": "label", "components": [{"type": "UiText"}]},
    {"name": "icon"}, {"name": "shadow"}, {"name": "glow"}]})";

// `count` sibling objects, each with a sprite, side by side at the top of the scene.
std::string siblingsText(int count) {
    std::string objects;
    for (int i = 0; i < count; ++i) {
        // Every other one has the same name: the slowest case for paths that tell twins apart.
        const std::string name = i % 2 ? "piece" : "piece" + std::to_string(i);
        objects += std::string(i ? "," : "") + R"({"name": ")" + name +
                   R"(", "position": [1, 2], "components": [{"type": "Sprite", "image": "bulb"}]})";
    }
    return R"({"name": "Flat", "objects": [)" + objects + "]}";
}

class SceneFiles {
  public:
    explicit SceneFiles(int siblings = 0) {
        std::string pattern = (fs::temp_directory_path() / "tamborel-bench-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "prefabs");
        std::ofstream(dir_ / "scenes" / "Big.json") << sceneText();
        std::ofstream(dir_ / "prefabs" / "button.json") << kButtonPrefab;
        std::ofstream(dir_ / "scenes" / "Flat.json") << siblingsText(siblings);
    }
    ~SceneFiles() { fs::remove_all(dir_); }
    std::string assets() const { return dir_.string(); }

  private:
    fs::path dir_;
};

// Loads the scene file once per iteration, timing only the load; the objects of the last one.
std::size_t loadEachIteration(benchmark::State& state, const std::string& assets,
                              const std::string& sceneName) {
    tam::ComponentRegistry::instance().registerOnce(&tam::EngineComponents::registerAll);
    tam::Log::setStderr(false);
    tam::Resources resources(assets);
    const std::string file = resources.sceneFile(sceneName);
    std::size_t objects = 0;
    for (auto _ : state) {
        tam::SceneLoader loader(resources);
        auto scene = loader.load(file);
        state.PauseTiming();
        if (loader.errorCount() != 0) {
            state.SkipWithError("the bench scene has errors");
            break;
        }
        objects = 0;
        scene->forEachObject([&objects](tam::SceneObject&) { ++objects; });
        scene.reset();
        state.ResumeTiming();
    }
    return objects;
}

void BM_LoadThousandObjectScene(benchmark::State& state) {
    const SceneFiles files;
    state.counters["objects"] =
        static_cast<double>(loadEachIteration(state, files.assets(), "Big"));
}

BENCHMARK(BM_LoadThousandObjectScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_LoadSiblings(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const SceneFiles files(count);
    loadEachIteration(state, files.assets(), "Flat");
    // Time per object: the same for both sizes when the load is linear.
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_LoadSiblings)
    ->Arg(4'000)
    ->Arg(40'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
