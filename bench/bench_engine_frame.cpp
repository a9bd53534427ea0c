// One headless frame of the engine over a scene of 1,000 objects, each with one behaviour
// doing trivial work. Targets: median under 50 µs, and no heap allocation once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

// Every heap allocation of the program goes through here, so the frame loop's are counted.
std::atomic<long long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

// GCC takes the free() inside a replacement delete for a mismatch with new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#pragma GCC diagnostic pop

namespace {

// Turns its object a little every frame.
class Spinner : public tam::Behaviour {
  public:
    std::string_view typeName() const override { return "Spinner"; }
    void Update() override {
        node().localRotation.z += 90 * tam::Engine::current().time().deltaTime;
    }
};

// 20 top objects with 49 children each: 1,000 objects, 1,000 spinners.
std::unique_ptr<tam::Scene> thousandSpinners() {
    auto scene = std::make_unique<tam::Scene>("Spinners", 0);
    for (int top = 0; top < 20; ++top) {
        tam::SceneObject& group = scene->create("group" + std::to_string(top));
        group.addComponent<Spinner>();
        for (int child = 0; child < 49; ++child) {
            group.createChild("spinner" + std::to_string(child)).addComponent<Spinner>();
        }
    }
    return scene;
}

void BM_HeadlessFrameOfThousandObjects(benchmark::State& state) {
    tam::Log::setStderr(false);
    tam::Engine engine;
    engine.setScene(thousandSpinners());
    for (int warm = 0; warm < 120; ++warm) {
        engine.frame(1.0f / 60);
    }
    const long long before = allocations.load();
    for (auto _ : state) {
        engine.frame(1.0f / 60);
    }
    const double allocated = static_cast<double>(allocations.load() - before);
    state.counters["allocations/frame"] =
        benchmark::Counter(allocated, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = 1000;
}

BENCHMARK(BM_HeadlessFrameOfThousandObjects)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
