// The level controller's frame update in a level-8-sized scene, headless: 4 loops, 12
// components, 30 current markers over the 4 overlays. Every loop closed (all overlays shown,
// markers thinned) and every loop open. The median must stay under 20 µs, and nothing may be
// allocated per frame: level 8's loops are lists of components made once at level start, so
// the allocation counter reported per iteration must read 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Scene.h"
#include "engine/media/SoundSource.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text3D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"
#include "game/GameComponents.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/Electron.h"
#include "game/circuit/GameManager.h"
#include "game/common/CameraHelper.h"
#include "game/common/Rotator.h"
#include "game/components/Bulb.h"
#include "game/components/Buzzer.h"
#include "game/components/Switch.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/services/AdsController.h"
#include "game/services/AudioService.h"
#include "platform/paths/PathService.h"
#include "support/AllocationCounter.h"

namespace {

using namespace tam;

// The 30 markers do not divide evenly over the 4 overlays: addOverlays gives the first two 8 each
// and the other two 7.
constexpr int kLoops = 4;
constexpr int kMarkers = 30;

// Level 8 as its scene lays it out: the eight parts its loops name and four more wire pieces,
// each in a slot of its own; the overlays and their markers below the path service.
class LevelEight {
  public:
    // Builds the whole scene, hands it to the engine, then links parts to slots if asked and runs
    // a few frames. The flag is read only for the linking, so the open and the closed scene hold
    // the same objects.
    explicit LevelEight(bool loopsClosed) {
        Log::setStderr(false);
        // The current clock is a raw pointer to a member of this fixture, so the destructor has to
        // clear it.
        Clock::setCurrent(&clock_);
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        auto scene = std::make_unique<Scene>("Scene8", 8);
        SceneObject& camera = scene->create("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<Camera>();
        camera.addComponent<CameraHelper>();
        SceneObject& infrastructure = scene->create("4 - Infrastructure");
        infrastructure.addComponent<DragDropManager>();
        auto& slots = infrastructure.addComponent<HighlightManager>();
        // Must match the name of the child that addSlot gives every slot.
        slots.highlightChild = "marker";
        slots.hideHightlight = false;
        addOverlays(*scene);
        scene->create("display").addComponent<CurrentLoopsManager>();
        scene->create("ads").addComponent<AdsController>();
        SceneObject& audio = scene->create("audio");
        audio.addComponent<AudioService>();
        audio.addComponent<SoundSource>();
        scene->create("level_cien").createChild("loop_volt_desc0").addComponent<Text3D>();
        scene->create("voltage_arrow_level");
        scene->create("voltage_desc1");
        // A part and its slot share a height, at x -5 and 5; twelve steps of 0.7 run from 4 down
        // to -3.7.
        float y = 4;
        for (const char* name : {"battery", "buzzer", "switch1", "switch2", "bulb_horiz", "8-7",
                                 "8-4", "8-1", "8-2", "8-3", "8-5", "8-6"}) {
            // Both lists grow together, so the same index names a part and its own slot; the
            // snapping below relies on this.
            parts_.push_back(&addPart(infrastructure, name, y));
            slots_.push_back(&addSlot(infrastructure, std::string(name) + "_c", y));
            y -= 0.7f;
        }
        controller_ = &scene->create("GameManager").addComponent<GameManager>();
        // The scene changes owner here but its objects stay where they are, so the pointers
        // gathered above remain valid.
        engine_.setScene(std::move(scene));
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (loopsClosed) {
                // The link is written straight into both ends, with no drag played; setting only
                // one end would leave part and slot disagreeing.
                parts_[i]->SnappedTo = slots_[i];
                slots_[i]->SnappedPuzzle = parts_[i];
            }
        }
        // A few frames settle the overlays, the thinning and the one interstitial request.
        for (int i = 0; i < 3; ++i) {
            engine_.frame(1 / 60.f);
        }
    }
    // Runs before the members are destroyed, so the current clock never points at a dead object.
    ~LevelEight() { Clock::setCurrent(nullptr); }

    // Calls the controller alone rather than a whole engine frame, so the other components' own
    // updates and the drawing stay out of the measurement.
    void frameUpdate() { controller_->Update(); }
    int closedLoops() const { return controller_->closedLoopsCount; }

  private:
    static void addOverlays(Scene& scene) {
        SceneObject& paths = scene.create("paths");
        paths.addComponent<PathService>();
        SceneObject& wire = paths.createChild("wire");
        wire.addComponent<WaypointPath>().Closed = true;
        // Corners of a rectangle 12 wide and 8 high; the markers start along its bottom edge.
        for (Vec3 p : {Vec3{-6, -4, 0}, Vec3{6, -4, 0}, Vec3{6, 4, 0}, Vec3{-6, 4, 0}}) {
            wire.createChild("wp").node().setPosition(p);
        }
        for (int loop = 0; loop < kLoops; ++loop) {
            SceneObject& overlay = paths.createChild("loop_" + std::to_string(loop));
            overlay.setTag("current_loop");
            // The remainder goes to the first overlays one by one: 30 / 4 is 7 and 30 % 4 is 2, so
            // loops 0 and 1 get 8 and loops 2 and 3 get 7.
            const int markers = kMarkers / kLoops + (loop < kMarkers % kLoops ? 1 : 0);
            for (int m = 0; m < markers; ++m) {
                SceneObject& marker = overlay.createChild("electron");
                // With at most 8 markers the last one starts at -6 + 1.5 * 7 = 4.5, still short of
                // the corner at 6.
                marker.node().setPosition({-6.0f + 1.5f * static_cast<float>(m), -4, 0});
                marker.addComponent<Sprite>();
                // Names the path object created above; the two strings must stay equal.
                marker.addComponent<Electron>().PathName = "wire";
            }
        }
    }
    // Picks the component by the part's name; battery and the wire pieces fall through to the
    // plain ElectronicPuzzle. Child objects are made before the component that goes with them, so
    // they already exist when it is added.
    static ElectronicPuzzle& addPart(SceneObject& parent, const std::string& name, float y) {
        SceneObject& object = parent.createChild(name);
        object.node().setPosition({-5, y, 0});
        object.addComponent<Sprite>().image = name;
        object.addComponent<BoxCollider2D>();
        if (name == "buzzer") {
            object.createChild("sound");
            return object.addComponent<Buzzer>();
        }
        if (name == "bulb_horiz") {
            object.createChild("lamp").addComponent<Sprite>();
            return object.addComponent<Bulb>();
        }
        if (name.starts_with("switch")) {
            object.createChild("palka_k").addComponent<Rotator>();
            Switch& lever = object.addComponent<Switch>();
            // Both switches are on in either case, which leaves the snapping as the only
            // difference between the two runs.
            lever.On = true;
            return lever;
        }
        return object.addComponent<ElectronicPuzzle>();
    }
    static Highlight& addSlot(SceneObject& parent, const std::string& name, float y) {
        SceneObject& slot = parent.createChild(name);
        slot.node().setPosition({5, y, 0});
        slot.createChild("marker").addComponent<Sprite>();
        return slot.addComponent<Highlight>();
    }

    // Declared before the engine and therefore destroyed after it.
    ManualClock clock_;
    Engine engine_;
    GameManager* controller_ = nullptr;
    // Neither list owns anything: the objects belong to the scene held by the engine.
    std::vector<ElectronicPuzzle*> parts_;
    std::vector<Highlight*> slots_;
};

void BM_ControllerFrameUpdateLevel8(benchmark::State& state) {
    LevelEight level(state.range(0) != 0);
    // Read after the fixture is built, so the allocations of the set-up and of its settling frames
    // are not counted.
    const long long before = tam::testing::allocationCount();
    for (auto _ : state) {
        level.frameUpdate();
    }
    // The right side of the assignment is evaluated first, so the map entry made for this counter
    // is not counted itself. The division keeps fractions: 5 allocations in 1000 iterations show
    // as 0.005, not 0.
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(tam::testing::allocationCount() - before) /
                           static_cast<double>(state.iterations()));
    // Shows whether the scene really was in the state the argument asked for.
    state.counters["closed_loops"] = level.closedLoops();
}
// Ten repetitions give the median that the time target refers to; only the aggregates are printed.
BENCHMARK(BM_ControllerFrameUpdateLevel8)
    ->ArgName("loopsClosed")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
