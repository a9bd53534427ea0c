// One headless frame of the engine over a scene of 1,000 objects, each with one behaviour
// doing trivial work, idle and while a finger drags. Targets: median under 50 µs, and no heap
// allocation once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"
#include "support/AllocationCounter.h"

namespace {

// Turns its object a little every frame; a leader also asks for a delayed call every frame.
class Spinner : public tam::Behaviour {
  public:
    TAM_COMPONENT(Spinner)
    void Update() override {
        node().localRotation.z += 90 * tam::Engine::current().time().deltaTime;
        if (leader) {
            Invoke("Turn", 0);
        }
    }
    void Turn() { node().localRotation.z = 0; }
    bool leader = false;
};

// 20 top objects with 49 children each: 1,000 objects, 1,000 spinners.
std::unique_ptr<tam::Scene> thousandSpinners(bool withLeader) {
    tam::ComponentRegistry::instance().add<Spinner>().op("Turn", &Spinner::Turn);
    auto scene = std::make_unique<tam::Scene>("Spinners", 0);
    for (int top = 0; top < 20; ++top) {
        tam::SceneObject& group = scene->create("group" + std::to_string(top));
        group.addComponent<Spinner>().leader = withLeader && top == 0;
        for (int child = 0; child < 49; ++child) {
            group.createChild("spinner" + std::to_string(child)).addComponent<Spinner>();
        }
    }
    return scene;
}

// Runs frames of `engine` as the benchmark's iterations, after a warm-up, and reports the heap
// tam::testing::allocationCount() made per frame. `beforeFrame` runs ahead of each frame.
template <class BeforeFrame>
void measureFrames(benchmark::State& state, tam::Engine& engine, BeforeFrame beforeFrame) {
    for (int warm = 0; warm < 120; ++warm) {
        beforeFrame();
        engine.frame(1.0f / 60);
    }
    const long long before = tam::testing::allocationCount();
    for (auto _ : state) {
        beforeFrame();
        engine.frame(1.0f / 60);
    }
    const double allocated = static_cast<double>(tam::testing::allocationCount() - before);
    state.counters["allocations/frame"] =
        benchmark::Counter(allocated, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = 1000;
}

void BM_HeadlessFrameOfThousandObjects(benchmark::State& state) {
    tam::Log::setStderr(false);
    tam::Engine engine;
    engine.setScene(thousandSpinners(false));
    measureFrames(state, engine, [] {});
}

// The same scene with a camera while a finger drags across the screen and a delayed call falls
// due every frame: the touch step, the main camera, the point query and delayed calls in use.
void BM_HeadlessFrameWhileDragging(benchmark::State& state) {
    tam::Log::setStderr(false);
    tam::Engine engine;
    engine.setScene(thousandSpinners(true));
    engine.scene()->rootObject(0).addComponent<tam::Camera>();
    // What a drag handler does: the finger's world position and the collider under it.
    float dragged = 0;
    const tam::Subscription dragging = engine.touch().Drag.subscribe(
        [&dragged, &engine](tam::TouchService&, const tam::FingerEvent& e) {
            const tam::Vec3 world = tam::Camera::main()->screenToWorld(e.position);
            benchmark::DoNotOptimize(engine.physics().overlapPoint(world.xy()));
            dragged += e.delta.x;
        });
    engine.touch().press(0, {0, 300});
    int step = 0;
    measureFrames(state, engine, [&] {
        ++step;
        engine.touch().moveTo(0, {static_cast<float>(step % 1000), 300});
    });
    benchmark::DoNotOptimize(dragged);
}

BENCHMARK(BM_HeadlessFrameOfThousandObjects)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessFrameWhileDragging)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
