/*
 * Passes loading and opening on to the shared AdsSdk and guards both with its own flags.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdsSdk.h"

namespace tam {

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string adUnitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::loadAd(const AdRequest& request) {
    if (!destroyed_) {
        AdsSdk::instance().load(*this, request);
    }
}

void InterstitialAd::show() {
    if (!isLoaded()) {
        return;
    }
    // Cleared before open(), so code that runs inside that call finds isLoaded() false and a
    // nested show() returns at once.
    loaded_ = false;  // one load serves one show
    AdsSdk::instance().open(*this);
}

void InterstitialAd::destroy() {
    destroyed_ = true;
    loaded_ = false;
}

std::string InterstitialAd::describe() const {
    // The destroyed state is tested first and hides the other two.
    return "InterstitialAd(" + adUnitId_ +
           (destroyed_   ? ", destroyed)"
            : isLoaded() ? ", loaded)"
                         : ", not loaded)");
}

}  // namespace tam
