/*
 * Checks how a camera converts between screen pixels, viewport fractions and world positions,
 * which boxes its view volume lets through, and which camera counts as the main one. The view
 * tests add a camera to the fixture's scene, call start() and then set the engine's screen size,
 * which the conversions depend on. The last test builds a scene of its own and switches cameras on
 * and off to move the main role between them.
 */
#include "engine/core/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineFixture.h"

namespace tam::test {
namespace {

class CameraView : public EngineFixture {
  protected:
    // The default position lies 10 units behind the z = 0 plane, so a depth of 10 lands on z = 0.
    Camera& camera(const std::string& name, Vec3 position = {0, 0, -10}) {
        SceneObject& o = scene.create(name);
        o.node().localPosition = position;
        return o.addComponent<Camera>();
    }
};

// `what` names the table row in a failure, since the rows of a loop share these lines.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

TEST_F(CameraView, ConvertsBetweenScreenAndWorldKeepingTheVerticalSize) {
    Camera& cam = camera("cam", {3, -2, -10});
    // This is half the height of the view, so 5 makes viewSize().y 10 on every screen below.
    cam.orthographicSize = 5;
    start();
    const struct {
        Vec2 screen;
        // Pixels count from the bottom-left corner, so y grows upwards as it does in the world. At
        // 1024x768 the pixel (0, 0) is half a view away from the camera: 5 * 1024 / 768 = 6.67 to
        // the left and 5 down, which gives (-3.67, -7). At 1536 high one unit is 153.6 pixels, so
        // 153.6 right of the centre is x = 4.
        Vec2 pixel;
        Vec3 world;
    } cases[] = {
        {{1024, 768}, {512, 384}, {3, -2, -10}},
        {{1024, 768}, {512, 768}, {3, 3, -10}},
        {{1024, 768}, {0, 0}, {3 - 5 * 1024.0f / 768, -7, -10}},
        // Twice as wide: the same height of world, more of it at the sides.
        {{2048, 768}, {2048, 384}, {3 + 5 * 2048.0f / 768, -2, -10}},
        {{2048, 768}, {1024, 768}, {3, 3, -10}},
        // Twice as tall: the top of the screen is still 5 units above the camera.
        {{1024, 1536}, {512, 1536}, {3, 3, -10}},
        {{1024, 1536}, {512 + 153.6f, 768}, {4, -2, -10}},
    };
    for (const auto& c : cases) {
        engine.setScreenSize(c.screen);
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) +
                                 " at " + std::to_string(c.pixel.x) + "," +
                                 std::to_string(c.pixel.y);
        expectNear(cam.screenToWorld(c.pixel), c.world, what);
        // The way back has to land on the pixel it came from, so the two conversions stay inverse
        // at each of these sizes.
        const Vec2 back = cam.worldToScreen(c.world);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-2) << what;
        EXPECT_NEAR(back.y, c.pixel.y, 1e-2) << what;
        EXPECT_NEAR(cam.viewSize().y, 10, 1e-4) << what;
    }
}

// A screen narrower than the minimum aspect keeps that width whole and shows more above and
// below; a wider one keeps the height as ever.
TEST_F(CameraView, AMinimumAspectKeepsTheWidthWholeOnNarrowScreens) {
    Camera& cam = camera("cam", {1, 1, -10});
    // With a view 10 high this asks for a width of at least 13.33. A 768x1024 screen would show
    // only 7.5, so the height grows to 13.33 * 1024 / 768 = 17.78 instead. At 1920x1080 the width
    // is already 17.78 and the height stays 10. The test leaves orthographicSize at its default,
    // which has to be 5 for these numbers.
    cam.minimumAspect = 4.0f / 3;
    start();
    const struct {
        Vec2 screen;
        Vec2 view;
    } cases[] = {
        {{1024, 768}, {40.0f / 3, 10}},
        {{1920, 1080}, {10 * 1920.0f / 1080, 10}},
        {{768, 1024}, {40.0f / 3, 40.0f / 3 * 1024 / 768}},
        {{400, 1000}, {40.0f / 3, 40.0f / 3 * 1000 / 400}},
    };
    for (const auto& c : cases) {
        engine.setScreenSize(c.screen);
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        EXPECT_NEAR(cam.viewSize().x, c.view.x, 1e-3) << what;
        EXPECT_NEAR(cam.viewSize().y, c.view.y, 1e-3) << what;
        // The top-right corner is half a view from the camera, so this shows that positions follow
        // the widened view as well as viewSize().
        expectNear(cam.viewportToWorld({1, 1}), {1 + c.view.x / 2, 1 + c.view.y / 2, -10}, what);
    }
}

TEST_F(CameraView, ViewportCornersAndDepthInFrontOfTheCamera) {
    Camera& cam = camera("cam", {1, 1, -10});
    start();
    engine.setScreenSize({800, 600});
    // Half the width is 5 * 800 / 600 = 6.67, so the left edge is at 1 - 6.67 = -5.67.
    expectNear(cam.viewportToWorld({0, 0}), {1 - 5 * 800.0f / 600, -4, -10}, "bottom-left");
    expectNear(cam.viewportToWorld({1, 1}), {1 + 5 * 800.0f / 600, 6, -10}, "top-right");
    // 0.2 is 0.3 of the width left of the centre: 0.3 * 13.33 = 4, so x = 1 - 4 = -3. The depth
    // counts forward from the camera, so z = -10 + 10 = 0.
    expectNear(cam.viewportToWorld({0.2f, 0.5f}, 10), {1 - 0.6f * 5 * 800.0f / 600, 1, 0},
               "at the depth of the board");
    expectNear(cam.screenToWorld({400, 300}, 10), {1, 1, 0}, "screen point with a depth");
}

TEST_F(CameraView, AScreenWithNoSizeGivesFinitePositions) {
    Camera& cam = camera("cam");
    start();
    // No aspect can be formed from 0 by 0. The test asks only for finite results, not for
    // particular ones, so that no NaN or infinity spreads into positions.
    engine.setScreenSize({0, 0});
    const Vec3 world = cam.screenToWorld({10, 10});
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
    const Vec2 screen = cam.worldToScreen({1, 1, 0});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
}

TEST_F(CameraView, SeesBoxesInsideItsViewVolume) {
    Camera& cam = camera("cam", {10, 0, -10});
    cam.orthographicSize = 5;
    // Clip distances count from the camera at z = -10, so the far plane is at z = 90 and the box
    // at 95 lies beyond it.
    cam.farClip = 100;
    start();
    engine.setScreenSize({1000, 1000});  // the view is 10 by 10 around (10, 0)
    const struct {
        const char* name;
        Vec3 min;
        Vec3 max;
        bool seen;
    } cases[] = {
        {"inside", {9, -1, 0}, {11, 1, 0}, true},
        {"overlapping the left edge", {4, 0, 0}, {5.5f, 1, 0}, true},
        {"left of the view", {3, 0, 0}, {4.9f, 1, 0}, false},
        {"above the view", {9, 5.1f, 0}, {11, 6, 0}, false},
        {"around the whole view", {-100, -100, 0}, {100, 100, 0}, true},
        {"behind the camera", {9, -1, -20}, {11, 1, -15}, false},
        {"closer than the near plane", {9, -1, -9.9f}, {11, 1, -9.8f}, false},
        {"beyond the far plane", {9, -1, 95}, {11, 1, 96}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cam.sees(c.min, c.max), c.seen) << c.name;
    }
    // The view now spans x from -5 to 5, so the box from 3 to 4.9 that was left of it comes into
    // sight. No frame has to run in between.
    cam.node().localPosition.x = 0;  // the view moves with the camera
    EXPECT_TRUE(cam.sees({3, 0, 0}, {4.9f, 1, 0}));
}

TEST_F(CameraView, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::main(), nullptr) << "no scene";
    start();
    EXPECT_EQ(Camera::main(), nullptr) << "a scene without a camera";
    engine.setScene(std::make_unique<Scene>("Cameras", 1));
    Scene& cameras = *engine.scene();
    Camera& off = cameras.create("off").addComponent<Camera>();
    // Created before the others but disabled, so it must never be picked.
    off.setEnabled(false);
    Camera& first = cameras.create("first").addComponent<Camera>();
    SceneObject& mainObject = cameras.create("main");
    mainObject.setTag("MainCamera");
    Camera& tagged = mainObject.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    // An enabled camera on an inactive object does not count either, which leaves none.
    first.object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled while `first` is inactive. When `first` comes back it queues behind this one, so the
    // order of enabling decides, not the order of creation.
    Camera& late = cameras.create("late").addComponent<Camera>();
    first.object().setActive(true);
    EXPECT_EQ(Camera::main(), &late) << "the one enabled first";
    tagged.setEnabled(true);
    EXPECT_EQ(Camera::main(), &tagged);
    engine.destroy(tagged.object());
    // Destruction takes effect at the end of a frame, so one has to run before the tagged camera
    // is gone.
    frames();
    EXPECT_EQ(Camera::main(), &late);
}

}  // namespace
}  // namespace tam::test
