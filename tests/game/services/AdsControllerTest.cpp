/*
 * Checks when the AdsController shows interstitials and banners, with time set by hand and the
 * AdsSdk singleton as the partner. A request is recorded at once, but its result arrives through
 * later engine frames, so the tests run frames() between asking and looking. Interstitials pass
 * two time rules: nothing in the opening quiet period, and an interval that applies after one has
 * been shown. Much of the outcome is read from the log, which is emptied where only later lines
 * should count.
 */
#include "game/services/AdsController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/session/Engine.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"

namespace tam {
namespace {

// A fresh run on a manual clock: the controller is created at clock 0.
class AdsControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clearRecent();
        // The manual clock goes in before the controller is created, so the run is timed from 0
        // and clock.set() gives seconds into the run.
        Clock::setCurrent(&clock);
        auto scene = std::make_unique<Scene>("Scene3", 3);
        ads = &scene->create("ads").addComponent<AdsController>();
        engine.setScene(std::move(scene));
        frames();
    }
    void TearDown() override {
        // The clock is a member and dies with the fixture, so the global pointer to it is dropped
        // first.
        Clock::setCurrent(nullptr);
        Log::setStderr(true);
    }

    void frames(int count = 2) {
        for (int i = 0; i < count; ++i) {
            engine.frame(1 / 60.0f);
        }
    }
    // Loads an interstitial and shows it at `seconds` into the run, then closes its card.
    void showOneAt(double seconds) {
        ads->RequestInterstitial();
        frames();
        clock.set(seconds);
        ads->ShowInterstitial();
        frames();
        // An ASSERT in a helper leaves only the helper, not the calling test. The time passed in
        // must lie after the quiet period, or no card opens and this fails.
        ASSERT_TRUE(AdsSdk::instance().cardOpen());
        AdsSdk::instance().closeCard();
        // Lets the close be handled, which also asks for the next interstitial; a caller counting
        // requests finds two.
        frames();
    }
    // Compares beginnings only, so a changing tail, such as a printed object, need not be known.
    static bool logged(std::string_view prefix) {
        return std::any_of(Log::recent().begin(), Log::recent().end(),
                           [prefix](const LogLine& l) { return l.text.starts_with(prefix); });
    }
    static int requestsOf(std::string_view kind) {
        const auto& all = AdsSdk::instance().requests();
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [kind](const auto& r) { return r.kind == kind; }));
    }

    ManualClock clock;
    Engine engine;
    AdsController* ads = nullptr;
};

TEST_F(AdsControllerTest, QuietPeriodShowsNothingAndLogsNothing) {
    // The quiet period ends between 119 and 121 seconds, as this test and the next show. An
    // attempt within it must leave no trace: no log line and no recorded time.
    clock.set(119);
    Log::clearRecent();
    ads->ShowInterstitial();
    EXPECT_TRUE(Log::recent().empty());
    EXPECT_FALSE(AdsController::lastShowedAt());
}

TEST_F(AdsControllerTest, AttemptWithoutAnyInterstitialIsCaughtAndRestartsTheInterval) {
    clock.set(121);
    ads->ShowInterstitial();
    EXPECT_TRUE(logged("ShowInterstitial starts interstitial = "));
    EXPECT_TRUE(logged("ShowInterstitial no interstitial"));
    // The time is recorded although nothing was shown, so lastShowedAt() marks the last attempt
    // that got past the time rules, not the last ad seen.
    EXPECT_EQ(AdsController::lastShowedAt(), 121);
}

TEST_F(AdsControllerTest, AfterAShownAdTheNextNeedsOneHundredEightySeconds) {
    showOneAt(130);
    EXPECT_TRUE(AdsController::fullEverShown());
    frames();  // the close has loaded the next one
    Log::clearRecent();
    // 230 - 130 = 100 seconds, short of the 180 needed. The refusal must not move the recorded
    // time: at 330 the difference is then 200 and the ad shows, whereas counting from 230 would
    // give 100 and refuse again.
    clock.set(230);
    ads->ShowInterstitial();
    EXPECT_TRUE(logged("ShowInterstitial ret! diff = 100"));
    EXPECT_FALSE(AdsSdk::instance().cardOpen());
    clock.set(330);
    ads->ShowInterstitial();
    EXPECT_TRUE(logged("ShowInterstitial diff  OK, showing if loaded... "));
    EXPECT_TRUE(AdsSdk::instance().cardOpen());
}

TEST_F(AdsControllerTest, BeforeAnyShownAdEveryAttemptReachesTheLoadTest) {
    // Without fill the load fails, so no ad is ever shown and the interval never comes into force.
    // Attempts only 10 seconds apart all get as far as the loaded test, and each one records its
    // time.
    AdsSdk::instance().setNoAds(true);
    ads->RequestInterstitial();
    frames();
    for (double at : {125.0, 135.0, 145.0}) {
        Log::clearRecent();
        clock.set(at);
        ads->ShowInterstitial();
        EXPECT_TRUE(logged("Interstitial is not ready yet.")) << at;
        EXPECT_EQ(AdsController::lastShowedAt(), at);
    }
    // The log was emptied at the start of each round, so this line stems from the attempt at 145.
    EXPECT_TRUE(logged("ShowInterstitial diff  OK, showing if loaded... "));
    EXPECT_FALSE(AdsController::fullEverShown());
}

TEST_F(AdsControllerTest, ClosingAnInterstitialLoadsTheNextAtOnce) {
    showOneAt(150);
    EXPECT_TRUE(logged("HandleInterstitialClosed event received"));
    // One request was made by showOneAt() and the other by closing the card.
    EXPECT_EQ(requestsOf("interstitial"), 2);
    frames();
    EXPECT_TRUE(AdsController::currentInterstitial()->isLoaded());
}

TEST_F(AdsControllerTest, OpeningRaisesInterstitialOpenedOfTheCurrentController) {
    int opened = 0;
    // Kept in a local so that the subscription lasts while the ad is opened; the handler writes to
    // a counter in the same scope.
    const Subscription opening = ads->InterstitialOpened.subscribe(
        [&opened](AdsController&, const EmptyArgs&) { ++opened; });
    showOneAt(140);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(logged("HandleInterstitialOpened event received"));
}

TEST_F(AdsControllerTest, ShowBannerTwiceMakesOneBannerAndHideHidesIt) {
    ads->HideBanner();  // no banner yet: nothing
    ads->ShowBanner();
    // A banner already exists, so the second call must reuse it; the request count of 1 below
    // shows that it did.
    ads->ShowBanner();
    frames();
    EXPECT_EQ(requestsOf("banner"), 1);
    EXPECT_TRUE(logged("HandleAdLoaded event received."));
    EXPECT_TRUE(AdsController::banner()->visible());
    ads->HideBanner();
    EXPECT_FALSE(AdsController::banner()->visible());
}

TEST_F(AdsControllerTest, EveryRequestIsDirectedAtChildren) {
    ads->ShowBanner();
    ads->RequestInterstitial();
    EXPECT_TRUE(logged("createAdRequest TagForChildDirectedTreatment = True"));
    // No frames have run, so both requests are recorded by the calls themselves, whether or not
    // they are ever filled.
    ASSERT_EQ(AdsSdk::instance().requests().size(), 2u);
    for (const auto& record : AdsSdk::instance().requests()) {
        EXPECT_EQ(record.request.childDirected(), true);
        ASSERT_EQ(record.request.extras().size(), 1u);
        EXPECT_EQ(record.request.extras()[0],
                  (std::pair<std::string, std::string>{"color_bg", "9B30FF"}));
        EXPECT_EQ(record.request.testDevices().size(), 2u);
    }
}

TEST_F(AdsControllerTest, FailedLoadsAreOnlyLogged) {
    AdsSdk::instance().setNoAds(true);
    ads->ShowBanner();
    ads->RequestInterstitial();
    // Both failures are delivered here. They must end as log lines and not as exceptions out of
    // the frame.
    frames();
    EXPECT_TRUE(logged(std::string("HandleFailedToReceiveAd event received with message: ") +
                       AdsSdk::NoFillMessage));
    EXPECT_TRUE(logged(std::string("HandleInterstitialFailedToLoad event received with message: ") +
                       AdsSdk::NoFillMessage));
}

TEST_F(AdsControllerTest, RunClockSurvivesLaterControllers) {
    clock.set(50);
    auto scene = std::make_unique<Scene>("Scene4", 4);
    AdsController* next = &scene->create("ads").addComponent<AdsController>();
    engine.setScene(std::move(scene));
    EXPECT_EQ(AdsController::Instance, next);
    // The run is timed from the first controller's start. A second one takes over Instance but
    // must not restart the time, or this would be 0 and the quiet period would begin again with
    // each scene.
    EXPECT_DOUBLE_EQ(AdsController::runSeconds(), 50);
}

TEST_F(AdsControllerTest, TestPanelButtonsAct) {
    ads->ShowGUI = true;
    const Vec2 screen = engine.screenSize();
    // Clicks are given as fractions of the screen, so they follow its size but depend on the
    // panel's layout: moving a button means changing its fraction here. The frames afterwards let
    // the panel act on the click.
    engine.gui().click({screen.x / 2, 0.1f * screen.y});  // "Request Banner"
    frames();
    EXPECT_EQ(requestsOf("banner"), 1);
    engine.gui().click({screen.x / 2, 0.47f * screen.y});  // "Destroy Banner"
    frames();
    EXPECT_TRUE(AdsController::banner()->destroyed());
    ads->ShowBanner();  // a destroyed banner is replaced
    EXPECT_EQ(requestsOf("banner"), 2);
}

}  // namespace
}  // namespace tam
