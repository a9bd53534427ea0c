/*
 * Checks a switch that is toggled by a short tap on its lever and dragged by its body. The tests
 * press and release through the scene at points on either part, with the clock advanced by hand in
 * between, and then look at the On flag, the lever's angle, the position and the number of change
 * events. A tap that toggles also starts a turn of the lever, which takes several frames and
 * blocks further taps until it is over.
 */
#include "game/components/Switch.h"

#include <gtest/gtest.h>

#include "game/GameScene.h"
#include "game/common/Rotator.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "support/CaseName.h"

namespace tam {
namespace {

using testing::GameScene;

// A switch at the origin whose lever lies to the right of its body, nearer the camera.
class SwitchTest : public ::testing::Test {
  protected:
    // Lies on the body well to the left of the lever, so that a touch here reaches the switch
    // itself.
    static constexpr Vec3 kBody{-0.5f, 0, 0};
    static constexpr Vec3 kLever{0.8f, 0, 0};

    SwitchTest()
        : game(1, false),
          drag(game.create("4 - Infrastructure").addComponent<DragDropManager>()),
          sw(game.touchable("switch", {0, 0, 0}, nullptr, 2).addComponent<Switch>()),
          lever(game.touchable("palka_k", {0.8f, 0, -0.5f}, &sw.object(), 0.4f)),
          rotator(lever.addComponent<Rotator>()) {
        // Makes the body draggable through the manager; the drag test relies on it to tell a lever
        // that holds the switch still from a switch that cannot move at all.
        drag.AddDragable(sw.object());
        // The handler captures this and counts into a member, so the subscription has to end
        // before the fixture does.
        subscriptions_.push_back(
            sw.OnSwitchChanged.subscribe([this](Switch&, const EmptyArgs&) { ++changes; }));
    }

    // Down on the lever, `seconds` on the clock, then up at `upAt`.
    void hold(double seconds, Vec3 upAt = kLever) {
        game.press(kLever);
        game.clock.advance(seconds);
        game.release(upAt);
    }

    GameScene game;
    DragDropManager& drag;
    Switch& sw;
    SceneObject& lever;
    Rotator& rotator;
    int changes = 0;
    std::vector<Subscription> subscriptions_;  // last, so that they go first
};

// The limit of 0.2 seconds is itself too long: 0.199 toggles, 0.2 does not.
struct PressCase {
    double seconds;
    bool toggles;
};

class SwitchPressTest : public SwitchTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SwitchPressTest, OnlyAPressShorterThanATapToggles) {
    game.start();
    hold(GetParam().seconds);
    EXPECT_EQ(sw.On, GetParam().toggles);
    EXPECT_EQ(changes, 1) << "the press is announced either way";
    EXPECT_TRUE(GameScene::logged("Switch OnFingerDown "));
}

INSTANTIATE_TEST_SUITE_P(Durations, SwitchPressTest,
                         ::testing::Values(PressCase{0, true}, PressCase{0.1, true},
                                           PressCase{0.199, true}, PressCase{0.2, false},
                                           PressCase{1.5, false}),
                         [](const auto& press) {
                             return "Held" + testing::nameFrom(press.param.seconds) + "s" +
                                    (press.param.toggles ? "Toggles" : "Stays");
                         });

TEST_F(SwitchTest, TheReleaseLineTellsTheHeldTime) {
    game.start();
    hold(0.125);
    EXPECT_TRUE(GameScene::logged("Switch OnFingerUp trDown.TotalSeconds = 0.125"));
}

TEST_F(SwitchTest, AReleaseOffTheLeverDoesNotToggle) {
    game.start();
    // The hold of 0.05 seconds is short enough for a tap, so only the place of the release can
    // keep the switch off. The event still comes once, as it belongs to the press.
    hold(0.05, {-3, 2, 0});
    EXPECT_FALSE(sw.On);
    EXPECT_EQ(changes, 1);
}

TEST_F(SwitchTest, ATapDuringTheLeverTurnIsIgnoredAndTheLeverSwingsBackAndForth) {
    game.start();
    const float start = lever.node().localRotation.z;
    hold(0.05);
    ASSERT_TRUE(sw.On);
    // Three frames leave the turn unfinished, so the next tap must be ignored. The ten frames
    // after it complete the turn of -100 degrees.
    game.frame(3);
    hold(0.05);
    EXPECT_TRUE(sw.On) << "the lever was still turning";
    game.frame(10);
    EXPECT_NEAR(lever.node().localRotation.z, start - 100, 1e-3);

    // With the lever at rest a tap counts again: it switches off and brings the lever back to its
    // starting angle within twelve frames.
    hold(0.05);
    EXPECT_FALSE(sw.On);
    game.frame(12);
    EXPECT_NEAR(lever.node().localRotation.z, start, 1e-3);
}

TEST_F(SwitchTest, TheLeverToggleNeverDragsWhileTheBodyDrags) {
    Vec3 before = sw.node().position();
    game.start();
    game.drag(kLever, kLever + Vec3{1, 1, 0});
    EXPECT_EQ(sw.node().position(), before);

    // The same gesture on the body moves the switch by the full distance, which shows that the
    // lever, not a missing drag setup, kept it in place before.
    game.drag(kBody, kBody + Vec3{1, 0, 0});
    EXPECT_NEAR(sw.node().position().x, before.x + 1, 1e-3);
}

// The game is not started: PluggedIn follows directly from the two fields, and of the four
// combinations only a slot together with On gives true.
TEST_F(SwitchTest, PluggedInNeedsASlotAndTheSwitchOn) {
    Highlight& slot = game.create("switch_c").addComponent<Highlight>();
    for (const bool snapped : {false, true}) {
        for (const bool on : {false, true}) {
            sw.SnappedTo = snapped ? &slot : nullptr;
            sw.On = on;
            EXPECT_EQ(sw.PluggedIn(), snapped && on) << snapped << on;
        }
    }
}

TEST_F(SwitchTest, ASwitchWithoutLeverIsReportedAndStillSwitchesWhenAsked) {
    SceneObject& bare = game.touchable("switch2", {4, 0, 0});
    auto& leverless = bare.addComponent<Switch>();
    game.start();
    EXPECT_TRUE(GameScene::loggedError("Switch switch2 has no lever child palka_k"));
    // There is no lever to tap, so the state is changed by a direct call, which has to work
    // without anything to turn.
    leverless.SwitchState();
    EXPECT_TRUE(leverless.On);
}

}  // namespace
}  // namespace tam
