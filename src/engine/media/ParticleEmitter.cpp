/*
 * Keeps a bounded list of particles, filled by a burst at the start and then at a steady rate.
 * Update emits before it moves and ages the list, so new particles take their first step in the
 * same frame.
 */
#include "engine/media/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"

namespace tam {

void ParticleEmitter::Awake() {
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleEmitter::Start() {
    Emit(burst);
}

void ParticleEmitter::Emit(int count) {
    std::uniform_real_distribution<float> angle(0, 2 * std::numbers::pi_v<float>);
    std::uniform_real_distribution<float> speed(0.5f, 1.0f);
    std::uniform_real_distribution<float> across(-0.5f, 0.5f);
    const Vec2 origin = node().position().xy();
    // Particles beyond maxParticles are dropped, not put off until there is room.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float a = angle(random_);
        const float s = startSpeed * speed(random_);
        Vec2 start = origin;
        if (emitArea.x != 0 || emitArea.y != 0) {
            start += Vec2{emitArea.x * across(random_), emitArea.y * across(random_)};
        }
        particles_.push_back({start, {std::cos(a) * s, std::sin(a) * s}, 0, startColor});
        ++emittedTotal_;
    }
}

void ParticleEmitter::Update() {
    const float dt = Engine::current().time().deltaTime;
    if (playing && emissionRate > 0) {
        // Carries the fraction between frames: 1.5 due emits 1 and keeps 0.5, so another 1.5 then
        // emits 2.
        emissionDebt_ += emissionRate * dt;
        const int due = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(due);
        Emit(due);
    }
    // Worked out once a frame: the loop below runs for every flake of a snowy sky.
    const float fall = gravity * 9.81f * dt;
    // Stops at zero, so strong drag in a long frame halts a particle instead of reversing it.
    const float keep = std::max(0.0f, 1 - drag * dt);
    // Alpha reaches zero just as the lifetime ends; the floor prevents a division by zero.
    const float fadePerSecond = startColor.a / std::max(lifetime, 0.001f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= fall;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.color.a = std::max(0.0f, startColor.a - p.age * fadePerSecond);
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

}  // namespace tam
