/*
 * Plays one session that changes as much lasting state as it can, ends it, then starts a second
 * one and expects defaults everywhere. The state is reached through static accessors, so only the
 * end of the first session can separate the two. The ASSERT lines at the end of the first part
 * prove that the state really was changed; without them the later checks could pass for nothing.
 */
#include <gtest/gtest.h>

#include "engine/ui/OverlayStack.h"
#include "game/GameScene.h"
#include "game/app/ApplicationService.h"
#include "game/app/GameSettings.h"
#include "game/effects/FPSDisplay.h"
#include "game/services/AdsController.h"
#include "game/services/AudioService.h"
#include "platform/ads/AdsSdk.h"
#include "platform/gameservice/LocalGameService.h"
#include "platform/logviewer/LogViewer.h"

namespace tam {
namespace {

using testing::GameScene;

// Everything a run keeps beyond its scene belongs to its session: a game played one way leaves
// nothing behind for the session after it, as the next test or a restarted game sees it.
TEST(GameSession, APlayedSessionLeavesNothingForTheNext) {
    {
        // Lives in a block of its own so that its engine is destroyed before the next session is
        // built.
        GameScene played;
        played.create("ads").addComponent<AdsController>();
        LogViewer& viewer = played.create("log").addComponent<LogViewer>();
        played.start();
        // Ten frames of a sixtieth of a second let the run time asserted below rise above zero.
        played.frame(10);
        AdsController::Instance->RequestBanner();
        AdsController::Instance->RequestInterstitial();
        AudioService::SetSoundOn(false);
        FPSDisplay::SetShown(true);
        ApplicationService::Instance().TapMeClosed = true;
        ApplicationService::Instance().Pause();
        GameSettings::Instance().SetDifficultyLevel(Difficulty::Normal);
        LocalGameService::instance().showAchievements();
        viewer.Show();
        played.frame(2);
        ASSERT_NE(AdsController::banner(), nullptr);
        ASSERT_GT(AdsController::runSeconds(), 0);
        ASSERT_FALSE(AdsSdk::instance().requests().empty());
        ASSERT_NE(OverlayStack::topmost(), nullptr);
    }

    GameScene next;
    next.start();
    EXPECT_EQ(AdsController::Instance.get(), nullptr);
    EXPECT_EQ(AdsController::banner(), nullptr);
    EXPECT_EQ(AdsController::currentInterstitial(), nullptr);
    // Stays zero although start() has run a frame, as this scene has no AdsController.
    EXPECT_EQ(AdsController::runSeconds(), 0);
    EXPECT_FALSE(AdsController::lastShowedAt());
    EXPECT_TRUE(AdsSdk::instance().requests().empty());
    EXPECT_TRUE(AudioService::SoundOn());
    EXPECT_FALSE(FPSDisplay::Shown());
    EXPECT_FALSE(ApplicationService::Instance().TapMeClosed);
    EXPECT_FALSE(ApplicationService::Instance().GamePaused);
    EXPECT_EQ(GameSettings::Instance().DifficultyLevel(), Difficulty::Easy)
        << "read from the new session's own store";
    EXPECT_FALSE(LocalGameService::instance().achievementsShown());
    EXPECT_EQ(OverlayStack::topmost(), nullptr);
}

}  // namespace
}  // namespace tam
