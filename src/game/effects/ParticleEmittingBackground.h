#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tam {

class SceneObject;

// Keeps a background emitter (snow, a cloud maker) at the horizontal distance from a moving
// object that it had before the first frame; its own height stays, its depth becomes 0.
class ParticleEmittingBackground : public Behaviour {
  public:
    TAM_COMPONENT(ParticleEmittingBackground)

    Ref<SceneObject> hero;
    float xDistToHero = 0;

    void Start() override;
    void Update() override;

  protected:
    // The object followed; CloudsEmitter names it differently.
    virtual const SceneObject* followed() const { return hero.get(); }
};

}  // namespace tam
