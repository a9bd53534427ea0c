#include "game/services/AdsController.h"

#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/session/Engine.h"
#include "game/app/ReleaseValues.h"
#include "game/common/SecondsText.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"

namespace tam {
namespace {

// The release's built-in identifiers (config/release.json may replace them at start-up).
const ReleaseValues::Ads kBuiltIn;

}  // namespace

std::string AdsController::BannerAdUnitId = kBuiltIn.bannerAdUnitId;
std::string AdsController::InterstitialAdUnitId = kBuiltIn.interstitialAdUnitId;
std::string AdsController::TestDeviceId = kBuiltIn.testDeviceId;
bool AdsController::TagForChildDirectedTreatment = true;
Ref<AdsController> AdsController::Instance;
std::shared_ptr<BannerView> AdsController::bannerView;
std::shared_ptr<InterstitialAd> AdsController::interstitial;
std::optional<double> AdsController::lastShowed;
bool AdsController::FullEverShown = false;
std::unique_ptr<TimeTracker> AdsController::trTotalGameLasting;

void AdsController::Awake() {
    Instance = this;
    if (!trTotalGameLasting) {
        trTotalGameLasting = std::make_unique<TimeTracker>();
    }
    if (Scene* scene = object().scene()) {
        AdsSdk::instance().attach(*scene);
    }
}

void AdsController::resetStatics() {
    if (bannerView) {
        bannerView->destroy();
    }
    if (interstitial) {
        interstitial->destroy();
    }
    bannerView.reset();
    interstitial.reset();
    lastShowed.reset();
    FullEverShown = false;
    trTotalGameLasting.reset();
    Instance = nullptr;
    BannerAdUnitId = kBuiltIn.bannerAdUnitId;
    InterstitialAdUnitId = kBuiltIn.interstitialAdUnitId;
    TestDeviceId = kBuiltIn.testDeviceId;
    TagForChildDirectedTreatment = true;
}

AdRequest AdsController::createAdRequest() {
    Log::info(std::string("createAdRequest TagForChildDirectedTreatment = ") +
              (TagForChildDirectedTreatment ? "True" : "False"));
    return AdRequest::Builder()
        .addTestDevice(AdRequest::TestDeviceSimulator)
        .addTestDevice(TestDeviceId)
        .tagForChildDirectedTreatment(TagForChildDirectedTreatment)
        .addExtra("color_bg", "9B30FF")
        .build();
}

void AdsController::ShowBanner() {
    // A banner that the test panel destroyed is replaced, so the run can still show one.
    if (bannerView && !bannerView->destroyed()) {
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

void AdsController::HideBanner() {
    if (bannerView) {
        bannerView->hide();
    }
}

void AdsController::RequestBanner() {
    bannerView = BannerView::create(BannerAdUnitId, AdSize::Banner(), AdPosition::TopRight);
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

void AdsController::requestInterstitialAd() {
    try {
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
    interstitial = InterstitialAd::create(InterstitialAdUnitId);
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

void AdsController::showInterstitialByPolicy() {
    if (!trTotalGameLasting || trTotalGameLasting->TotalSeconds() < QuietSeconds) {
        return;
    }
    Log::info("ShowInterstitial starts interstitial = " +
              (interstitial ? interstitial->describe() : std::string()));
    const double now = Clock::current().seconds();
    if (lastShowed) {
        const double diff = now - *lastShowed;
        if (diff < MinSecondsBetweenInterstitials && FullEverShown) {
            Log::info("ShowInterstitial ret! diff = " + secondsText(diff));
            return;
        }
        Log::info("ShowInterstitial diff  OK, showing if loaded... ");
    }
    lastShowed = now;
    if (!interstitial) {
        throw std::runtime_error("no interstitial has been requested yet");
    }
    if (interstitial->isLoaded()) {
        FullEverShown = true;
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
    const auto button = [&](float y, const char* label) {
        return gui.button({0.1f * screen.x, y * screen.y, 0.8f * screen.x, 0.1f * screen.y}, label);
    };
    if (button(0.05f, "Request Banner")) {
        RequestBanner();
    }
    if (button(0.175f, "Show Banner") && bannerView) {
        bannerView->show();
    }
    if (button(0.3f, "Hide Banner") && bannerView) {
        bannerView->hide();
    }
    if (button(0.425f, "Destroy Banner") && bannerView) {
        bannerView->destroy();
    }
    if (button(0.55f, "Request Interstitial")) {
        requestInterstitialAd();
    }
    if (button(0.675f, "Show Interstitial")) {
        ShowInterstitial();
    }
    if (button(0.8f, "Destroy Interstitial") && interstitial) {
        interstitial->destroy();
    }
}

}  // namespace tam
