#include "game/components/Battery.h"

#include <gtest/gtest.h>

#include "game/GameScene.h"
#include "game/dragsnap/Highlight.h"

namespace tam {
namespace {

using testing::GameScene;

// A battery at (0,0) with its arrow at (1,0), its label 0.5 to the right of the arrow, and the
// two marks; the advanced information on, as a level controller hands it over.
class BatteryTest : public ::testing::Test {
  protected:
    BatteryTest()
        : battery(game.create("battery").addComponent<Battery>()),
          arrow(game.create("voltage_arrow", {1, 0, 0}, &battery.object())),
          label(game.create("voltage_desc", {1.5f, 0, 0}, &battery.object())),
          slot(game.create("battery_c", {5, 5, 0}).addComponent<Highlight>()) {
        game.create("init_voltage_ph", {0, -1, 0}, &battery.object());
        game.create("snapped_voltage_ph", {0, 1, 0}, &battery.object());
        battery.ShowAdvInfo = true;
        game.start();
    }

    GameScene game;
    Battery& battery;
    SceneObject& arrow;
    SceneObject& label;
    Highlight& slot;
};

TEST_F(BatteryTest, MarksStandAtTheMarkOfTheSnapStateAndKeepTheirDistance) {
    EXPECT_FLOAT_EQ(battery.xPosDiff, 0.5f);
    EXPECT_EQ(arrow.node().position(), (Vec3{0, -1, 0}));
    battery.SnappedTo = &slot;
    game.frame();
    EXPECT_EQ(arrow.node().position(), (Vec3{0, 1, 0}));
    EXPECT_EQ(label.node().position(), (Vec3{0.5f, 1, 0}));
    battery.SnappedTo = nullptr;
    game.frame();
    EXPECT_EQ(arrow.node().position(), (Vec3{0, -1, 0}));
    EXPECT_EQ(label.node().position(), (Vec3{0.5f, -1, 0}));
}

TEST_F(BatteryTest, MarksFollowTheAdvancedInformationAlone) {
    game.frame();
    EXPECT_TRUE(arrow.activeSelf());  // loose and in no closed loop, yet shown
    EXPECT_TRUE(label.activeSelf());
    battery.ShowAdvInfo = false;
    game.frame();
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_FALSE(label.activeSelf());
}

// Each active-flag change makes the engine collect its component order again: a steady frame
// must change none, whether the marks are shown or hidden.
TEST_F(BatteryTest, ASteadyFrameChangesNoActiveFlag) {
    for (const bool shown : {true, false}) {
        battery.ShowAdvInfo = shown;
        game.frame();
        const std::uint64_t before = game.engine.scene()->layoutVersion();
        game.frame(10);
        EXPECT_EQ(game.engine.scene()->layoutVersion(), before) << "shown " << shown;
        EXPECT_EQ(arrow.activeSelf(), shown);
    }
}

TEST(BatteryWithoutMarksTest, SaysSoAndOtherwiseWorks) {
    GameScene game;
    Battery& battery = game.create("battery").addComponent<Battery>();
    game.start();
    game.frame(2);
    EXPECT_TRUE(GameScene::loggedError("Battery /battery lacks one of"));
    EXPECT_FALSE(battery.PluggedIn());
}

}  // namespace
}  // namespace tam
