/*
 * Drives the ads SDK through whole ad lives inside a headless scene: load, show, card or banner,
 * close, destroy. Calls on an ad only ask for something; the answer reaches the subscribed
 * handlers when frames() steps the engine, so the tests ask, step and then look. The fixture turns
 * the interstitial's events into strings in one list, which lets a test compare their order as
 * well as their number. What is on screen is read from the scene's host object, and the rest from
 * the AdsSdk singleton.
 */
#include "platform/ads/AdsSdk.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/OverlayStack.h"
#include "engine/ui/UiImage.h"
#include "platform/ads/AdsScene.h"
#include "platform/ads/AdsSdkHost.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"

namespace tam {
namespace {

// Shared by all the loads here. The recording test reads these same values back out of the SDK's
// dump, so a change here has to be made there too.
AdRequest childRequest() {
    return AdRequest::Builder()
        .addTestDevice(AdRequest::TestDeviceSimulator)
        .tagForChildDirectedTreatment(true)
        .addExtra("color_bg", "9B30FF")
        .build();
}

// The scene, with the interstitial's notifications written down as they are heard.
class AdsSdkTest : public testing::AdsScene {
  protected:
    // The base SetUp goes first because it installs the manual clock and the scene. Each handler
    // adds one word to heard, so a doubled or missing notification shows up as a list of the wrong
    // length.
    void SetUp() override {
        AdsScene::SetUp();
        subscriptions_.push_back(interstitial->OnAdLoaded.subscribe(
            [this](InterstitialAd&, const AdEventArgs&) { heard.push_back("loaded"); }));
        subscriptions_.push_back(
            interstitial->OnAdFailedToLoad.subscribe([this](InterstitialAd&, const AdEventArgs& a) {
                // The message is kept along with the word, so that a test can tell a no-fill
                // answer from some other failure.
                heard.push_back("failed: " + a.Message);
            }));
        subscriptions_.push_back(interstitial->OnAdOpening.subscribe(
            [this](InterstitialAd&, const AdEventArgs&) { heard.push_back("opened"); }));
        subscriptions_.push_back(interstitial->OnAdClosed.subscribe(
            [this](InterstitialAd&, const AdEventArgs&) { heard.push_back("closed"); }));
    }

    std::shared_ptr<InterstitialAd> interstitial = InterstitialAd::create("unit-i");
    // Notifications in the order they were heard, over the whole test unless a test clears it.
    std::vector<std::string> heard;
    std::vector<Subscription> subscriptions_;  // last, so that they go first
};

TEST_F(AdsSdkTest, LoadIsAnsweredThroughTheFrameLoopNotAtOnce) {
    // Nothing is stepped between this call and the two checks below it, so an answer given inside
    // loadAd would fail them.
    interstitial->loadAd(childRequest());
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(interstitial->isLoaded());
    frames();
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(interstitial->isLoaded());
}

TEST_F(AdsSdkTest, EveryRequestIsRecordedWithItsParameters) {
    interstitial->loadAd(childRequest());
    // Read without stepping a frame: the request has to be in the record as soon as loadAd
    // returns, before it is answered.
    const auto dump = AdsSdk::instance().toJson();
    ASSERT_EQ(dump["requests"].size(), 1u);
    const auto& request = dump["requests"][0];
    EXPECT_EQ(request["kind"], "interstitial");
    EXPECT_EQ(request["adUnitId"], "unit-i");
    EXPECT_EQ(request["tagForChildDirectedTreatment"], true);
    EXPECT_EQ(request["extras"]["color_bg"], "9B30FF");
    EXPECT_EQ(request["testDevices"][0], AdRequest::TestDeviceSimulator);
}

TEST_F(AdsSdkTest, SwitchedOffAdsFailEveryLoadWithNoFill) {
    // One switch is on in each round and the other is off. In the first, setNoAds(true) goes with
    // a stored 0; in the second, setNoAds(false) goes with a stored 1. Each source is thus shown
    // to stop ads without help from the other.
    for (const bool bySetting : {false, true}) {
        SCOPED_TRACE(bySetting ? "stored setting" : "command line");
        // Drops the failure of the round before, since the comparison below is with a list of
        // exactly one entry.
        heard.clear();
        AdsSdk::instance().setNoAds(!bySetting);
        engine.prefs().setInt(AdsSdk::NoAdsSetting, bySetting ? 1 : 0);
        interstitial->loadAd(childRequest());
        frames();
        EXPECT_EQ(heard, std::vector<std::string>{std::string("failed: ") + AdsSdk::NoFillMessage});
        EXPECT_FALSE(interstitial->isLoaded());
    }
}

TEST_F(AdsSdkTest, ShownInterstitialOpensAHouseCardThatTheCloseControlEnds) {
    interstitial->loadAd(childRequest());
    frames();
    interstitial->show();
    frames();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opened"}));
    ASSERT_TRUE(host()->cardShown());
    EXPECT_FALSE(AdsSdk::instance().cardFact().empty());
    EXPECT_FALSE(interstitial->isLoaded());  // one load serves one show

    // Clicks the button component directly, so this covers what the control does and not whether a
    // touch can reach it.
    host()->closeControl()->getComponent<Button>()->click();
    frames();
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_FALSE(host()->cardShown());
}

// The card is on top of everything: the back key closes it, and only it.
TEST_F(AdsSdkTest, TheBackKeyClosesTheHouseCard) {
    interstitial->loadAd(childRequest());
    frames();
    interstitial->show();
    frames();
    ASSERT_TRUE(host()->cardShown());
    EXPECT_EQ(OverlayStack::topmost(), host());
    // The press is followed by a single engine frame rather than frames(), and the overlay stack
    // is asked directly afterwards. The first take closes the card and uses up the press; the
    // second finds nothing left to take.
    engine.input().press(Key::Back);
    engine.frame(1.0f / 60);
    EXPECT_EQ(OverlayStack::takeBackPress(), OverlayStack::BackPress::Closed);
    EXPECT_EQ(OverlayStack::takeBackPress(), OverlayStack::BackPress::None) << "once a press";
    frames();
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_FALSE(host()->cardShown());
    EXPECT_EQ(OverlayStack::topmost(), nullptr);
}

TEST_F(AdsSdkTest, ShowWithoutALoadedAdDoesNothing) {
    interstitial->show();
    frames();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(AdsSdk::instance().cardOpen());
}

TEST_F(AdsSdkTest, LoadAfterCloseIsAnsweredInTheFollowingFrame) {
    // The handler calls loadAd while the closed notification is still being delivered. The new
    // request has to be queued and answered in a later step, and the two frames after closeCard()
    // are enough for both "closed" and the second "loaded".
    const Subscription reloading = interstitial->OnAdClosed.subscribe(
        [this](InterstitialAd& ad, const AdEventArgs&) { ad.loadAd(childRequest()); });
    interstitial->loadAd(childRequest());
    frames();
    interstitial->show();
    frames();
    AdsSdk::instance().closeCard();
    frames();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opened", "closed", "loaded"}));
}

TEST_F(AdsSdkTest, LoadedBannerShowsByItselfAtTheTopRight) {
    auto banner = BannerView::create("unit-b", AdSize::Banner(), AdPosition::TopRight);
    banner->loadAd(childRequest());
    // loadAd alone shows nothing; the banner becomes visible with its answer, and show() is not
    // called for it.
    EXPECT_EQ(AdsSdk::instance().visibleBanner(), nullptr);
    frames();
    EXPECT_EQ(AdsSdk::instance().visibleBanner(), banner.get());
    ASSERT_TRUE(host()->bannerShown());
    const Vec3 at = host()->bannerStrip()->node().localPosition;
    const Vec2 screen = engine.screenSize();
    // The strip's position is its centre, measured from the middle of the screen, and 160 and 25
    // are half its width and height. The sums are therefore its right and top edges: on a screen
    // 1280 wide, x must be 480, as 480 + 160 = 640.
    EXPECT_FLOAT_EQ(at.x + 160, screen.x / 2);
    EXPECT_FLOAT_EQ(at.y + 25, screen.y / 2);

    banner->hide();
    frames();
    EXPECT_FALSE(host()->bannerShown());
    // No frame runs between show() and destroy(), so a show still waiting to take effect must not
    // bring back a destroyed banner.
    banner->show();
    banner->destroy();
    frames();
    EXPECT_FALSE(host()->bannerShown());
}

// The check the game installs stands in front of the card a banner tap opens: without one, or
// when it is not passed, nothing opens.
TEST_F(AdsSdkTest, BannerTapOpensACardOnlyThroughTheGrownUpCheck) {
    auto banner = BannerView::create("unit-b", AdSize::Banner(), AdPosition::TopRight);
    // Counts closings across all three taps. The final check for 1 also proves that the two
    // refused taps did not report a closed card.
    int closed = 0;
    const Subscription closing =
        banner->OnAdClosed.subscribe([&closed](BannerView&, const AdEventArgs&) { ++closed; });
    banner->loadAd(childRequest());
    frames();
    const auto tapTheBanner = [this] {
        host()->bannerStrip()->getComponent<Button>()->click();
        frames();
    };
    tapTheBanner();
    EXPECT_FALSE(host()->cardShown()) << "no check installed";
    // Looks at the last logged line only, so anything logged after the refusal within those frames
    // would break this check.
    EXPECT_TRUE(Log::recent().back().text.starts_with("ads: no grown-up check"));
    // This check takes the continuation and never calls it, as when the question is left
    // unanswered. The next one calls it at once, inside the tap.
    AdsSdk::instance().setGrownUpCheck([](std::function<void()>) {});
    tapTheBanner();
    EXPECT_FALSE(host()->cardShown()) << "the check was not passed";
    AdsSdk::instance().setGrownUpCheck([](std::function<void()> passed) { passed(); });
    tapTheBanner();
    EXPECT_TRUE(host()->cardShown());
    AdsSdk::instance().closeCard();
    frames();
    EXPECT_EQ(closed, 1);
}

// A child who cannot read sees a lit piece and a big cross from the card's first frame, and a
// card that nobody closes goes by itself after eight seconds.
TEST_F(AdsSdkTest, TheCardShowsALitPieceAndABigCrossAndClosesByItselfAfterEightSeconds) {
    interstitial->loadAd(childRequest());
    frames();
    interstitial->show();
    // One frame instead of the usual two, because the card must already be complete in the first.
    frames(1);
    ASSERT_TRUE(host()->cardShown()) << "the card is up in the frame it was shown";
    const SceneObject& close = *host()->closeControl();
    EXPECT_TRUE(close.activeInHierarchy());
    EXPECT_EQ(close.getComponent<UiImage>()->image, "card_close");
    // At least 64 in both directions, so that a small finger can hit it.
    EXPECT_GE(close.getComponent<Button>()->size.x, 64);
    EXPECT_GE(close.getComponent<Button>()->size.y, 64);
    EXPECT_TRUE(AdsSdk::instance().cardPicture().ends_with("_on"));

    // With eight seconds this is 470 frames, which makes 471 with the one above, or 7.85 s. The 12
    // frames further down bring it to 483, or 8.05 s, so the limit falls between the two checks.
    frames(static_cast<int>(AdsSdk::CardSeconds * 60) - 10);
    EXPECT_TRUE(host()->cardShown()) << "still up just before eight seconds";
    frames(12);
    EXPECT_FALSE(host()->cardShown());
    EXPECT_EQ(heard.back(), "closed") << "closing by itself ends the ad like the cross does";
}

TEST_F(AdsSdkTest, ANewSceneGetsItsOwnHostAndPendingNotificationsSurvive) {
    interstitial->loadAd(childRequest());
    // The scene is replaced while the load is unanswered. host() searches the engine's current
    // scene, so finding one at the end means that the new scene has its own.
    engine.setScene(std::make_unique<Scene>("Next", 2));
    AdsSdk::instance().attach(*engine.scene());
    frames();
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    EXPECT_NE(host(), nullptr);
}

TEST_F(AdsSdkTest, DestroyedAdIsNeverAnswered) {
    interstitial->loadAd(childRequest());
    interstitial->destroy();
    frames();
    EXPECT_TRUE(heard.empty());
    // Gives up the fixture's reference while its subscriptions still exist; they are released
    // later, with the fixture.
    interstitial.reset();  // a notification for a released ad is dropped quietly
    frames();
}

}  // namespace
}  // namespace tam
