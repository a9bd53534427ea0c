#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/components/ElectronicPuzzle.h"

namespace tam {

// The battery: its voltage arrow and label stand at the mark "init_voltage_ph" while the
// battery is loose and at "snapped_voltage_ph" once it sits in a slot, and they show whenever
// the advanced information is on, whether or not the loop is closed.
class Battery : public ElectronicPuzzle {
  public:
    TAM_COMPONENT(Battery)

    Ref<SceneObject> initPh;
    Ref<SceneObject> snappedPh;
    // Horizontal distance from the arrow to the label, as the scene placed them.
    float xPosDiff = 0;

    void Start() override;
    void Update() override;

  protected:
    bool voltageMarksShown() const override;

  private:
    void PositionVolt();
    bool hasMarks() const { return voltArrow && voltDesc && initPh && snappedPh; }
};

}  // namespace tam
