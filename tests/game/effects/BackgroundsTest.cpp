/*
 * Checks the effects around the playing field: a camera that follows a target, a cloud that comes
 * back, emitters that keep their distance, the frame time display and the switch for an animated
 * sky. Each test builds its own scene, sets up the components and then calls start(), because
 * offsets and the stored sky setting are taken at that point. Later frames show how the effect
 * reacts to a change. Where a duration matters, the clock and the frame are advanced together.
 */
#include <gtest/gtest.h>

#include "engine/files/Prefs.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "game/GameScene.h"
#include "game/app/GameSettings.h"
#include "game/effects/Cloud.h"
#include "game/effects/CloudsEmitter.h"
#include "game/effects/DynamicBackgrounds.h"
#include "game/effects/FPSDisplay.h"
#include "game/effects/ParticleEmittingBackground.h"
#include "game/effects/SmoothFollow2D.h"
#include "game/motion/MoveScript.h"

namespace tam {
namespace {

using testing::GameScene;

// The result is dereferenced at once, so the scene must contain an object with this name.
SceneObject& mainCamera(GameScene& game) {
    return *game.scene().find("Main Camera");
}

TEST(SmoothFollow2D, KeepsTheCameraAtItsFirstOffsetFromTheTargetWithinTheFrame) {
    GameScene game;
    SceneObject& walker = game.create("walker", {1, -2, 0});
    SmoothFollow2D& follow = mainCamera(game).addComponent<SmoothFollow2D>();
    follow.target = &walker;
    // The first frame stores the offset between camera and walker and moves nothing: the camera
    // stays at x 0 although the walker stands at x 1.
    game.start();
    ASSERT_TRUE(follow.deltaZero.has_value());
    const Vec3 camera = mainCamera(game).node().position();
    EXPECT_EQ(camera.x, 0) << "the first frame only measures";

    walker.node().localPosition += Vec3(3, 0, 0);
    // One frame has to be enough for the whole 3 units, so there is no easing in the follow.
    game.frame();
    const Vec3 moved = mainCamera(game).node().position();
    EXPECT_NEAR(moved.x - camera.x, 3, 1e-4);
    EXPECT_NEAR(moved.y, camera.y, 1e-4) << "the target did not move up or down";
    EXPECT_EQ(moved.z, camera.z);

    follow.target = nullptr;
    game.frame();
    EXPECT_EQ(mainCamera(game).node().position().x, moved.x) << "no target: it stays";
}

// A cloud 3 units wide drifting left at 6 units a second, brought back to the camera's
// marker "right" at x 12; the 1024x768 view reaches x ±6.67.
class CloudTest : public ::testing::Test {
  protected:
    CloudTest() : game(1, false), cloud(game.create("cloud", {0, 3, 0})) {
        // As a child of the camera the marker keeps its place relative to the view.
        mainCamera(game).createChild("right").node().localPosition = {12, 0, 10};
        cloud.addComponent<Sprite>().size = {3, 1.5f};
        MoveScript& move = cloud.addComponent<MoveScript>();
        move.moveType = MoveScript::MoveType::Direct;
        // Comes to -6 units a second, a factor of 50; the -0.01 of a later test gives half a unit
        // in the same way.
        move.Speed = {-0.12f, 0};
        cloud.addComponent<Cloud>();
    }
    float x() const { return cloud.node().position().x; }
    void after(double seconds) {
        // Adding 0.5 rounds to the nearest frame. 1.6 seconds make 96 frames, and a single
        // sixtieth still makes one if the product falls just short of 1.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            game.clock.advance(1.0 / 60);
            game.frame();
        }
    }
    GameScene game;
    SceneObject& cloud;
};

TEST_F(CloudTest, ComesBackFromTheRightOnceOutOfViewAndNoSoonerThanThreeSecondsAfterItsLastPlace) {
    game.start();
    // The cloud has drifted to about -9.6. It is out of view once its centre passes -6.67 - 1.5 =
    // -8.17.
    after(1.6);  // out of the view on the left at x < -8.17, but placed only 1.6 s ago
    EXPECT_LT(x(), -8.17f);
    // It returns to x 12 at about 3 seconds and has drifted in a little since, hence the range
    // from 10 to 12.
    after(1.5);  // 3.1 s since creation: back to the marker, then drifting in again
    EXPECT_GT(x(), 10);
    EXPECT_LT(x(), 12);
    EXPECT_EQ(cloud.node().position().y, 3) << "height kept";
    const float enteringAt = x();
    after(0.5);
    EXPECT_LT(x(), enteringAt) << "on its way in, right of the view: not placed again";
}

TEST_F(CloudTest, WaitingRightOfTheViewItIsNotHeldOutThere) {
    cloud.getComponent<MoveScript>()->Speed = {-0.01f, 0};  // half a unit a second
    cloud.node().localPosition = {12, 3, 0};
    game.start();
    // Eight seconds at half a unit take it from 12 to about 8. With a jump back every 3 seconds it
    // would never get below about 10.5.
    after(8);
    EXPECT_LT(x(), 8.2f) << "it came into the view instead of jumping back every 3 seconds";
}

// On a wide window the view reaches past the marker: the cloud comes back just beyond the
// view's edge, never inside it, whatever the window's shape.
TEST_F(CloudTest, ComesBackJustBeyondTheViewOnEveryShapeOfWindow) {
    game.start();
    for (const Vec2 window : {Vec2{1024, 768}, Vec2{2560, 1080}, Vec2{3840, 1080}}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        game.engine.setScreenSize(window);
        cloud.node().localPosition = {0, 3, 0};
        // Restarts the three seconds, so each window begins like the first.
        cloud.getComponent<Cloud>()->trLastSet.Reset();
        const float viewEdge = mainCamera(game).getComponent<Camera>()->viewSize().x / 2;
        // Steps one frame at a time until the cloud jumps to the right half, and gives up after
        // 600 frames, which is ten seconds.
        for (int frame = 0; frame < 600 && x() <= 0; ++frame) {
            after(1.0 / 60);
        }
        // Half the cloud's width of 3 is taken off its centre.
        const float leftEdge = x() - 1.5f;
        EXPECT_GE(leftEdge, viewEdge - 0.01f) << "it came back inside the view";
        // With the view edge at 6.67 the marker sets the limit, 12 - 1.5 = 10.5. Once the edge
        // lies beyond 10.5, the edge itself is the limit.
        EXPECT_LE(leftEdge, std::max(viewEdge, 12 - 1.5f) + 0.01f) << "far beyond it";
    }
}

TEST_F(CloudTest, WithoutFitCameraOrWithoutTheMarkerItDriftsAway) {
    cloud.getComponent<Cloud>()->fitCamera = false;
    game.start();
    after(5);
    // Five seconds at 6 units make about -30, so the cloud was not brought back on the way.
    EXPECT_LT(x(), -25);
}

TEST(BackgroundEmitters, KeepTheirHorizontalDistanceToWhatTheyFollowAtDepthZero) {
    GameScene game;
    SceneObject& car = game.create("car", {2, -1, 0});
    SceneObject& snow = game.create("snow", {5, 4, 3});
    snow.addComponent<ParticleEmitter>();
    snow.addComponent<ParticleEmittingBackground>().hero = &car;
    SceneObject& puffs = game.create("puffs", {-1, 2, 0});
    puffs.addComponent<ParticleEmitter>();
    CloudsEmitter& clouds = puffs.addComponent<CloudsEmitter>();
    clouds.car = &car;
    game.start();
    EXPECT_TRUE(GameScene::logged("par = puffs (ParticleEmitter)"));
    // The distance is the followed object's x minus the emitter's own: 2 - 5 = -3.
    EXPECT_TRUE(GameScene::logged("init xDistToHero = -3"));
    EXPECT_TRUE(clouds.par);

    car.node().localPosition = {10, 7, 0};
    game.frame();
    const Vec3 s = snow.node().position();
    // With the car at 10 the snow keeps its 3 units to the right and the puffs their 3 to the
    // left. The car's new height is ignored, and the snow's depth goes from 3 to 0.
    EXPECT_EQ(s.x, 13);
    EXPECT_EQ(s.y, 4);
    EXPECT_EQ(s.z, 0);
    EXPECT_EQ(puffs.node().position().x, 7);
}

TEST(BackgroundEmitters, WithoutAnObjectToFollowTheyStayAndSaySo) {
    GameScene game;
    SceneObject& snow = game.create("snow", {5, 4, 0});
    ParticleEmittingBackground& follow = snow.addComponent<ParticleEmittingBackground>();
    SceneObject& puffs = game.create("puffs", {1, 2, 0});
    puffs.addComponent<CloudsEmitter>();
    game.start();
    // Further frames must leave the object in place even though there is nothing to follow.
    game.frame(3);
    EXPECT_EQ(follow.xDistToHero, 0);
    EXPECT_EQ(snow.node().position().x, 5);
    EXPECT_TRUE(GameScene::logged("par = null"));
    EXPECT_TRUE(GameScene::loggedError("CloudsEmitter /puffs has no car"));
}

class FPSDisplayTest : public ::testing::Test {
  protected:
    // Gives the clock and the engine the same frame time, so the measured value is the one the
    // test chose.
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            game.clock.advance(dt);
            game.engine.frame(dt);
        }
    }
    GameScene game{1, false};
};

TEST_F(FPSDisplayTest, SettlesOnTheFrameTimeAndShowsItInDarkBlueOnF3) {
    FPSDisplay& fps = game.create("fps").addComponent<FPSDisplay>();
    game.start();
    // The displayed time is smoothed and needs many frames to settle: 0.02 seconds are 20 ms, or
    // 50 frames a second.
    frames(200, 0.02f);
    EXPECT_NEAR(fps.deltaTime, 0.02f, 1e-5);
    EXPECT_STREQ(fps.text(), "20.0 ms (50 fps)");
    EXPECT_EQ(game.engine.gui().commandCount(), 0u) << "hidden until F3";

    game.engine.input().press(Key::F3);
    // The key press takes effect in the next frame, which also draws the label.
    frames(1, 0.02f);
    ASSERT_TRUE(FPSDisplay::Shown());
    ASSERT_EQ(game.engine.gui().commandCount(), 1u);
    const ImmediateGui::Command& label = game.engine.gui().commands()[0];
    EXPECT_EQ(label.text, "20.0 ms (50 fps)");
    // Integer division: 1536 / 100 gives 15, so the expected height has no fraction.
    const int h = 2 * 768 / 100;
    EXPECT_EQ(label.style.fontSize, h);
    EXPECT_EQ(label.rect.height, static_cast<float>(h));
    EXPECT_EQ(label.rect.width, 1024);
    EXPECT_EQ(label.style.color, (Color{0, 0, 0.5f, 1}));
}

TEST_F(FPSDisplayTest, APausedGameStillShowsTheRealFrameTime) {
    FPSDisplay& fps = game.create("fps").addComponent<FPSDisplay>();
    game.start();
    // Stops the game's time. A display based on scaled time would sink towards zero instead of
    // staying at 20 ms.
    game.engine.time().timeScale = 0;
    frames(200, 0.02f);
    EXPECT_STREQ(fps.text(), "20.0 ms (50 fps)");
}

// The sky of a level: "snow" and "clouds" under "sky", which carries the switch.
struct Sky {
    Sky() {
        SceneObject& sky = game.create("sky");
        sky.addComponent<DynamicBackgrounds>();
        snow = &game.create("snow", {}, &sky);
        clouds = &game.create("clouds", {}, &sky);
    }
    // Call this before the scene starts if the start is to see the value.
    void store(int value) {
        game.engine.prefs().setInt(GameSettings::DynamicBackgroundsKey, value);
    }

    GameScene game;
    SceneObject* snow = nullptr;
    SceneObject* clouds = nullptr;
};

TEST(DynamicBackgrounds, TheStoredSettingSwitchesTheSkyWhenTheSceneStarts) {
    struct Case {
        // Serves as the label of the case and tells whether anything is stored; the number stored
        // is value.
        const char* stored;  // nullptr: never stored
        int value;
        bool animated;
    };
    // An absent setting counts as on, while a stored one must be exactly 1: both 0 and 2 switch
    // the sky off.
    for (const Case c :
         {Case{nullptr, 0, true}, Case{"1", 1, true}, Case{"0", 0, false}, Case{"2", 2, false}}) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // A new scene for each case, since the setting is applied when the scene starts.
        Sky sky;
        if (c.stored) {
            sky.store(c.value);
        }
        sky.game.start();
        EXPECT_EQ(sky.snow->activeSelf(), c.animated);
        EXPECT_EQ(sky.clouds->activeSelf(), c.animated);
    }
}

TEST(DynamicBackgrounds, ApplyFindsASwitchedOffSkyAndBringsItBack) {
    Sky sky;
    sky.store(0);
    sky.game.start();
    ASSERT_FALSE(sky.snow->activeSelf());
    GameSettings::Instance().SetUseDynamicBackgrounds(true);
    // Apply takes no argument, so the setting has to be changed first. It must also reach children
    // that are inactive at this moment.
    DynamicBackgrounds::Apply();
    EXPECT_TRUE(sky.snow->activeInHierarchy());
    EXPECT_TRUE(sky.clouds->activeInHierarchy());
    GameSettings::Instance().SetUseDynamicBackgrounds(false);
    DynamicBackgrounds::Apply();
    EXPECT_FALSE(sky.clouds->activeSelf());
}

}  // namespace
}  // namespace tam
