#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "game/app/TimeTracker.h"

namespace tam {

class BannerView;
class InterstitialAd;
class AdRequest;

// The game's advertising policy over the ads SDK: a banner and an interstitial, every request
// tagged as directed at children, no interstitial in the first 120 seconds of a run, at least
// 180 seconds between attempts once one has been shown, and the next interstitial loaded as
// soon as one closes. The ads, the policy state and the run clock live for the whole run; the
// controller created last is the Instance.
class AdsController : public Behaviour {
  public:
    TAM_COMPONENT(AdsController)

    // Release configuration; the application may replace them before the first request.
    static std::string BannerAdUnitId;
    static std::string InterstitialAdUnitId;
    static std::string TestDeviceId;

    static constexpr double QuietSeconds = 120;
    static constexpr double MinSecondsBetweenInterstitials = 180;

    // The controller created last; reads none once its scene is gone.
    static Ref<AdsController> Instance;
    static bool TagForChildDirectedTreatment;

    bool ShowGUI = false;
    Event<AdsController, EmptyArgs> InterstitialOpened;

    void Awake() override;
    void OnGUI() override;

    void ShowBanner();
    void HideBanner();
    // Hides the banner of the scene's controller; nothing when the scene has none.
    static void HideBannerIfAny();
    void RequestBanner();
    void RequestInterstitial();
    void ShowInterstitial();

    // Process-wide state, readable for the dump and tests.
    static const BannerView* banner() { return bannerView.get(); }
    static const InterstitialAd* currentInterstitial() { return interstitial.get(); }
    static bool fullEverShown() { return FullEverShown; }
    static std::optional<double> lastShowedAt() { return lastShowed; }
    static double runSeconds() {
        return trTotalGameLasting ? trTotalGameLasting->TotalSeconds() : 0;
    }
    // Back to how a fresh run starts: no ads, no clock, no interval, no instance, the built-in
    // release configuration.
    static void resetStatics();

  private:
    static AdRequest createAdRequest();
    static void requestInterstitialAd();
    static void createInterstitial();
    static void showInterstitialByPolicy();
    void drawTestPanel();

    static std::shared_ptr<BannerView> bannerView;
    static std::shared_ptr<InterstitialAd> interstitial;
    // On the monotonic clock of TimeTracker, so that a change of the device clock can neither
    // lock out nor let through interstitials.
    static std::optional<double> lastShowed;
    static bool FullEverShown;
    static std::unique_ptr<TimeTracker> trTotalGameLasting;
};

}  // namespace tam
