/*
 * Moves the battery's voltage arrow and label to one of two marks on each Update, chosen by
 * SnappedTo. Start finds the marks and measures the distance from arrow to label, which
 * PositionVolt then keeps.
 */
#include "game/components/Battery.h"

#include "engine/core/Log.h"

namespace tam {
void Battery::Start() {
    ElectronicPuzzle::Start();
    initPh = object().findChild("init_voltage_ph");
    snappedPh = object().findChild("snapped_voltage_ph");
    if (!hasMarks()) {
        Log::error(
            "Battery " + object().path() +
            " lacks one of voltage_arrow, voltage_desc, init_voltage_ph, snapped_voltage_ph; "
            "its voltage marks stay where they are");
        return;
    }
    // Must be measured before the first PositionVolt, which moves both. An arrow at x 3 and a
    // label at x 5 give 2.
    xPosDiff = voltDesc->node().position().x - voltArrow->node().position().x;
    PositionVolt();
}

void Battery::Update() {
    ElectronicPuzzle::Update();
    // Checked again on each frame because PositionVolt dereferences the references without a test
    // of its own.
    if (hasMarks()) {
        PositionVolt();
    }
}

// The battery's marks do not wait for a closed loop or a slot.
bool Battery::voltageMarksShown() const {
    return ShowAdvInfo;
}

void Battery::PositionVolt() {
    const SceneObject& mark = SnappedTo ? *snappedPh : *initPh;
    const Vec3 arrowAt = mark.node().position();
    voltArrow->node().setPosition(arrowAt);
    voltDesc->node().setPosition(arrowAt + Vec3{xPosDiff, 0, 0});
}

}  // namespace tam
