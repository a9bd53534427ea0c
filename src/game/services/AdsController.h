#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"

namespace tam {

class BannerView;
class InterstitialAd;
class AdRequest;

// The game's advertising policy over the ads SDK: a banner and an interstitial, every request
// tagged as directed at children, no interstitial in the first 120 seconds of a run, at least
// 180 seconds between attempts once one has been shown, and the next interstitial loaded as
// soon as one closes. The ads, the policy state and the run clock live for the whole session;
// the controller created last is the Instance.
class AdsController : public Behaviour {
  public:
    TAM_COMPONENT(AdsController)

    // The release's identifiers (config/release.json may replace the built-in ones).
    static const std::string& BannerAdUnitId();
    static const std::string& InterstitialAdUnitId();
    static const std::string& TestDeviceId();

    static constexpr double QuietSeconds = 120;
    static constexpr double MinSecondsBetweenInterstitials = 180;

    // The controller created last; reads none once its scene is gone.
    static Ref<AdsController> Instance;
    static constexpr bool TagForChildDirectedTreatment = true;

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

    // The session's state, readable for the dump and tests.
    static const BannerView* banner();
    static const InterstitialAd* currentInterstitial();
    static bool fullEverShown();
    static std::optional<double> lastShowedAt();
    static double runSeconds();

  private:
    // The ads and the policy state of the session.
    struct Run;
    static Run& run();

    static AdRequest createAdRequest();
    static void requestInterstitialAd();
    static void createInterstitial();
    static void showInterstitialByPolicy();
    void drawTestPanel();

    // A level requested through the application service starts without the banner.
    Subscription levelLoading_;
};

}  // namespace tam
