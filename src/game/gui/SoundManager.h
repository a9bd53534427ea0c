#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace tam {

// The sound button: switches every sound effect off or on at once for the rest of the run
// (not stored) and crosses out its picture while sound is off.
class SoundManager : public Behaviour {
  public:
    TAM_COMPONENT(SoundManager)

    Ref<SceneObject> musicOff;
    Ref<SceneObject> soundOff;

    void Awake() override;
    void SwitchSound();

  private:
    void showMark();
};

}  // namespace tam
