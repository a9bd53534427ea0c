#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "platform/ads/AdEventArgs.h"
#include "platform/ads/AdRequest.h"

namespace tam {

// Banner size in density-independent pixels.
struct AdSize {
    int width;
    int height;
    static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// A banner strip of the ads SDK. A load is answered at the next frame by OnAdLoaded, after
// which the banner shows by itself until hidden, or by OnAdFailedToLoad with a message.
// Tapping the banner opens a house card; closing that card raises OnAdClosed.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    static std::shared_ptr<BannerView> create(std::string adUnitId, AdSize size,
                                              AdPosition position);

    Event<BannerView, AdEventArgs> OnAdLoaded;
    Event<BannerView, AdEventArgs> OnAdFailedToLoad;
    Event<BannerView, AdEventArgs> OnAdClosed;

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    // A destroyed banner shows nothing and ignores every later call.
    void destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    // Drawn on the screen at this moment.
    bool visible() const { return loaded_ && shown_ && !destroyed_; }

  private:
    friend class AdsSdk;
    BannerView(std::string adUnitId, AdSize size, AdPosition position);

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool shown_ = true;
    bool destroyed_ = false;
};

}  // namespace tam
