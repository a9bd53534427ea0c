#include "game/components/RotateButton.h"

#include <charconv>

#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "game/circuit/GameManager.h"
#include "game/common/CameraHelper.h"

namespace tam {
namespace {

std::string secondsText(double seconds) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, seconds).ptr;
    return std::string(text, end);
}

}  // namespace

void RotateButton::Start() {
    destSr = destObj ? destObj->getComponent<Sprite>() : nullptr;
    if (!destSr) {
        Log::error("RotateButton " + object().path() +
                   ": its destObj has no sprite; the picture never changes");
        return;
    }
    srcImage = destSr->image;
}

void RotateButton::Update() {
    // Written every frame, so the button has the last word over what the target shows.
    if (Sprite* target = destSr.get()) {
        const std::string& wanted = useDest ? destImage : srcImage;
        if (target->image != wanted) {
            target->image = wanted;
        }
    }
}

void RotateButton::OnEnable() {
    touchHandlers_.attach([this](const FingerEvent& finger) { OnFingerDown(finger); }, nullptr,
                          [this](const FingerEvent& finger) { OnFingerUp(finger); });
}

void RotateButton::OnDisable() {
    touchHandlers_.detach();
}

bool RotateButton::hit(Vec2 screenPosition) const {
    const Collider2D* own = object().getComponent<Collider2D>();
    return own && CameraHelper::ColliderUnder(screenPosition) == own;
}

void RotateButton::OnFingerDown(const FingerEvent& finger) {
    if (!hit(finger.position)) {
        return;
    }
    Log::info("RotateButton OnFingerDown ");
    trDown.Reset();
}

void RotateButton::OnFingerUp(const FingerEvent& finger) {
    if (hit(finger.position)) {
        const double held = trDown.TotalSeconds();
        Log::info("RotateButton OnFingerUp trDown.TotalSeconds = " + secondsText(held));
        if (held < TapSeconds) {
            useDest = !useDest;
            Log::info("RotateButton sprite = " + (destSr ? destSr->image : std::string()));
            if (GameManager* controller = GameManager::Instance.get()) {
                controller->OnBatteryRotated();
            }
        }
    }
    trDown.Reset();
}

}  // namespace tam
