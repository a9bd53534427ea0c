/*
 * Start stores the signed x offset and Update adds it back: an emitter at 2 with its target at 5
 * keeps -3.
 */
#include "game/effects/ParticleEmittingBackground.h"

#include "engine/core/SceneObject.h"

namespace tam {

void ParticleEmittingBackground::Start() {
    if (const SceneObject* target = followed()) {
        xDistToHero = node().position().x - target->node().position().x;
    }
}

void ParticleEmittingBackground::Update() {
    if (const SceneObject* target = followed()) {
        Node& own = node();
        own.setPosition({target->node().position().x + xDistToHero, own.position().y, 0});
    }
}

}  // namespace tam
