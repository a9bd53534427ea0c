/*
 * Plays the part of an ads network inside the game: it records each load, decides at once whether
 * it is filled and reports the outcome later through a queue. AdsSdkHost drives it once a frame by
 * calling closeCardWhenDue and then deliverPending, so a timed close is announced in the same
 * frame. Banners and interstitials share one card, and onCardClosed_ remembers whom to tell when
 * it closes. Ads are held by weak pointers, so a queued notification does not keep one alive.
 */
#include "platform/ads/AdsSdk.h"

#include <array>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"
#include "platform/ads/AdsSdkHost.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"

namespace tam {
namespace {

// Each fact with the piece that tells it to a child who cannot read yet, lit, and how many
// board cells wide that piece is.
struct CircuitFact {
    const char* text;
    const char* picture;
    int cells;
};

// Shown in turn by openCard. The host draws a piece 240 units high and 240 wide per cell, so the
// battery is 480 by 240. It refreshes the picture only when the text changes, so the texts must
// differ from each other.
constexpr std::array<CircuitFact, 6> kCircuitFacts = {{
    {"A battery pushes electrons all the way round a closed loop.", "battery_on", 2},
    {"An open switch leaves a gap in the loop, and the current stops.", "switch_open", 1},
    {"A bulb glows because current warms its very thin wire.", "bulb_on", 1},
    {"An LED lets the current pass in one direction only.", "led_on", 1},
    {"A resistor makes the current smaller, so the bulb glows less.", "resistor_on", 1},
    {"A wire that skips the bulb makes a short circuit: the bulb stays dark.", "wire_t_on", 1},
}};

std::int64_t currentFrame() {
    return Engine::exists() ? Engine::current().time().frameCount : 0;
}

}  // namespace

bool AdsSdk::noAdsAtStart_ = false;

AdsSdk& AdsSdk::instance() {
    return Engine::current().service<AdsSdk>();
}

void AdsSdk::setNoAdsAtStart(bool noAds) {
    noAdsAtStart_ = noAds;
}

bool AdsSdk::adsSwitchedOff() const {
    // Either switch is enough, and the stored setting is read afresh each time, so setNoAds(false)
    // does not override it.
    return noAds_ || (Engine::exists() && Engine::current().prefs().getInt(NoAdsSetting, 0) != 0);
}

nlohmann::json AdsSdk::toJson() const {
    nlohmann::json requests = nlohmann::json::array();
    for (const RequestRecord& r : requests_) {
        nlohmann::json entry = r.request.toJson();
        entry["kind"] = r.kind;
        entry["adUnitId"] = r.adUnitId;
        entry["frame"] = r.frame;
        entry["filled"] = r.filled;
        requests.push_back(std::move(entry));
    }
    return {{"noAds", adsSwitchedOff()},
            {"requests", std::move(requests)},
            {"bannerVisible", visibleBanner() != nullptr},
            {"card", cardOpen_ ? nlohmann::json(cardFact_) : nlohmann::json()}};
}

bool AdsSdk::record(const char* kind, const std::string& adUnitId, const AdRequest& request) {
    // Fixed at the time of the request: switching ads on or off before the delivery does not
    // change the outcome.
    const bool filled = !adsSwitchedOff();
    requests_.push_back({kind, adUnitId, request, currentFrame(), filled});
    attachToCurrentScene();
    return filled;
}

void AdsSdk::load(BannerView& banner, const AdRequest& request) {
    const bool filled = record("banner", banner.adUnitId(), request);
    // Drops dead entries and this banner's old one, so a reload leaves it listed once, at the end:
    // A, B becomes B, A when A loads again, and B is then found first if both are visible.
    std::erase_if(banners_,
                  [&banner](const auto& b) { return b.expired() || b.lock().get() == &banner; });
    banners_.push_back(banner.weak_from_this());
    post([weak = banner.weak_from_this(), filled] {
        auto b = weak.lock();
        if (!b || b->destroyed()) {
            return;
        }
        if (filled) {
            b->loaded_ = true;
            b->OnAdLoaded.raise(*b, {});
        } else {
            b->OnAdFailedToLoad.raise(*b, {NoFillMessage});
        }
    });
}

void AdsSdk::load(InterstitialAd& ad, const AdRequest& request) {
    const bool filled = record("interstitial", ad.adUnitId(), request);
    post([weak = ad.weak_from_this(), filled] {
        auto a = weak.lock();
        if (!a || a->destroyed()) {
            return;
        }
        if (filled) {
            a->loaded_ = true;
            a->OnAdLoaded.raise(*a, {});
        } else {
            a->OnAdFailedToLoad.raise(*a, {NoFillMessage});
        }
    });
}

void AdsSdk::open(InterstitialAd& ad) {
    openCard();
    attachToCurrentScene();
    auto weak = ad.weak_from_this();
    post([weak] {
        if (auto a = weak.lock()) {
            a->OnAdOpening.raise(*a, {});
        }
    });
    // Runs inside closeCard and only queues the event, so OnAdClosed comes after the OnAdOpening
    // queued above.
    onCardClosed_ = [this, weak] {
        post([weak] {
            if (auto a = weak.lock()) {
                a->OnAdClosed.raise(*a, {});
            }
        });
    };
}

void AdsSdk::tapBanner() {
    std::shared_ptr<BannerView> banner;
    for (const auto& weak : banners_) {
        if (auto b = weak.lock(); b && b->visible()) {
            banner = b;
            break;
        }
    }
    // The grown-up check may pass some time after the tap, so the banner is looked up anew, and a
    // card already up keeps its own close callback.
    if (!banner || cardOpen_) {
        return;
    }
    openCard();
    onCardClosed_ = [this, weak = banner->weak_from_this()] {
        post([weak] {
            if (auto b = weak.lock()) {
                b->OnAdClosed.raise(*b, {});
            }
        });
    };
}

void AdsSdk::bannerTapped() {
    if (!grownUpCheck_) {
        Log::error("ads: no grown-up check is installed; the banner tap opens nothing");
        return;
    }
    grownUpCheck_([] { AdsSdk::instance().tapBanner(); });
}

void AdsSdk::closeCardWhenDue() {
    // A card opened at 10.0 seconds goes in the first frame at 18.0 or later.
    if (cardOpen_ && Clock::current().seconds() - cardOpenedAt_ >= CardSeconds) {
        closeCard();
    }
}

void AdsSdk::closeCard() {
    if (!cardOpen_) {
        return;
    }
    cardOpen_ = false;
    cardFact_.clear();
    cardPicture_.clear();
    // A moved-from std::function is left in an unspecified state, so the member is emptied by hand
    // before the call.
    if (auto closed = std::move(onCardClosed_)) {
        onCardClosed_ = nullptr;
        closed();
    }
}

const BannerView* AdsSdk::visibleBanner() const {
    for (const auto& weak : banners_) {
        if (auto banner = weak.lock(); banner && banner->visible()) {
            // The shared pointer is let go on return, so the result is valid only while the
            // banner's owner keeps it.
            return banner.get();
        }
    }
    return nullptr;
}

void AdsSdk::post(std::function<void()> notification) {
    pending_.push_back(std::move(notification));
}

void AdsSdk::deliverPending() {
    if (pending_.empty()) {
        return;
    }
    // Handlers may load again; what they post waits for the next frame.
    std::vector<std::function<void()>> due;
    // Swapping also keeps the loop valid: a handler's push_back could otherwise reallocate the
    // list being walked.
    due.swap(pending_);
    for (auto& notification : due) {
        notification();
    }
}

void AdsSdk::attach(Scene& scene) {
    // A host in another scene does not count, so a call after a scene change creates one in the
    // new scene.
    if (AdsSdkHost* host = host_.get(); host && host->object().scene() == &scene) {
        return;
    }
    SceneObject& object = scene.create("AdsSdk");
    host_ = &object.addComponent<AdsSdkHost>();
}

void AdsSdk::attachToCurrentScene() {
    if (Engine::exists()) {
        if (Scene* scene = Engine::current().scene()) {
            attach(*scene);
        }
    }
}

void AdsSdk::openCard() {
    // The index runs on and wraps here: the seventh card has index 6, and 6 % 6 = 0 is the first
    // fact again.
    const CircuitFact& fact = kCircuitFacts[factIndex_ % kCircuitFacts.size()];
    ++factIndex_;
    cardOpen_ = true;
    cardOpenedAt_ = Clock::current().seconds();
    cardFact_ = fact.text;
    cardPicture_ = fact.picture;
    cardPictureCells_ = fact.cells;
}

}  // namespace tam
