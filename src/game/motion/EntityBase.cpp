/*
 * Gives animated entities their shared behaviour. OnStart finds the sprite and animation player
 * and builds the state switcher, which the state methods then depend on. Die is the way out: it
 * makes the explosion and the ghost as separate copies, which outlive the entity, then destroys
 * the entity and plays its sound.
 */
#include "game/motion/EntityBase.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AnimationPlayer.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "engine/session/Engine.h"
#include "game/app/ApplicationService.h"
#include "game/common/Factory.h"
#include "game/common/GameObjectExtensions.h"
#include "game/services/AudioService.h"

namespace tam {
namespace {

// An empty name or a missing audio service means silence, so callers pass their sound on
// unchecked.
void play(std::string_view sound) {
    if (!sound.empty() && AudioService::Instance) {
        AudioService::Instance->PlaySound(sound);
    }
}

}  // namespace

const tam::GameProgress& EntityBase::GameProgress() const {
    return ApplicationService::Instance().Progress;
}

std::string EntityBase::describe() const {
    return object().name() + " (" + std::string(typeName()) + ")";
}

void EntityBase::OnStart() {
    spriteRenderer = object().getComponent<Sprite>();
    animator = object().getComponent<AnimationPlayer>();
    animSwitcher = std::make_unique<AnimSwitcher>(*this, animator.get());
}

void EntityBase::SetAnimatedState(int state) {
    if (animSwitcher) {
        animSwitcher->SetAnimatedState(state);
    }
}

void EntityBase::AddAnimatedState(int stateID, std::string name, bool isIdle, bool stopsVelocity) {
    if (!animSwitcher) {
        // States added before OnStart has made the switcher are dropped without a message.
        return;
    }
    animSwitcher->AddAnimatedState(stateID, std::move(name));
    if (isIdle) {
        animSwitcher->AddIdle(stateID, stopsVelocity);
    }
}

bool EntityBase::ContainsState(int state) const {
    return animSwitcher && animSwitcher->ContainsState(state);
}

void EntityBase::Flip() {
    facingLeft = !facingLeft;
    // Derived from the facing just toggled, so the order matters: from facing right, facingLeft
    // becomes true and Direction (-1, 0).
    Direction = GetMoveDirectionFromFacing();
    // Negated rather than set from the facing, so the size is kept: a scale of 2 becomes -2, and 2
    // again on the next flip.
    node().localScale.x = -node().localScale.x;
}

Vec2 EntityBase::GetExplodePosition() {
    return node().position().xy();
}

bool EntityBase::IsShownByCamera() const {
    const Sprite* sprite = spriteRenderer.get();
    const Camera* camera = Camera::main();
    return sprite && camera && GameObjectExtensions::IsVisibleFrom(*sprite, *camera);
}

SceneObject* EntityBase::InstantiateExplosion(SceneObject* explosion, std::string_view sound) {
    return InstantiateExplosion(GetExplodePosition(), explosion, sound);
}

// Templates wait switched off in the scene; their copies come alive.
SceneObject* EntityBase::InstantiateExplosion(Vec2 position, SceneObject* explosion,
                                              std::string_view sound) {
    // A template passed in wins over the entity's own; with neither, the sound is not played
    // either.
    const SceneObject* original = explosion ? explosion : explodeObject.get();
    if (!original) {
        return nullptr;
    }
    play(sound);
    SceneObject* copy =
        Factory::Instantiate(*original, Vec3(position.x, position.y, 0), ExplosionLifeSeconds);
    if (copy) {
        copy->setActive(true);
    }
    return copy;
}

void EntityBase::explode() {
    if (!explodeObject) {
        return;
    }
    // The position comes from a virtual method, so a subclass can move the explosion away from the
    // object's centre.
    SceneObject* copy = InstantiateExplosion(GetExplodePosition());
    if (!copy) {
        return;
    }
    // With the default of 1 the copy goes after 1 second instead of 5; a value of 8 would still
    // end at 5.
    Engine::current().destroy(*copy, DestroyExplosionAfter);  // the earlier schedule wins
    if (auto* emitter = copy->getComponent<ParticleEmitter>()) {
        emitter->startColor = ExplodePartsColor;
    }
}

void EntityBase::leaveGhost() {
    const SceneObject* ghost = ghostPrefab.get();
    if (!ghost) {
        return;
    }
    if (SceneObject* copy = Factory::Instantiate(*ghost, object(), GhostSeconds)) {
        // Takes over the mirrored x scale too, so the ghost faces the way the entity did.
        copy->node().localScale = node().localScale;
        copy->setActive(true);
    }
}

// Once: a second landing in the same frame finds it already on its way out.
void EntityBase::Die() {
    if (dying_) {
        return;
    }
    dying_ = true;
    Log::info("Die " + object().name());
    // Both steps read this object's position or scale, so they come before its destruction.
    explode();
    leaveGhost();
    Engine::current().destroy(object());
    play(DeathSound);
}

void EntityBase::AddHarmingTag(std::string tag) {
    killingTags.push_back(std::move(tag));
}

// Tags must match exactly; with an empty list nothing harms the entity.
bool EntityBase::IsHarmedBy(std::string_view tag) const {
    return std::find(killingTags.begin(), killingTags.end(), tag) != killingTags.end();
}

Vec2 EntityBase::GetMoveDirectionFromFacing() const {
    return facingLeft ? Vec2{-1, 0} : Vec2{1, 0};
}

}  // namespace tam
