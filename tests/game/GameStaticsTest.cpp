/*
 * Changes the game's process-wide values during a running scene, calls GameStatics::reset() and
 * expects the starting values again. The scene is still alive at that point, so the values come
 * back through the reset itself and not because objects were destroyed.
 */
#include "game/GameStatics.h"

#include <gtest/gtest.h>

#include "game/GameScene.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/common/CameraHelper.h"
#include "game/services/AdsController.h"
#include "game/services/AudioService.h"
#include "platform/ads/AdsSdk.h"

namespace tam {
namespace {

using testing::GameScene;

// A test that played with every piece of process-wide state leaves nothing behind for the next.
TEST(GameStatics, OneResetPutsBackWhatAFreshRunStartsWith) {
    GameScene game;
    // These three supply the Instance pointers tested below; the fourth, CameraHelper, is already
    // on the camera GameScene builds.
    game.create("audio").addComponent<AudioService>();
    game.create("ads").addComponent<AdsController>();
    game.create("display").addComponent<CurrentLoopsManager>();
    game.start();
    game.frame(10);
    // All four must be set first, or finding them empty after the reset would prove nothing.
    ASSERT_TRUE(AudioService::Instance && AdsController::Instance &&
                CurrentLoopsManager::Instance && CameraHelper::Instance);
    AdsController::Instance->RequestBanner();
    AudioService::SoundOn = false;
    AdsController::BannerAdUnitId = "changed";
    AdsController::TagForChildDirectedTreatment = false;
    ASSERT_NE(AdsController::banner(), nullptr);

    GameStatics::reset();

    // Passes only if all four are empty, since a single one left set makes the whole expression
    // true.
    EXPECT_FALSE(AudioService::Instance || AdsController::Instance ||
                 CurrentLoopsManager::Instance || CameraHelper::Instance);
    EXPECT_TRUE(AudioService::SoundOn);
    EXPECT_EQ(AudioService::normalSource(), nullptr);
    EXPECT_EQ(AdsController::BannerAdUnitId, "house-banner-tamborel");
    EXPECT_TRUE(AdsController::TagForChildDirectedTreatment);
    EXPECT_EQ(AdsController::banner(), nullptr);
    EXPECT_EQ(AdsController::runSeconds(), 0);
    EXPECT_TRUE(AdsSdk::instance().requests().empty());
}

}  // namespace
}  // namespace tam
