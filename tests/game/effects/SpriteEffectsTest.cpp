/*
 * Checks four sprite effects: scaling, stepping through pictures, scrolling a texture and
 * spinning. Scaling, scrolling and spinning advance by themselves, so their tests count frames at
 * 60 a second, with start() as the first one. The picture switcher moves only when ShowNext() is
 * called and reports through an event once its list is used up.
 */
#include <gtest/gtest.h>

#include "engine/media/Sprite.h"
#include "game/GameScene.h"
#include "game/effects/AnimateUV.h"
#include "game/effects/Rotate.h"
#include "game/effects/Scaler.h"
#include "game/effects/SpriteSwitcher.h"

namespace tam {
namespace {

using testing::GameScene;

TEST(Scaler, GrowsShrinksOrPulsesXAndYAndLeavesZAlone) {
    struct Case {
        const char* what;
        Scaler::ScaleType type;
        Vec3 start;
        int frames;
        Vec3 expected;
        // The step is 0.005 a frame. Turning one frame late adds a step up and drops a step down,
        // 0.01 in all, which is why the 40-frame case allows 0.011.
        float tolerance = 1e-4f;  // a pulse may turn a frame late as the steps add up
    };
    // Limits are tested before a step, so the last step may pass them: 0.998 grows to 1.003 and
    // stops, and 0.012 shrinks through 0.007 and 0.002 to -0.003. An x of 1.2 is already past the
    // limit and stays.
    const Case cases[] = {
        {"up grows once past the limit, then stays",
         Scaler::ScaleType::Up,
         {0.998f, 0.998f, 2},
         10,
         {1.003f, 1.003f, 2}},
        {"up tests x and y each on its own",
         Scaler::ScaleType::Up,
         {1.2f, 0.99f, 1},
         10,
         {1.2f, 1.0f, 1}},
        {"down stops at zero", Scaler::ScaleType::Down, {0.012f, 0.5f, 1}, 3, {-0.003f, 0.485f, 1}},
        {"a pulse grows for 20 frames",
         Scaler::ScaleType::FlipFlop,
         {1, 1, 3},
         20,
         {1.1f, 1.1f, 3}},
        {"and is back after 40", Scaler::ScaleType::FlipFlop, {1, 1, 3}, 40, {1, 1, 3}, 0.011f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene game;
        SceneObject& hint = game.create("tapme");
        hint.node().localScale = c.start;
        hint.addComponent<Scaler>().scaleType = c.type;
        game.start();  // one frame
        // start() has already run one of the frames, so one fewer is left.
        game.frame(c.frames - 1);
        const Vec3 s = hint.node().localScale;
        EXPECT_NEAR(s.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(s.y, c.expected.y, c.tolerance);
        EXPECT_EQ(s.z, c.expected.z);
    }
}

TEST(Scaler, APulseRepeatsWithoutDrifting) {
    GameScene game;
    SceneObject& hint = game.create("tapme");
    Scaler& scaler = hint.addComponent<Scaler>();
    game.start();
    // The starting values lie outside the pulse's range, so the first sample replaces both.
    float highest = 0;
    float lowest = 2;
    // A pulse takes 40 frames, so this covers about ten. An error that grew with each pulse would
    // leave the one-step tolerance of 0.006.
    for (int i = 0; i < 400; ++i) {
        game.frame();
        highest = std::max(highest, hint.node().localScale.x);
        lowest = std::min(lowest, hint.node().localScale.x);
    }
    EXPECT_NEAR(highest, 1.1f, 0.006f);
    EXPECT_NEAR(lowest, 1.0f, 0.006f);
    EXPECT_GE(scaler.currentChange(), -0.006f);
}

TEST(SpriteSwitcher, ShowsTheNextPicturesThenRaisesAllShownOnEveryFurtherCall) {
    GameScene game;
    SceneObject& stone = game.create("stone");
    Sprite& sprite = stone.addComponent<Sprite>();
    sprite.image = "stone";
    SpriteSwitcher& switcher = stone.addComponent<SpriteSwitcher>();
    // The first entry is the picture already on show, so the first ShowNext() goes to
    // "stone_cracked".
    switcher.Sprites = {"stone", "stone_cracked", "stone_broken"};
    int allShown = 0;
    const Subscription counting =
        switcher.AllSpritesShown.subscribe([&](SpriteSwitcher&, const EmptyArgs&) { ++allShown; });
    game.start();
    // The second call reaches the last picture without raising the event. The third and fourth
    // keep that picture and raise it once each.
    const char* expected[] = {"stone_cracked", "stone_broken", "stone_broken", "stone_broken"};
    const int raised[] = {0, 0, 1, 2};
    for (int call = 0; call < 4; ++call) {
        switcher.ShowNext();
        EXPECT_EQ(sprite.image, expected[call]) << "call " << call + 1;
        EXPECT_EQ(allShown, raised[call]) << "call " << call + 1;
    }
    // The index goes on counting past the end of the three pictures, one for each call.
    EXPECT_EQ(switcher.CurrentIndex, 4);
}

TEST(SpriteSwitcher, WithoutPicturesItOnlyRaisesTheEvent) {
    GameScene game;
    SpriteSwitcher& switcher = game.create("empty").addComponent<SpriteSwitcher>();
    int allShown = 0;
    const Subscription counting =
        switcher.AllSpritesShown.subscribe([&](SpriteSwitcher&, const EmptyArgs&) { ++allShown; });
    game.start();
    switcher.ShowNext();
    EXPECT_EQ(allShown, 1);
}

TEST(AnimateUV, ScrollsThePictureUpByGameTime) {
    GameScene game;
    SceneObject& water = game.create("water");
    Sprite& sprite = water.addComponent<Sprite>();
    AnimateUV& scroll = water.addComponent<AnimateUV>();
    scroll.scrollSpeed = 0.25f;
    game.start();
    // Together with start() this makes 120 frames, or 2 s, so the offset is about 0.25 * 2 = 0.5.
    game.frame(119);
    const float t = static_cast<float>(game.engine.time().time);
    EXPECT_NEAR(t, 2.0f, 1e-3);
    EXPECT_EQ(scroll.myVector.x, 0);
    EXPECT_NEAR(scroll.myVector.y, 0.25f * t, 1e-5);
    EXPECT_EQ(sprite.textureOffset, scroll.myVector);
}

TEST(Rotate, SpinsAHundredDegreesASecondAboutTheVerticalAxisOverwritingOtherTurns) {
    GameScene game;
    SceneObject& coin = game.create("coin");
    coin.node().localRotation = {0, 0, 30};
    Rotate& rotate = coin.addComponent<Rotate>();
    game.start();
    game.frame(59);  // one second in all
    EXPECT_NEAR(coin.node().rotation().y, 100, 1e-2);
    EXPECT_EQ(coin.node().rotation().z, 30) << "its start angles are kept";
    // A turn written from outside lasts only until the next frame, which writes back the
    // component's own angles, with z still at the 30 it had at the start.
    coin.node().localRotation.z = 80;
    game.frame();
    EXPECT_EQ(coin.node().rotation().z, 30);
    // 361 frames make about 601.7 degrees, which must be kept as about 241.7.
    game.frame(300);
    EXPECT_GE(rotate.angle.y, 0);
    EXPECT_LT(rotate.angle.y, 360) << "within one turn";
}

}  // namespace
}  // namespace tam
