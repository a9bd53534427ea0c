/*
 * Plays taps on the button and checks the picture swap and the BatteryReversed announcement. The
 * fixture subscribes a counter and starts the scene; tests press, may let frames pass, release,
 * and then read the picture or the count. Only a quick release on the button itself counts as a
 * tap.
 */
#include "game/components/RotateButton.h"

#include <gtest/gtest.h>

#include "engine/media/Sprite.h"
#include "game/GameScene.h"

namespace tam {
namespace {

using testing::GameScene;

// The button at (0,0) swaps the battery's picture between "battery" and "battery_rev"; the
// reversals it announces are counted.
class RotateButtonTest : public ::testing::Test {
  protected:
    RotateButtonTest()
        : target(game.create("battery", {3, 3, 0}).addComponent<Sprite>()),
          button(game.touchable("rotate", {0, 0, 0}).addComponent<RotateButton>()) {
        target.image = "battery";
        button.destObj = &target.object();
        button.destImage = "battery_rev";
        reversing = button.BatteryReversed.subscribe(
            [this](RotateButton&, const EmptyArgs&) { ++reversals; });
        game.start();
    }
    // Press and release come with no frame between them, so the hold time is zero; the frame
    // afterwards completes the tap.
    void tap(Vec3 at = {0, 0, 0}) {
        game.press(at);
        game.release(at);
        game.frame();
    }

    GameScene game;
    Sprite& target;
    RotateButton& button;
    int reversals = 0;
    // Declared last and so destroyed first, while the counter, the button and the scene still
    // exist.
    Subscription reversing;
};

TEST_F(RotateButtonTest, ShortTapSwapsThePictureAndReversesTheBattery) {
    tap();
    EXPECT_EQ(target.image, "battery_rev");
    EXPECT_EQ(reversals, 1);
    EXPECT_TRUE(GameScene::logged("RotateButton OnFingerDown "));
    EXPECT_TRUE(GameScene::logged("RotateButton sprite = battery"));
    tap();
    EXPECT_EQ(target.image, "battery");
    EXPECT_EQ(reversals, 2);
}

TEST_F(RotateButtonTest, LongPressOnlyLogs) {
    game.press({0, 0, 0});
    game.frame(12);  // 0.2 s and more
    game.release({0, 0, 0});
    game.frame();
    EXPECT_EQ(target.image, "battery");
    EXPECT_EQ(reversals, 0);
    bool loggedUp = false;
    for (const LogLine& line : Log::recent()) {
        // The line ends in a measured time, so only its start is compared.
        loggedUp |= line.text.starts_with("RotateButton OnFingerUp trDown.TotalSeconds = ");
    }
    EXPECT_TRUE(loggedUp);
}

TEST_F(RotateButtonTest, ReleaseOutsideTheButtonDoesNothing) {
    game.press({0, 0, 0});
    game.release({4, -4, 0});
    game.frame();
    EXPECT_EQ(reversals, 0);
}

// Half a second is beyond a tap, as 12 frames already are in the long press test. The reversal
// counted here can only come from finger 1's release, which sets the time back just before finger
// 0 lets go.
TEST_F(RotateButtonTest, AnyFingerUpRestartsTheTimer) {
    game.press({0, 0, 0}, 0);
    game.frame(30);  // held half a second…
    game.press({4, -4, 0}, 1);
    game.release({4, -4, 0}, 1);  // …but another finger's release restarts the count
    game.release({0, 0, 0}, 0);
    game.frame();
    EXPECT_EQ(reversals, 1);
}

}  // namespace
}  // namespace tam
