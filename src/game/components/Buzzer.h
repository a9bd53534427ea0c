#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TimeTracker.h"
#include "game/components/ElectronicPuzzle.h"

namespace tam {

// A buzzer: while its loop is closed and it is plugged in it shows its sound marker (the
// direct child "sound") and plays "Buzzer" again every 2.2 seconds.
class Buzzer : public ElectronicPuzzle {
  public:
    TAM_COMPONENT(Buzzer)

    static constexpr double RepeatSeconds = 2.2;

    // Created with the buzzer, so the first sound waits until the buzzer is 2.2 seconds old.
    TimeTracker tr;
    Ref<SceneObject> sound;

    void Start() override;
    void Update() override;

  protected:
    // The sound marker shows while the buzzer is lit.
    void showLit(bool lit) override;
};

}  // namespace tam
