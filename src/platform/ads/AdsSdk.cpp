#include "platform/ads/AdsSdk.h"

#include <array>

#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"
#include "platform/ads/AdsSdkHost.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"

namespace tam {
namespace {

constexpr std::array<const char*, 6> kCircuitFacts = {
    "A battery pushes electrons all the way round a closed loop.",
    "An open switch leaves a gap in the loop, and the current stops.",
    "A bulb glows because current warms its very thin wire.",
    "An LED lets the current pass in one direction only.",
    "A resistor makes the current smaller, so the bulb glows less.",
    "A wire that skips the bulb makes a short circuit: the bulb stays dark.",
};

std::int64_t currentFrame() {
    return Engine::exists() ? Engine::current().time().frameCount : 0;
}

}  // namespace

AdsSdk& AdsSdk::instance() {
    static AdsSdk sdk;
    return sdk;
}

bool AdsSdk::adsSwitchedOff() const {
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
    const bool filled = !adsSwitchedOff();
    requests_.push_back({kind, adUnitId, request, currentFrame(), filled});
    attachToCurrentScene();
    return filled;
}

void AdsSdk::load(BannerView& banner, const AdRequest& request) {
    const bool filled = record("banner", banner.adUnitId(), request);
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
    cardOpen_ = true;
    cardFact_ = nextFact();
    attachToCurrentScene();
    auto weak = ad.weak_from_this();
    post([weak] {
        if (auto a = weak.lock()) {
            a->OnAdOpening.raise(*a, {});
        }
    });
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
    if (!banner || cardOpen_) {
        return;
    }
    cardOpen_ = true;
    cardFact_ = nextFact();
    onCardClosed_ = [this, weak = banner->weak_from_this()] {
        post([weak] {
            if (auto b = weak.lock()) {
                b->OnAdClosed.raise(*b, {});
            }
        });
    };
}

void AdsSdk::closeCard() {
    if (!cardOpen_) {
        return;
    }
    cardOpen_ = false;
    cardFact_.clear();
    if (auto closed = std::move(onCardClosed_)) {
        onCardClosed_ = nullptr;
        closed();
    }
}

const BannerView* AdsSdk::visibleBanner() const {
    for (const auto& weak : banners_) {
        if (auto banner = weak.lock(); banner && banner->visible()) {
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
    due.swap(pending_);
    for (auto& notification : due) {
        notification();
    }
}

void AdsSdk::attach(Scene& scene) {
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

std::string AdsSdk::nextFact() {
    const char* fact = kCircuitFacts[factIndex_ % kCircuitFacts.size()];
    ++factIndex_;
    return fact;
}

void AdsSdk::reset() {
    *this = AdsSdk();
}

}  // namespace tam
