/*
 * Keeps the look of a circuit part in step with its state. Start collects the sprite and the
 * voltage marks; each Update works out whether the marks and the lit look are due, and show passes
 * only changes on to showVoltageMarks and showLit. Derived parts override voltageMarksShown and
 * showLit to add their own behaviour.
 */
#include "game/components/ElectronicPuzzle.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/Sprite.h"

namespace tam {

void ElectronicPuzzle::Start() {
    sr = object().getComponent<Sprite>();
    if (const Sprite* own = sr.get()) {
        // The image set in the scene is kept as the unlit look before showLit can replace it.
        sprite = own->image;
    }
    if (sprite.empty()) {
        Log::info("sprite == null " + object().name());
    }
    voltArrow = object().findChild("voltage_arrow");
    voltDesc = object().findChild("voltage_desc");
}

bool ElectronicPuzzle::voltageMarksShown() const {
    return ShowAdvInfo && CarriesCurrent();
}

void ElectronicPuzzle::Update() {
    show({voltageMarksShown(), CarriesCurrent()});
}

void ElectronicPuzzle::show(Shown wanted) {
    // An unchanged state ends here, so a mark or image altered elsewhere is not corrected until
    // the state next changes.
    if (shown_ == wanted) {
        return;
    }
    shown_ = wanted;
    showVoltageMarks(wanted.marks);
    showLit(wanted.lit);
}

void ElectronicPuzzle::showVoltageMarks(bool shown) {
    if (SceneObject* arrow = voltArrow.get()) {
        arrow->setActive(shown);
    }
    if (SceneObject* label = voltDesc.get()) {
        label->setActive(shown);
    }
}

void ElectronicPuzzle::showLit(bool lit) {
    const std::string& image = lit ? spriteOn : sprite;
    Sprite* own = sr.get();
    // An empty name leaves the current image in place, so a part without spriteOn looks the same
    // lit or unlit.
    if (own && !image.empty() && own->image != image) {
        own->image = image;
    }
}

void ElectronicPuzzle::OnBatteryRotated() {
    turnArrowOver(voltArrow.get());
}

void ElectronicPuzzle::turnArrowOver(SceneObject* arrow) {
    if (arrow) {
        float& angle = arrow->node().localRotation.x;
        // std::remainder keeps the angle between -180 and 180, so repeated turns do not make it
        // grow: 0 becomes 180, and the next turn makes 360, which becomes 0.
        angle = std::remainder(angle + 180.0f, 360.0f);
    }
}

}  // namespace tam
