#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/components/ElectronicPuzzle.h"

namespace tam {

// A bulb: its glow (the direct child "lamp") shows while it is plugged in and its loop is
// closed, with a rising tone each time it lights; the level controller sizes the glow every
// frame by the loop's power.
class Bulb : public ElectronicPuzzle {
  public:
    TAM_COMPONENT(Bulb)

    Ref<SceneObject> lamp;

    void Start() override;

    // Scales the glow to 0.5 + 0.5 × power in x and y: half size at 0, full size at 1. A power
    // that is not a finite number counts as 0, so a broken input never reaches the picture.
    void SetLampPower(float power);

  protected:
    // The glow shows while the bulb is lit.
    void showLit(bool lit) override;

  private:
    // The glow's sprite, found once.
    Ref<Sprite> glow_;
    bool glowing_ = false;
};

}  // namespace tam
