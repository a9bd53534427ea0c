/*
 * Shows whether the bulb is lit through the alpha of its glow sprite, and how strongly through the
 * scale of the same child, so either can change without the other.
 */
#include "game/components/Bulb.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "game/common/GameObjectExtensions.h"
#include "game/services/ActionSounds.h"
#include "game/services/AudioService.h"

namespace tam {

void Bulb::Start() {
    ElectronicPuzzle::Start();
    lamp = object().findChild("lamp");
    if (!lamp) {
        Log::error(std::string(typeName()) + " " + object().path() +
                   " has no child \"lamp\"; it never glows");
        return;
    }
    glow_ = lamp->getComponent<Sprite>();
}

void Bulb::showLit(bool lit) {
    ElectronicPuzzle::showLit(lit);
    if (Sprite* glow = glow_.get()) {
        GameObjectExtensions::SetAlpha(*glow, lit ? 1.0f : 0.0f);
    }
    // Only the step from dark to lit plays the tone; glowing_ holds the previous state, so a
    // repeated call with true stays silent.
    if (lit && !glowing_) {
        AudioService::PlayAction(ActionSounds::LampOn);
    }
    glowing_ = lit;
}

void Bulb::SetLampPower(float power) {
    SceneObject* glow = lamp.get();
    if (!glow) {
        return;
    }
    // A power of 0.6 gives 0.5 + 0.3 = 0.8.
    const float size = 0.5f + 0.5f * (std::isfinite(power) ? power : 0.0f);
    glow->node().localScale = {size, size, 1};
}

}  // namespace tam
