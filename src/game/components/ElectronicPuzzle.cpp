#include "game/components/ElectronicPuzzle.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/Sprite.h"

namespace tam {
namespace {

SceneObject* directChild(const SceneObject& parent, std::string_view name) {
    Node* child = parent.node().find(name);
    return child ? &child->object() : nullptr;
}

}  // namespace

void ElectronicPuzzle::Start() {
    sr = object().getComponent<Sprite>();
    if (const Sprite* own = sr.get()) {
        sprite = own->image;
    }
    if (sprite.empty()) {
        Log::info("sprite == null " + object().name());
    }
    voltArrow = directChild(object(), "voltage_arrow");
    voltDesc = directChild(object(), "voltage_desc");
}

bool ElectronicPuzzle::voltageMarksShown() const {
    return ShowAdvInfo && CarriesCurrent();
}

void ElectronicPuzzle::Update() {
    showVoltageMarks(voltageMarksShown());
    showPicture(CarriesCurrent() ? spriteOn : sprite);
}

void ElectronicPuzzle::showVoltageMarks(bool shown) {
    if (SceneObject* arrow = voltArrow.get()) {
        arrow->setActive(shown);
    }
    if (SceneObject* label = voltDesc.get()) {
        label->setActive(shown);
    }
}

void ElectronicPuzzle::showPicture(const std::string& image) {
    Sprite* own = sr.get();
    if (own && !image.empty() && own->image != image) {
        own->image = image;
    }
}

void ElectronicPuzzle::OnBatteryRotated() {
    if (SceneObject* arrow = voltArrow.get()) {
        // Kept within half a turn either way, so that two reversals give the starting angle back.
        float& angle = arrow->node().localRotation.x;
        angle = std::remainder(angle + 180.0f, 360.0f);
    }
}

}  // namespace tam
