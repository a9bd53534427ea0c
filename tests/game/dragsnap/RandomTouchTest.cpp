// Every level as the game ships it, under a few thousand random touches of up to three fingers:
// whatever the fingers did, once they are all lifted no piece is left hanging.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/files/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "engine/session/Engine.h"
#include "game/GameComponents.h"
#include "game/GameStatics.h"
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

class RandomTouchTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        Clock::setCurrent(&clock);
        GameComponents::registerAll();
        GameStatics::reset();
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
        GameStatics::reset();
        Clock::setCurrent(nullptr);
        Log::setStderr(true);
    }
    void frame() {
        clock.advance(1.0 / 60);
        engine.frame(1 / 60.0f);
    }

    // Every piece sits in the slot it was last dropped on, or rests at its resting size and
    // depth within the screen; no marker is lit.
    void expectNothingLeftHanging(int touch) const {
        const Camera& camera = *Camera::main();
        const Vec2 low = camera.viewportToWorld({0, 0}).xy();
        const Vec2 high = camera.viewportToWorld({1, 1}).xy();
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
            const Collider2D::Bounds extent = piece->object().getComponent<Collider2D>()->bounds();
            ASSERT_TRUE(extent.min.x >= low.x - kNear && extent.max.x <= high.x + kNear &&
                        extent.min.y >= low.y - kNear && extent.max.y <= high.y + kNear)
                << at << " lies off the screen at " << position.x << "," << position.y;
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
            frame();  // the drop's own rules and the controller's corrections settle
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
    frame();
    frame();
    expectNothingLeftHanging(kTouches);
    EXPECT_GT(lifts, 50);
    // Pieces let go at an edge rest clear of the controls, a little farther from the slots.
    EXPECT_GT(snaps, 3) << "the fingers did get pieces into slots";
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomTouchTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9),
                         [](const auto& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace tam
