/*
 * Checks the two effects that change how visible a picture is: a gradual alpha fade and a timed
 * blink. The fade is tried first as a static step on a bare sprite, then as a component stepping
 * once a frame. The blink is driven by hand: the fixture advances the clock by a chosen time, runs
 * a single frame, and counts EnabledChanged events.
 */
#include <gtest/gtest.h>

#include "engine/media/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/GameScene.h"
#include "game/effects/AlphaChanger.h"
#include "game/effects/Flicker.h"

namespace tam {
namespace {

using testing::GameScene;

TEST(AlphaChanger, StepsTowardsTheEndAndStopsPastIt) {
    Sprite sprite;
    sprite.color.a = 0.005f;
    AlphaChanger::ChangeAlpha(sprite, 0);
    EXPECT_EQ(sprite.color.a, 0.005f);
    // The limit is tested before the step, so alpha may end up to one step past it: 0.005 - 0.01
    // gives -0.005, and the next call finds it below zero and leaves it.
    AlphaChanger::ChangeAlpha(sprite, -0.01f);
    EXPECT_NEAR(sprite.color.a, -0.005f, 1e-7);
    AlphaChanger::ChangeAlpha(sprite, -0.01f);
    EXPECT_NEAR(sprite.color.a, -0.005f, 1e-7);
    AlphaChanger::ChangeAlpha(sprite);
    EXPECT_NEAR(sprite.color.a, 0.005f, 1e-7) << "the default step fades in";
}

TEST(AlphaChanger, FadesItsTargetEveryFrameWhileActiveAndEnabled) {
    GameScene game;
    SceneObject& slot = game.create("bulb_c");
    UiImage& image = slot.addComponent<UiImage>();
    AlphaChanger& fade = slot.addComponent<AlphaChanger>();
    game.start();  // one frame
    EXPECT_NEAR(image.color.a, 0.99f, 1e-6) << "no sprite: the image is the target";

    // Active and the component's enabled state are separate switches, and either one alone must
    // hold the fade at 0.99.
    fade.Active = false;
    game.frame(5);
    EXPECT_NEAR(image.color.a, 0.99f, 1e-6);
    fade.Active = true;
    fade.setEnabled(false);
    game.frame(5);
    EXPECT_NEAR(image.color.a, 0.99f, 1e-6);
    fade.setEnabled(true);
    // At 0.01 a frame about 100 frames suffice; the other 100 show that it stays within one step
    // below zero.
    game.frame(200);
    EXPECT_LE(image.color.a, 0);
    EXPECT_GT(image.color.a, -0.01f);
}

class FlickerTest : public ::testing::Test {
  protected:
    FlickerTest()
        : game(0, false),
          hint(game.create("tap_hint")),
          sprite(hint.addComponent<Sprite>()),
          flicker(hint.addComponent<Flicker>()) {
        subscriptions_.push_back(
            flicker.EnabledChanged.subscribe([this](Flicker&, const EmptyArgs&) { ++changes; }));
    }
    // Moves the clock, then runs one frame.
    void after(double seconds) {
        game.clock.advance(seconds);
        game.frame();
    }
    // The references below are initialised from this scene and from `hint`, so this declaration
    // order must be kept.
    GameScene game;
    SceneObject& hint;
    Sprite& sprite;
    Flicker& flicker;
    int changes = 0;
    std::vector<Subscription> subscriptions_;  // last, so that they go first
};

TEST_F(FlickerTest, BlinksByItsPhaseLengths) {
    game.start();
    flicker.SetEnabled(true);
    // One frame after half a second finds the sprite hidden. It is still hidden 0.05 s later and
    // shown again 0.11 s after that first check, so the hidden phase is the short one.
    after(0.5);
    EXPECT_FALSE(sprite.enabled());
    after(0.05);
    EXPECT_FALSE(sprite.enabled());
    after(0.06);
    EXPECT_TRUE(sprite.enabled());
    flicker.isEnabled = false;
    after(0.5);
    EXPECT_TRUE(sprite.enabled()) << "stopped blinking, shown";
    EXPECT_EQ(changes, 1) << "writing the flag directly raises nothing";
}

TEST_F(FlickerTest, StopsByItselfAndASecondEnableRestartsTheCountdown) {
    flicker.AutoDisableTimeLength = 3;
    // A long visible phase keeps blinking out of this test, so only the countdown can change
    // anything.
    flicker.OnSeconds = 100;
    game.start();
    flicker.SetEnabled(true);
    after(2);
    flicker.SetEnabled(true);
    EXPECT_EQ(changes, 2);
    // Four seconds after the first enable but two after the second: a countdown that had not
    // restarted would have ended at 3 s. The next 1.5 s make 3.5 s since the second enable, and it
    // stops, raising the third event.
    after(2);
    EXPECT_TRUE(flicker.Enabled());
    after(1.5);
    EXPECT_FALSE(flicker.Enabled());
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(sprite.enabled());
    after(5);
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace tam
