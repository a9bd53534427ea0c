#include "game/components/Battery.h"

#include "engine/core/Log.h"

namespace tam {
namespace {

Ref<SceneObject> childNamed(const Node& node, std::string_view name) {
    Node* found = node.find(name);
    return found ? &found->object() : nullptr;
}

}  // namespace

void Battery::Start() {
    ElectronicPuzzle::Start();
    initPh = childNamed(node(), "init_voltage_ph");
    snappedPh = childNamed(node(), "snapped_voltage_ph");
    if (!hasMarks()) {
        Log::error(
            "Battery " + object().path() +
            " lacks one of voltage_arrow, voltage_desc, init_voltage_ph, snapped_voltage_ph; "
            "its voltage marks stay where they are");
        return;
    }
    xPosDiff = voltDesc->node().position().x - voltArrow->node().position().x;
    PositionVolt();
}

void Battery::Update() {
    ElectronicPuzzle::Update();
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
