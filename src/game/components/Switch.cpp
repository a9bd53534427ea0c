#include "game/components/Switch.h"

#include <charconv>
#include <string>

#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "game/common/CameraHelper.h"
#include "game/components/Rotator.h"

namespace tam {
namespace {

// The shortest text that reads back as the same number.
std::string secondsText(double seconds) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, seconds).ptr;
    return std::string(text, end);
}

}  // namespace

void Switch::Start() {
    ElectronicPuzzle::Start();
    Node* lever = node().find("palka_k");
    if (!lever) {
        Log::error("Switch " + object().name() +
                   " has no lever child palka_k and cannot be tapped");
        return;
    }
    stick = &lever->object();
    leverCollider_ = stick->getComponent<Collider2D>();
    rot = stick->getComponent<Rotator>();
    if (!rot) {
        Log::error("Switch " + object().name() + ": its lever palka_k has no Rotator");
        return;
    }
    // The lever stays put until the first toggle.
    rot->setEnabled(false);
    rot->MaxSteps = kLeverSteps;
}

void Switch::OnEnable() {
    touchHandlers_.attach([this](const FingerEvent& finger) { OnFingerDown(finger); }, nullptr,
                          [this](const FingerEvent& finger) { OnFingerUp(finger); });
}

void Switch::OnDisable() {
    touchHandlers_.detach();
}

bool Switch::leverHit(Vec2 screenPosition) const {
    const Collider2D* lever = leverCollider_.get();
    return lever && CameraHelper::ColliderUnder(screenPosition) == lever;
}

void Switch::OnFingerDown(const FingerEvent& finger) {
    if (!leverHit(finger.position)) {
        return;
    }
    Log::info("Switch OnFingerDown ");
    trDown.Reset();
    OnSwitchChanged.raise(*this, EmptyArgs::Empty);
}

void Switch::OnFingerUp(const FingerEvent& finger) {
    if (leverHit(finger.position)) {
        const double held = trDown.TotalSeconds();
        Log::info("Switch OnFingerUp trDown.TotalSeconds = " + secondsText(held));
        if (held < kTapSeconds) {
            SwitchState();
        }
    }
    trDown.Reset();
}

void Switch::SwitchState() {
    if (Rotator* lever = rot.get()) {
        if (!lever->enabled()) {
            lever->setEnabled(true);
        } else if (lever->RotationInProgress()) {
            return;
        }
        lever->ResetStepsCounters();
        lever->rotStep = -lever->rotStep;
    }
    On = !On;
}

}  // namespace tam
