/*
 * Runs a banner and a full-screen ad from state kept by the engine session, so the ads, the time
 * of the last attempt and the run clock pass from one scene's controller to the next. Awake makes
 * the new controller current, starts the clock if none is running and attaches the SDK to the
 * scene. A full-screen ad takes two steps: a request creates or reuses the ad object and starts a
 * load, and a later show call must pass the time checks and find that load finished. When the ad
 * closes, the next load starts through static code, so no controller has to survive.
 */
#include "game/services/AdsController.h"

#include <exception>
#include <memory>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/TimeTracker.h"
#include "engine/session/Engine.h"
#include "game/app/ApplicationService.h"
#include "game/common/SecondsText.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"

namespace tam {

// Reached through run(), which asks the current engine for it. Nothing in it points to a
// controller, so controllers can come and go with their scenes.
struct AdsController::Run {
    // The SDK is asked for first, so that it is the older service and outlives the ads that
    // this run destroys.
    Run() { AdsSdk::instance(); }
    // Both pointers stay empty until a first request, so a session that asked for no ad has
    // nothing to destroy.
    ~Run() {
        if (bannerView) {
            bannerView->destroy();
        }
        if (interstitial) {
            interstitial->destroy();
        }
    }
    // A copy would share the two ads and destroy them again when it ended.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    // On the monotonic clock of TimeTracker, so that a change of the device clock can neither
    // lock out nor let through interstitials.
    std::optional<double> lastShowed;
    // Never goes back to false. While it is false the gap between attempts is not enforced, so
    // early attempts that found nothing loaded do not delay the first ad.
    bool FullEverShown = false;
    std::optional<TimeTracker> trTotalGameLasting;
};

Ref<AdsController> AdsController::Instance;

AdsController::Run& AdsController::run() {
    return Engine::current().service<Run>();
}

const std::string& AdsController::BannerAdUnitId() {
    return ApplicationService::Instance().Release.values.ads.bannerAdUnitId;
}

const std::string& AdsController::InterstitialAdUnitId() {
    return ApplicationService::Instance().Release.values.ads.interstitialAdUnitId;
}

const std::string& AdsController::TestDeviceId() {
    return ApplicationService::Instance().Release.values.ads.testDeviceId;
}

const BannerView* AdsController::banner() {
    return run().bannerView.get();
}

const InterstitialAd* AdsController::currentInterstitial() {
    return run().interstitial.get();
}

bool AdsController::fullEverShown() {
    return run().FullEverShown;
}

std::optional<double> AdsController::lastShowedAt() {
    return run().lastShowed;
}

// Reads 0 before a controller has woken in this session.
double AdsController::runSeconds() {
    const Run& state = run();
    return state.trTotalGameLasting ? state.trTotalGameLasting->TotalSeconds() : 0;
}

void AdsController::Awake() {
    Instance = this;
    // The handler uses this controller, so its subscription is held in a member, unlike the
    // lasting ones on the ads, whose handlers capture nothing.
    levelLoading_ = ApplicationService::Instance().LevelLoading.subscribe(
        [this](ApplicationService&, const ApplicationService::LevelArgs&) { HideBanner(); });
    // The clock starts at the session's first Awake only. Restarting it with each scene would hold
    // interstitials back for another 120 seconds after every scene change.
    if (Run& state = run(); !state.trTotalGameLasting) {
        state.trTotalGameLasting.emplace();
    }
    if (Scene* scene = object().scene()) {
        AdsSdk::instance().attach(*scene);
    }
}

// Banner and interstitial loads both build their request here, so the child tag and the test
// devices cannot differ between them.
AdRequest AdsController::createAdRequest() {
    Log::info(std::string("createAdRequest TagForChildDirectedTreatment = ") +
              (TagForChildDirectedTreatment ? "True" : "False"));
    return AdRequest::Builder()
        .addTestDevice(AdRequest::TestDeviceSimulator)
        .addTestDevice(TestDeviceId())
        .tagForChildDirectedTreatment(TagForChildDirectedTreatment)
        .addExtra("color_bg", "9B30FF")
        .build();
}

void AdsController::ShowBanner() {
    // A banner that the test panel destroyed is replaced, so the run can still show one.
    if (const std::shared_ptr<BannerView>& bannerView = run().bannerView;
        bannerView && !bannerView->destroyed()) {
        bannerView->show();
    } else {
        RequestBanner();
    }
}

void AdsController::HideBannerIfAny() {
    if (AdsController* ads = Instance.get()) {
        ads->HideBanner();
    }
}

// The banner is hidden but kept in the session's state, so ShowBanner can bring the same one back
// without a new request.
void AdsController::HideBanner() {
    if (const std::shared_ptr<BannerView>& bannerView = run().bannerView) {
        bannerView->hide();
    }
}

void AdsController::RequestBanner() {
    // A reference to the session's own slot: the assignment below puts the new banner where
    // ShowBanner and HideBanner look for it.
    std::shared_ptr<BannerView>& bannerView = run().bannerView;
    bannerView = BannerView::create(BannerAdUnitId(), AdSize::Banner(), AdPosition::TopRight);
    // The handlers are attached before loadAd so that no event of the load is missed.
    bannerView->OnAdLoaded.subscribeForever(
        [](BannerView&, const AdEventArgs&) { Log::info("HandleAdLoaded event received."); });
    bannerView->OnAdFailedToLoad.subscribeForever([](BannerView&, const AdEventArgs& args) {
        Log::info("HandleFailedToReceiveAd event received with message: " + args.Message);
    });
    bannerView->OnAdClosed.subscribeForever(
        [](BannerView&, const AdEventArgs&) { Log::info("HandleAdClosed event received"); });
    bannerView->loadAd(createAdRequest());
}

void AdsController::RequestInterstitial() {
    requestInterstitialAd();
}

// A standard exception ends in the log here, so the callers, the ad's own close handler among
// them, need no handling of their own.
void AdsController::requestInterstitialAd() {
    try {
        // Bound by reference on purpose: createInterstitial fills the same slot, so the loadAd
        // call below reaches the new ad. A copy taken here would still be empty or hold the
        // destroyed one.
        const std::shared_ptr<InterstitialAd>& interstitial = run().interstitial;
        if (!interstitial || interstitial->destroyed()) {
            createInterstitial();
        }
        interstitial->loadAd(createAdRequest());
        Log::info("RequestInterstitial ends");
    } catch (const std::exception& failure) {
        Log::error(failure.what());
    }
}

void AdsController::createInterstitial() {
    std::shared_ptr<InterstitialAd>& interstitial = run().interstitial;
    interstitial = InterstitialAd::create(InterstitialAdUnitId());
    interstitial->OnAdLoaded.subscribeForever([](InterstitialAd& ad, const AdEventArgs&) {
        Log::info("HandleInterstitialLoaded event received. interstitial = " + ad.describe());
    });
    interstitial->OnAdFailedToLoad.subscribeForever([](InterstitialAd&, const AdEventArgs& args) {
        Log::info("HandleInterstitialFailedToLoad event received with message: " + args.Message);
    });
    interstitial->OnAdOpening.subscribeForever([](InterstitialAd&, const AdEventArgs&) {
        Log::info("HandleInterstitialOpened event received");
        // The ad outlives scenes; the controller of the scene on the screen is told.
        if (AdsController* current = Instance.get();
            current && current->InterstitialOpened.hasHandlers()) {
            current->InterstitialOpened.raise(*current, EmptyArgs::Empty);
        }
    });
    // Needs no controller, so the next load starts even if the scene that showed the ad is gone.
    // The same ad object is loaded again unless it has been destroyed.
    interstitial->OnAdClosed.subscribeForever([](InterstitialAd&, const AdEventArgs&) {
        Log::info("HandleInterstitialClosed event received");
        requestInterstitialAd();
    });
}

void AdsController::ShowInterstitial() {
    try {
        showInterstitialByPolicy();
    } catch (const std::exception& failure) {
        Log::error(std::string("ShowInterstitial ") + failure.what());
    }
}

// The checks run from run clock to gap to readiness. With an ad shown at second 200, an attempt at
// 300 gives a diff of 100 and returns; one at 380 gives 180, which is not below the limit, and
// goes on.
void AdsController::showInterstitialByPolicy() {
    Run& state = run();
    // Returns before lastShowed is written, so attempts in the quiet period leave no trace. At
    // exactly 120 seconds an attempt passes.
    if (!state.trTotalGameLasting || state.trTotalGameLasting->TotalSeconds() < QuietSeconds) {
        return;
    }
    const std::shared_ptr<InterstitialAd>& interstitial = state.interstitial;
    Log::info("ShowInterstitial starts interstitial = " +
              (interstitial ? interstitial->describe() : std::string()));
    const double now = Clock::current().seconds();
    if (state.lastShowed) {
        const double diff = now - *state.lastShowed;
        if (diff < MinSecondsBetweenInterstitials && state.FullEverShown) {
            Log::info("ShowInterstitial ret! diff = " + secondsText(diff));
            return;
        }
        Log::info("ShowInterstitial diff  OK, showing if loaded... ");
    }
    // Written before the ad is known to be ready, so it marks attempts, not just shows. Once an ad
    // has been shown, an attempt at second 400 that finds nothing loaded still holds the next one
    // back until 580.
    state.lastShowed = now;
    if (!interstitial) {
        throw std::runtime_error("no interstitial has been requested yet");
    }
    if (interstitial->isLoaded()) {
        state.FullEverShown = true;
        interstitial->show();
    } else {
        Log::info("Interstitial is not ready yet.");
    }
}

void AdsController::OnGUI() {
    if (ShowGUI) {
        drawTestPanel();
    }
}

void AdsController::drawTestPanel() {
    const Vec2 screen = Engine::current().screenSize();
    ImmediateGui& gui = Engine::current().gui();
    Run& state = run();
    // Position and size are fractions of the screen: at 1000 by 2000, y = 0.05 puts a button at
    // 100, 100 with a size of 800 by 200. The rows start 0.125 apart and are 0.1 high, which
    // leaves a gap of 0.025.
    const auto button = [&](float y, const char* label) {
        return gui.button({0.1f * screen.x, y * screen.y, 0.8f * screen.x, 0.1f * screen.y}, label);
    };
    if (button(0.05f, "Request Banner")) {
        RequestBanner();
    }
    // The button call stands first because it also draws the button; with the operands swapped,
    // the button would vanish while there is no banner.
    if (button(0.175f, "Show Banner") && state.bannerView) {
        state.bannerView->show();
    }
    if (button(0.3f, "Hide Banner") && state.bannerView) {
        state.bannerView->hide();
    }
    if (button(0.425f, "Destroy Banner") && state.bannerView) {
        state.bannerView->destroy();
    }
    if (button(0.55f, "Request Interstitial")) {
        requestInterstitialAd();
    }
    // Goes through the same time checks as the game, so a press in the first 120 seconds shows
    // nothing.
    if (button(0.675f, "Show Interstitial")) {
        ShowInterstitial();
    }
    if (button(0.8f, "Destroy Interstitial") && state.interstitial) {
        state.interstitial->destroy();
    }
}

}  // namespace tam
