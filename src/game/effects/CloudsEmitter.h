#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/effects/ParticleEmittingBackground.h"

namespace tam {

class ParticleEmitter;

// The emitter of a background that follows `car` across: a ParticleEmittingBackground that
// also takes the emitter on its object and says what it measured in the log.
class CloudsEmitter : public ParticleEmittingBackground {
  public:
    TAM_COMPONENT(CloudsEmitter)

    Ref<SceneObject> car;
    Ref<ParticleEmitter> par;

    void Start() override;

  protected:
    const SceneObject* followed() const override { return car.get(); }
};

}  // namespace tam
