/*
 * Loads a level 3 scene file through SceneLoader, hands the scene to an Engine and plays it with
 * simulated touches on a manual clock. The drags run through the same press, move and release
 * input as a finger, so loading, snapping, the loop rules, the current display and the ads request
 * are checked in one pass. Time moves only through frames(), which the drags use as well.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/files/SceneLoader.h"
#include "engine/files/StateDump.h"
#include "engine/media/Text3D.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/session/Engine.h"
#include "game/GameComponents.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/GameManager.h"
#include "game/components/Bulb.h"
#include "game/services/AdsController.h"

namespace tam {
namespace {

// A small level 3 written as a scene file: every component and field the controller's part of
// the game uses loads by its name, and the level plays with the finger.
class LevelFromFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clearRecent();
        Clock::setCurrent(&clock);
        ComponentRegistry::instance().registerOnce(&GameComponents::registerAll);
    }
    void TearDown() override {
        // The clock is a member of this fixture, so the global pointer to it has to go before the
        // fixture does.
        Clock::setCurrent(nullptr);
        Log::setStderr(true);
    }
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The clock and the frame step move by the same 1/60 s, so code that reads the clock
            // and code that uses the step agree.
            clock.advance(1.0 / 60);
            engine.frame(1 / 60.0f);
        }
    }
    // Needs a scene with a main camera, since the world points are turned into screen points
    // through it.
    void drag(Vec3 from, Vec3 to) {
        const Camera& camera = *Camera::main();
        engine.touch().press(0, camera.worldToScreen(from));
        frames();
        // Five moves with a frame after each: from x = -5 to x = 3 the finger passes -3.4, -1.8,
        // -0.2 and 1.4 and ends on 3.
        for (int i = 1; i <= 5; ++i) {
            engine.touch().moveTo(
                0, camera.worldToScreen(from + (to - from) * (static_cast<float>(i) / 5)));
            frames();
        }
        engine.touch().release(0, camera.worldToScreen(to));
        frames(10);
    }

    ManualClock clock;
    Engine engine;
};

TEST_F(LevelFromFileTest, LoadsWithoutFaultsAndLightsTheBulbWhenBothPiecesAreIn) {
    SceneLoader loader(engine.resources());
    auto scene =
        loader.load(std::string(TAMBOREL_TEST_DATA_DIR) + "/circuit/Scene3.json", "Scene3", 3);
    EXPECT_EQ(loader.errorCount(), 0);
    engine.setScene(std::move(scene));
    frames();
    EXPECT_EQ(CurrentLoopsManager::Instance->NumberOfLoops(), 1);
    EXPECT_EQ(engine.scene()->findPath("/level_cien/loop_volt_desc0")->getComponent<Text3D>()->text,
              "V = V1+V2");

    drag({-5, 2, 0}, {3, 2, 0});
    drag({-5, 0, 0}, {3, 0, 0});
    const GameManager& controller = *GameManager::Instance;
    EXPECT_EQ(controller.closedLoopsCount, 1);
    EXPECT_TRUE(CurrentLoopsManager::Instance->IsLoopShown(0));
    const Bulb& bulb = *engine.scene()->findPath("/4 - Infrastructure/bulb")->getComponent<Bulb>();
    EXPECT_FLOAT_EQ(bulb.lamp->node().localScale.x, 0.75f);

    const auto dump = StateDump::build(engine);
    ASSERT_TRUE(dump.contains("ads"));
    // Fatal on purpose: the next line indexes the first request.
    ASSERT_EQ(dump["ads"]["requests"].size(),
              1u);  // the interstitial asked for on the first closing
    EXPECT_EQ(dump["ads"]["requests"][0]["tagForChildDirectedTreatment"], true);
}

}  // namespace
}  // namespace tam
