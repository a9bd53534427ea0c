#pragma once

#include <random>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace tam {

// Small round particles thrown out from the object (or from anywhere in the rectangle
// `emitArea` centred on it), falling with `gravity`, slowed by `drag` and fading over their life.
// Storage is reserved once, so emitting in play allocates nothing.
class ParticleEmitter final : public Behaviour {
  public:
    TAM_COMPONENT(ParticleEmitter)

    Color startColor;
    float startSize = 0.15f;
    float startSpeed = 2;
    float lifetime = 1;
    float gravity = 1;
    float emissionRate = 0;  // per second while playing; 0 emits only on Emit
    int maxParticles = 200;
    bool playing = true;
    Vec2 emitArea;   // world units; (0, 0) emits from the object's point
    float drag = 0;  // share of the speed lost per second: falling ends at gravity / drag
    int sortingOrder = 0;
    int burst = 0;  // emitted at once before the first frame: a puff, an explosion

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        Color color;
    };

    void Emit(int count);
    void Clear() { particles_.clear(); }
    const std::vector<Particle>& particles() const { return particles_; }
    int emittedTotal() const { return emittedTotal_; }

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    std::vector<Particle> particles_;
    std::minstd_rand random_{12345};
    float emissionDebt_ = 0;
    int emittedTotal_ = 0;
};

}  // namespace tam
