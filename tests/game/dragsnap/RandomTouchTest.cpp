// Every level as the game ships it, under a few thousand random touches of up to three fingers:
// whatever the fingers did, once they are all lifted no piece is left hanging.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/files/SceneLoader.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"
#include "game/GameComponents.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/dragsnap/Puzzle.h"
#include "support/DropChecks.h"
#include "support/RandomTouches.h"

namespace tam {
namespace {

using testing::RandomTouches;

constexpr int kTouches = 4000;
constexpr float kNear = 1e-3f;
// A little longer than a piece takes to glide home.
constexpr int kSettleFrames = 20;

class RandomTouchTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        Clock::setCurrent(&clock);
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
        engine.resources().setAssetsDir(TAMBOREL_ASSETS_DIR);
        const std::string name = "Scene" + std::to_string(GetParam());
        SceneLoader loader(engine.resources());
        engine.setScene(loader.load(engine.resources().sceneFile(name), name, GetParam()));
        // These fingers are for the pieces: a tap on the pause button would hold every later
        // touch, so the level's controls (toolbar, display, forms) go; their own tests cover them.
        if (SceneObject* controls = engine.scene()->findPath("/4 - Infrastructure/ui")) {
            controls->setActive(false);
        }
        frame();
        slots = engine.scene()->findObjectOfType<HighlightManager>();
        ASSERT_NE(slots, nullptr);
        snapping = slots->OnObjectSnapped.subscribe(
            [this](HighlightManager&, const EventArgs<DragDropInfo>& e) {
                lastSnap[e.Value.puzzle] = e.Value.highlight;
                ++snaps;
            });
        for (Puzzle* piece : engine.scene()->findObjectsOfType<Puzzle>()) {
            restingZ[piece] = piece->node().position().z;
        }
    }
    void TearDown() override {
        Clock::setCurrent(nullptr);
        Log::setStderr(true);
    }
    void frame() {
        clock.advance(1.0 / 60);
        engine.frame(1 / 60.0f);
    }

    // The drop's own rules and the controller's corrections settle, and a piece sent home has
    // had the time to get there.
    void settle() {
        for (int i = 0; i < kSettleFrames; ++i) {
            frame();
        }
    }

    // Every piece sits in the slot it was last dropped on, or rests at home in the tray, at its
    // resting size and depth; no marker is lit.
    void expectNothingLeftHanging(int touch) const {
        for (const auto& [piece, z] : restingZ) {
            const std::string at = piece->object().path() + " after touch " + std::to_string(touch);
            const Vec3 position = piece->node().position();
            ASSERT_NEAR(position.z, z, kNear) << at << " is not at its resting depth";
            if (const Highlight* slot = piece->SnappedTo.get()) {
                const auto last = lastSnap.find(piece);
                ASSERT_TRUE(last != lastSnap.end() && last->second == slot)
                    << at << " sits in " << slot->object().path() << ", not where it was dropped";
                ASSERT_NEAR((position.xy() - slot->node().position().xy()).length(), 0, kNear)
                    << at;
            }
            ASSERT_EQ(testing::unfinishedDrop(*piece, *slots), "") << at;
            if (piece->SnappedTo) {
                continue;
            }
            const std::optional<Vec3> home = slots->HomeOf(piece->object());
            ASSERT_TRUE(home) << at << " has no home";
            ASSERT_NEAR((position - *home).length(), 0, kNear)
                << at << " lies at " << position.x << "," << position.y << ", not at home";
        }
        const Highlight* lit = testing::litSlot(*engine.scene(), *slots);
        ASSERT_EQ(lit, nullptr) << lit->object().path() << " is lit after touch " << touch;
    }

    ManualClock clock;
    Engine engine;
    HighlightManager* slots = nullptr;
    std::map<const Puzzle*, const Highlight*> lastSnap;
    std::map<const Puzzle*, float> restingZ;
    int snaps = 0;
    Subscription snapping;
};

TEST_P(RandomTouchTest, NoPieceIsLeftHangingWhateverTheFingersDo) {
    RandomTouches touches(20261223u + static_cast<std::uint32_t>(GetParam()), engine.screenSize());
    int lifts = 0;
    for (int i = 0; i < kTouches; ++i) {
        const RandomTouches::Touch touch = touches.next(RandomTouches::spotsIn(engine));
        RandomTouches::apply(engine, touch);
        frame();
        if (!touches.anyDown()) {
            settle();
            ++lifts;
            expectNothingLeftHanging(i);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
    for (const RandomTouches::Touch& up : touches.liftAll()) {
        RandomTouches::apply(engine, up);
    }
    settle();
    expectNothingLeftHanging(kTouches);
    EXPECT_GT(lifts, 50);
    // A piece let go out of every slot's reach goes home to the tray, far from the slots, so
    // few random drags end on a slot: one is enough to show the snaps were tried.
    EXPECT_GT(snaps, 0) << "the fingers did get pieces into slots";
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomTouchTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9),
                         [](const auto& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace tam
