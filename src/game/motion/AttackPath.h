#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/motion/PathBase.h"

namespace tam {

class SceneObject;

// Moves `Me` toward `Hero` by Speed per step along the line between them, after a wait of
// |TimeOffset| / |Speed| steps when TimeOffset is negative (unless AttackIgnoringDistance).
// It does not stop at the hero: closer than a step, it passes beyond and turns back.
class AttackPath : public PathBase {
  public:
    Ref<SceneObject> Hero;
    Ref<SceneObject> Me;
    // Called once, the first time the path moves; Reset does not re-arm it.
    std::function<void()> OnActivate;
    bool AttackIgnoringDistance = false;
    float CurrentTime = 0;

    void Reset() override { CurrentTime = TimeOffset(); }
    Vec2 GetNextStep() override;
    bool activated() const { return activated_; }

  private:
    bool activated_ = false;
};

}  // namespace tam
