// The two hot paths of dragging and the circuit rules, headless:
// - one drag step of a piece paired with 20 slots (manager step plus slot manager step);
// - the closure test of every loop of a 40-component level, for each kind of level.
// Both must stay under 5 µs median and allocate nothing per call; the allocation counter is
// reported per iteration.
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
#include "engine/media/Sprite.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/session/Engine.h"
#include "game/circuit/GameManager.h"
#include "game/common/CameraHelper.h"
#include "game/components/Switch.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "support/AllocationCounter.h"

namespace {

using namespace tam;

void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(tam::testing::allocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// A board whose battery is paired with 20 slots around it, out of reach (every slot is
// measured) or with the last one under the piece (every slot measured, one marker lit).
class DragBoard {
  public:
    explicit DragBoard(bool lastSlotInReach) {
        Log::setStderr(false);
        Clock::setCurrent(&clock_);
        auto scene = std::make_unique<Scene>("Scene1", 1);
        SceneObject& camera = scene->create("Main Camera");
        camera.setTag("MainCamera");
        camera.node().localPosition = {0, 0, -10};
        camera.addComponent<Camera>();
        camera.addComponent<CameraHelper>();
        SceneObject& infrastructure = scene->create("4 - Infrastructure");
        drag_ = &infrastructure.addComponent<DragDropManager>();
        slots_ = &infrastructure.addComponent<HighlightManager>();
        slots_->highlightChild = "marker";
        slots_->hideHightlight = false;
        slots_->initScale = 0.5f;
        SceneObject& battery = infrastructure.createChild("battery");
        battery.addComponent<BoxCollider2D>();
        battery.addComponent<Puzzle>();
        drag_->AddDragable(battery);
        for (int i = 0; i < 20; ++i) {
            SceneObject& slot = infrastructure.createChild("battery_c" + std::to_string(i));
            const bool underPiece = lastSlotInReach && i == 19;
            slot.node().localPosition =
                underPiece ? Vec3{} : Vec3{-5.0f + 0.5f * static_cast<float>(i), 4, 0};
            slot.addComponent<Highlight>();
            slot.createChild("marker").addComponent<Sprite>();
        }
        engine_.setScene(std::move(scene));
        slots_->SetDragDropManager(*drag_);
        slots_->AddPuzzleToHighlight("battery", "battery_c");
        engine_.frame(1 / 60.f);
        engine_.touch().press(0, Camera::main()->worldToScreen({0, 0, 0}));
        engine_.frame(1 / 60.f);
    }
    ~DragBoard() { Clock::setCurrent(nullptr); }

    // One pixel to the right or back, so the piece stays where it is.
    void step(float pixels) { drag_->OnDrag({0, {}, {pixels, 0}}); }

  private:
    ManualClock clock_;
    Engine engine_;
    DragDropManager* drag_ = nullptr;
    HighlightManager* slots_ = nullptr;
};

void BM_DragStepWith20Slots(benchmark::State& state) {
    DragBoard board(state.range(0) != 0);
    float pixels = 1;
    const long long before = tam::testing::allocationCount();
    for (auto _ : state) {
        board.step(pixels);
        pixels = -pixels;
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_DragStepWith20Slots)
    ->ArgName("lastSlotInReach")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// A level of 40 components, each in a slot of its own (the level-4 resistor left out, so the
// alternatives rule runs), the switches on: every loop closes, so every test scans it whole.
class FortyComponentLevel {
  public:
    explicit FortyComponentLevel(int level) : scene_("Scene" + std::to_string(level), level) {
        controller_ = &scene_.create("4 - Infrastructure").addComponent<GameManager>();
        std::vector<std::string> names = namedParts(level);
        for (int i = static_cast<int>(names.size()); i < 40; ++i) {
            names.push_back("wire" + std::to_string(i));
        }
        HighlightList slots;
        for (const std::string& name : names) {
            ElectronicPuzzle& part = add(name);
            Highlight& slot =
                scene_.create(slotName(level, name, slots.size())).addComponent<Highlight>();
            slots.emplace_back(&slot);
            if (!(level == 4 && name == "resistor")) {
                part.SnappedTo = &slot;
                slot.SnappedPuzzle = &part;
            }
        }
        controller_->InitLoopElements(slots);
    }

    int loops() const {
        return controller_->LevelNumber() == 8   ? 4
               : controller_->LevelNumber() == 5 ? 3
               : controller_->LevelNumber() == 7 ? 2
                                                 : 1;
    }
    const GameManager& controller() const { return *controller_; }

  private:
    static std::vector<std::string> namedParts(int level) {
        switch (level) {
            case 4:
                return {"battery", "bulb", "switch", "wire", "resistor"};
            case 5:
                return {"battery", "502", "504", "bulb", "bulb",
                        "503",     "505", "503", "505",  "bulb"};
            case 7:
                return {"battery",       "7-6",    "7-1", "bulb_horiz_down",
                        "bulb_horiz_up", "resist", "wire"};
            case 8:
                return {"battery",    "buzzer", "switch1", "switch2",
                        "bulb_horiz", "8-7",    "8-4",     "8-1"};
            default:
                return {"battery", "bulb"};
        }
    }
    // Levels 5 and 7 go by slot names: the first parts take the slots their loops list.
    static std::string slotName(int level, const std::string& part, std::size_t index) {
        static const std::vector<std::string> level5{"battery_c", "502_c",  "504_c",  "bulb_c1",
                                                     "bulb_c2",   "503_c1", "505_c1", "503_c",
                                                     "505_c",     "bulb_c"};
        static const std::vector<std::string> level7{
            "battery_c",       "7-6_c",     "7-1_c",    "bulb_horiz_down_c",
            "bulb_horiz_up_c", "resist_c1", "resist_c2"};
        if (level == 5 && index < level5.size()) {
            return level5[index];
        }
        if (level == 7 && index < level7.size()) {
            return level7[index];
        }
        return part + "_c";
    }
    ElectronicPuzzle& add(const std::string& name) {
        SceneObject& object = scene_.create(name);
        if (name.starts_with("switch")) {
            Switch& sw = object.addComponent<Switch>();
            sw.On = true;
            controller_->Elements->emplace_back(&sw);
            return sw;
        }
        ElectronicPuzzle& part = object.addComponent<ElectronicPuzzle>();
        controller_->Elements->emplace_back(&part);
        return part;
    }

    Scene scene_;
    GameManager* controller_ = nullptr;
};

void BM_EveryLoopClosedTest(benchmark::State& state) {
    FortyComponentLevel level(static_cast<int>(state.range(0)));
    const GameManager& controller = level.controller();
    const int loops = level.loops();
    for (int i = 0; i < loops; ++i) {
        if (!controller.IsLoopClosed(i)) {
            state.SkipWithError("the level was built to close every loop");
            return;
        }
    }
    const long long before = tam::testing::allocationCount();
    for (auto _ : state) {
        for (int i = 0; i < loops; ++i) {
            benchmark::DoNotOptimize(controller.IsLoopClosed(i));
        }
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_EveryLoopClosedTest)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(4)
    ->Arg(5)
    ->Arg(7)
    ->Arg(8)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
