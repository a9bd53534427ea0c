#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "platform/ads/AdEventArgs.h"
#include "platform/ads/AdRequest.h"

namespace tam {

// A full-screen ad of the ads SDK: one of the game's house cards. A load is answered at the
// next frame by OnAdLoaded or OnAdFailedToLoad; show() on a loaded ad opens the card
// (OnAdOpening), and the card's close control ends it (OnAdClosed). Each load serves one show.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
  public:
    static std::shared_ptr<InterstitialAd> create(std::string adUnitId);

    Event<InterstitialAd, AdEventArgs> OnAdLoaded;
    Event<InterstitialAd, AdEventArgs> OnAdFailedToLoad;
    Event<InterstitialAd, AdEventArgs> OnAdOpening;
    Event<InterstitialAd, AdEventArgs> OnAdClosed;

    void loadAd(const AdRequest& request);
    bool isLoaded() const { return loaded_ && !destroyed_; }
    void show();
    // A destroyed ad is never loaded again and never shows.
    void destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    bool destroyed() const { return destroyed_; }
    // "InterstitialAd(unit, loaded)" for log lines.
    std::string describe() const;

  private:
    friend class AdsSdk;
    explicit InterstitialAd(std::string adUnitId);

    std::string adUnitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace tam
