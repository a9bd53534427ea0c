/*
 * Turns touches into press and release calls, following one finger at a time. finger_ holds that
 * finger's number, or -1 when the button is free, and held() is read from it. Touches are heard
 * only between OnEnable and OnDisable.
 */
#include "game/motion/PressButton.h"

#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Collider2D.h"
#include "game/common/CameraHelper.h"

namespace tam {
namespace {

constexpr float kHeldShade = 0.75f;

}  // namespace

void PressButton::Start() {
    collider_ = object().getComponent<Collider2D>();
    sprite_ = object().getComponent<Sprite>();
}

void PressButton::OnEnable() {
    handlers_.attach([this](const FingerEvent& f) { fingerDown(f); }, nullptr,
                     [this](const FingerEvent& f) { fingerUp(f); });
}

// A button switched off while held lets go, so that nothing it drives keeps going.
void PressButton::OnDisable() {
    handlers_.detach();
    if (held()) {
        release();
    }
}

void PressButton::fingerDown(const FingerEvent& finger) {
    const Collider2D* collider = collider_.get();
    // A second finger is ignored while the first holds the button, and without a collider it
    // cannot be pressed.
    if (held() || !collider || CameraHelper::ColliderUnder(finger.position) != collider) {
        return;
    }
    // Set before the onPress calls, so that held() is already true for them.
    finger_ = finger.finger;
    if (Sprite* sprite = sprite_.get()) {
        sprite->color = {kHeldShade, kHeldShade, kHeldShade, sprite->color.a};
    }
    callAll(onPress);
}

void PressButton::fingerUp(const FingerEvent& finger) {
    if (finger.finger == finger_) {
        release();
    }
}

void PressButton::release() {
    // Cleared before the onRelease calls, so that held() is already false for them.
    finger_ = -1;
    if (Sprite* sprite = sprite_.get()) {
        sprite->color = {1, 1, 1, sprite->color.a};
    }
    callAll(onRelease);
}

void PressButton::callAll(const std::vector<Binding>& bindings) {
    for (const Binding& binding : bindings) {
        binding.call();
    }
}

}  // namespace tam
