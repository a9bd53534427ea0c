/*
 * Turns finger events into a press and a tap on one collider, from attach until detach. fingerDown
 * restarts the timer and calls the press action; fingerUp reads the timer and calls the tap action
 * if the finger comes up over the collider within TapSeconds.
 */
#include "game/common/TapOnCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/common/CameraHelper.h"
#include "game/common/SecondsText.h"

namespace tam {

void TapOnCollider::attach(std::string_view logName, Target target, Action pressed, Action tapped) {
    logName_ = logName;
    target_ = std::move(target);
    pressed_ = std::move(pressed);
    tapped_ = std::move(tapped);
    handlers_.attach([this](const FingerEvent& finger) { fingerDown(finger); }, nullptr,
                     [this](const FingerEvent& finger) { fingerUp(finger); });
}

void TapOnCollider::detach() {
    handlers_.detach();
    look_.release();
    pressingFinger_ = -1;
}

bool TapOnCollider::over(Vec2 screenPosition) const {
    // The target is looked up anew for each event, so it may change or be absent in between;
    // without one, no position counts as over it.
    const Collider2D* collider = target_ ? target_() : nullptr;
    return collider && CameraHelper::ColliderUnder(screenPosition) == collider;
}

void TapOnCollider::fingerDown(const FingerEvent& finger) {
    if (!over(finger.position)) {
        return;
    }
    Log::info(logName_ + " OnFingerDown ");
    trDown_.Reset();
    if (const Collider2D* collider = target_()) {
        look_.press(collider->object());
        pressingFinger_ = finger.finger;
    }
    if (pressed_) {
        pressed_();
    }
}

void TapOnCollider::fingerUp(const FingerEvent& finger) {
    // Only the finger that started the pressed look ends it, wherever it comes up; another finger
    // leaves it alone.
    if (finger.finger == pressingFinger_) {
        look_.release();
        pressingFinger_ = -1;
    }
    if (over(finger.position)) {
        const double held = trDown_.TotalSeconds();
        Log::info(logName_ + " OnFingerUp trDown.TotalSeconds = " + secondsText(held));
        if (held < TapSeconds && tapped_) {
            tapped_();
        }
    }
    trDown_.Reset();
}

}  // namespace tam
