// Writing the state dump of a scene at the largest size the game takes (200,000 objects, see
// docs/limits.md) and of one a tenth of it: boards of pieces where every other piece shares one
// name, the slowest case for paths that tell same-named siblings apart. Target: the 200,000
// objects in under 2 s in the release build, and the time per object the same for both sizes
// (the dump is linear). The suite writes each once; for a median, run it with
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "InterleavedMain.h"
#include "backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/StateDump.h"
#include "engine/media/Sprite.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/reflection/EngineComponents.h"
#include "engine/session/Engine.h"

namespace {

namespace fs = std::filesystem;

// `objects` objects in all: 10 boards, each with its share of pieces side by side.
std::unique_ptr<tam::Scene> boardsOfPieces(int objects) {
    auto scene = std::make_unique<tam::Scene>("Big", 1);
    constexpr int kBoards = 10;
    const int piecesPerBoard = objects / kBoards - 1;
    for (int b = 0; b < kBoards; ++b) {
        tam::SceneObject& board = scene->create("board");
        for (int p = 0; p < piecesPerBoard; ++p) {
            tam::SceneObject& piece =
                board.createChild(p % 2 ? std::string("piece") : "piece" + std::to_string(p));
            piece.node().localPosition = {static_cast<float>(p % 40), static_cast<float>(b), 0};
            piece.addComponent<tam::Sprite>().image = "bulb";
        }
    }
    return scene;
}

void BM_WriteDump(benchmark::State& state) {
    tam::ComponentRegistry::instance().registerOnce(&tam::EngineComponents::registerAll);
    tam::Log::setStderr(false);
    const auto objects = static_cast<int>(state.range(0));
    tam::Engine engine;
    tam::HeadlessBackend backend(engine);
    engine.setScene(boardsOfPieces(objects));
    backend.step();
    std::string folder = (fs::temp_directory_path() / "tamborel-bench-XXXXXX").string();
    ::mkdtemp(folder.data());
    const std::string file = (fs::path(folder) / "state.json").string();
    for (auto _ : state) {
        if (!tam::StateDump::write(engine, file)) {
            state.SkipWithError("the dump was not written");
            break;
        }
    }
    state.counters["objects"] = objects;
    state.counters["megabytes"] = static_cast<double>(fs::file_size(file)) / 1e6;
    // Time per object: the same for both sizes when the dump is linear.
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(objects),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    fs::remove_all(folder);
}

BENCHMARK(BM_WriteDump)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return tam::bench::runInterleaved(argc, argv);
}
