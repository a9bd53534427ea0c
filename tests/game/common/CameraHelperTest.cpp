/*
 * Turns screen movements into world movements through the main camera and checks the result with
 * the camera moved and with it destroyed. Each test starts its own GameScene first, then reaches
 * the helper through CameraHelper::Instance.
 */
#include "game/common/CameraHelper.h"

#include <gtest/gtest.h>

#include "game/GameScene.h"

namespace tam {
namespace {

using testing::GameScene;

TEST(CameraHelper, ScreenMovementsBecomeWorldMovementsWhereverTheCameraStands) {
    GameScene game;
    game.start();
    CameraHelper& helper = *CameraHelper::Instance;

    EXPECT_EQ(helper.GetWorldDelta({0, 0}), Vec3(0, 0, 0));
    const Vec3 across = helper.GetWorldDelta({1024, 0});
    EXPECT_NEAR(across.x, Camera::main()->viewSize().x, 1e-4);
    EXPECT_EQ(across.y, 0);

    const Vec3 before = helper.GetWorldDelta({77, -31});
    // Only the camera moves between the two calls. If its position leaked into the result, x and y
    // would shift by 40 and -12, and its depth of -10 would show in z.
    Camera::main()->node().localPosition = {40, -12, -10};
    const Vec3 after = helper.GetWorldDelta({77, -31});
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y, before.y, 1e-4);
    EXPECT_EQ(after.z, 0);
}

TEST(CameraHelper, WithoutAMainCameraMovementsAreZeroAndReportedOnce) {
    GameScene game;
    game.start();
    game.engine.destroy(*game.engine.scene()->find("Main Camera")->getComponent<Camera>());
    game.frame();
    CameraHelper& helper = *CameraHelper::Instance;
    EXPECT_EQ(helper.GetWorldDelta({100, 100}), Vec3(0, 0, 0));
    // The repeated call matters: the count of 1 below then shows that the second one logs nothing
    // new.
    EXPECT_EQ(helper.GetWorldDelta({100, 100}), Vec3(0, 0, 0));
    EXPECT_EQ(GameScene::loggedCount(
                  "CameraHelper: the scene has no main camera, finger movements are ignored"),
              1);
    EXPECT_EQ(CameraHelper::ColliderUnder({100, 100}), nullptr);
}

}  // namespace
}  // namespace tam
