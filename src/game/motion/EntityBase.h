#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/motion/AnimSwitcher.h"
#include "game/motion/EntityStates.h"

namespace tam {

class AnimationPlayer;
class GameProgress;
class SceneObject;
class Sprite;

// A base for animated characters and objects: animation states by number, facing and
// flipping, death with an explosion and a ghost, and the tags of what harms it.
class EntityBase : public Behaviour {
  public:
    TAM_COMPONENT(EntityBase)
    using States = EntityStates;

    static constexpr float ExplosionLifeSeconds = 5;
    static constexpr float GhostSeconds = 3;

    Ref<SceneObject> explodeObject;  // template of the explosion made on death
    std::string DeathSound;
    Color ExplodePartsColor;
    Vec2 Direction;                // the walking direction Flip sets
    Ref<SceneObject> ghostPrefab;  // template shown for a while after death
    float DestroyExplosionAfter = 1;
    std::vector<std::string> killingTags;
    bool facingLeft = false;
    Ref<Sprite> spriteRenderer;
    Ref<AnimationPlayer> animator;
    std::unique_ptr<AnimSwitcher> animSwitcher;

    int CurrentState() const { return animSwitcher ? animSwitcher->CurrentState : -1; }
    // The player's progress, as the application service holds it.
    const tam::GameProgress& GameProgress() const;
    // "<object name> (<type>)", for messages.
    std::string describe() const;

    // Finds the sprite and the animation player and makes the state switcher. Subclasses
    // that use animation states call it from their own set-up.
    virtual void OnStart();
    virtual bool CanFlipWalking() { return IsIdle(); }
    virtual bool IsIdle() { return animSwitcher && animSwitcher->IsIdle(); }
    virtual void Flip();
    virtual Vec2 GetExplodePosition();

    void SetAnimatedState(int state);
    void AddAnimatedState(int stateID, std::string name, bool isIdle = false,
                          bool stopsVelocity = false);
    bool ContainsState(int state) const;

    bool IsShownByCamera() const;
    void Die();
    bool dying() const { return dying_; }
    // A copy of the explosion template (the entity's own when none is given) that goes after
    // 5 seconds; none without a template. A sound name given is played.
    SceneObject* InstantiateExplosion(SceneObject* explosion = nullptr,
                                      std::string_view sound = "");
    SceneObject* InstantiateExplosion(Vec2 position, SceneObject* explosion = nullptr,
                                      std::string_view sound = "");
    void AddHarmingTag(std::string tag);
    bool IsHarmedBy(std::string_view tag) const;
    Vec2 GetMoveDirectionFromFacing() const;

  private:
    void explode();
    void leaveGhost();

    bool dying_ = false;
};

}  // namespace tam
