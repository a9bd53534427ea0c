#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "platform/ads/AdRequest.h"

namespace tam {

class BannerView;
class InterstitialAd;
class AdsSdkHost;
class Scene;

// The local ads SDK behind BannerView and InterstitialAd. It serves the game's own house
// cards (a friendly circuit fact carried by a lit piece of the game, closed with one tap on its
// big cross or by itself after CardSeconds, no link leaving the game) and answers
// every load at the next frame, through the engine's main loop: the AdsSdkHost that it places
// in the current scene delivers the notifications and draws the banner and the card.
//
// With ads switched off (--no-ads, or the stored setting "NoAds" = 1) every load fails with
// the message NoFillMessage, so the game's failure paths run for real.
class AdsSdk {
  public:
    // The running session's SDK.
    static AdsSdk& instance();
    // The command line's choice for every session of the process (set at start-up, before the
    // first one): each session's SDK starts with its ads switched off or on.
    static void setNoAdsAtStart(bool noAds);

    static constexpr const char* NoFillMessage = "No fill: ads are switched off";
    static constexpr const char* NoAdsSetting = "NoAds";
    // A card that nobody closes goes by itself after this long.
    static constexpr double CardSeconds = 8;

    // The check a grown-up passes before a tap leads anywhere from an ad; the game installs
    // its own. It runs `passed` only when passed.
    using GrownUpCheck = void (*)(std::function<void()> passed);
    void setGrownUpCheck(GrownUpCheck check) { grownUpCheck_ = check; }

    void setNoAds(bool noAds) { noAds_ = noAds; }
    bool adsSwitchedOff() const;

    struct RequestRecord {
        std::string kind;  // "banner" or "interstitial"
        std::string adUnitId;
        AdRequest request;
        std::int64_t frame;
        bool filled;
    };
    const std::vector<RequestRecord>& requests() const { return requests_; }
    // {"noAds": ..., "requests": [...], "bannerVisible": ..., "card": ...} for the state dump.
    nlohmann::json toJson() const;

    // The house card on the screen, if any.
    bool cardOpen() const { return cardOpen_; }
    const std::string& cardFact() const { return cardFact_; }
    // The piece that carries the card's message: its lit picture, and how many board cells
    // wide it is (its pictures are one cell high).
    const std::string& cardPicture() const { return cardPicture_; }
    int cardPictureCells() const { return cardPictureCells_; }
    // The close control of the card.
    void closeCard();
    // Closes a card that has been open for CardSeconds; the host calls it once a frame.
    void closeCardWhenDue();
    // The banner's own control: through the grown-up check, a house card. Without a check
    // installed nothing opens.
    void bannerTapped();
    // Opens a house card for the visible banner; closing it raises the banner's OnAdClosed.
    void tapBanner();
    // The banner that is drawn at this moment, or none.
    const BannerView* visibleBanner() const;

    // Runs the notifications that are due; the host calls it once a frame.
    void deliverPending();
    // Makes sure the current scene has the host that draws the ads and delivers notifications.
    void attach(Scene& scene);

  private:
    friend class BannerView;
    friend class InterstitialAd;
    friend class AdsSdkHost;

    void load(BannerView& banner, const AdRequest& request);
    void load(InterstitialAd& ad, const AdRequest& request);
    void open(InterstitialAd& ad);
    bool record(const char* kind, const std::string& adUnitId, const AdRequest& request);
    void post(std::function<void()> notification);
    void attachToCurrentScene();
    void openCard();

    static bool noAdsAtStart_;

    bool noAds_ = noAdsAtStart_;
    std::vector<RequestRecord> requests_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::function<void()> onCardClosed_;
    bool cardOpen_ = false;
    double cardOpenedAt_ = 0;
    std::string cardFact_;
    std::string cardPicture_;
    int cardPictureCells_ = 1;
    GrownUpCheck grownUpCheck_ = nullptr;
    std::size_t factIndex_ = 0;
    Ref<AdsSdkHost> host_;
};

}  // namespace tam
