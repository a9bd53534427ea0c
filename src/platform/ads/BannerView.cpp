/*
 * Load requests go to the shared AdsSdk, while this object holds the flags that visible()
 * combines. show() and hide() touch only shown_, so they can be called before a load has been
 * answered.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdsSdk.h"

namespace tam {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::create(std::string adUnitId, AdSize size,
                                               AdPosition position) {
    // make_shared could not reach the private constructor, hence the plain new.
    return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

void BannerView::loadAd(const AdRequest& request) {
    if (!destroyed_) {
        AdsSdk::instance().load(*this, request);
    }
}

void BannerView::show() {
    shown_ = true;
}
void BannerView::hide() {
    shown_ = false;
}

void BannerView::destroy() {
    destroyed_ = true;
    loaded_ = false;
}

}  // namespace tam
