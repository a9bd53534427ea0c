#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "game/common/TapOnCollider.h"

namespace tam {

class Collider2D;

// The on-board button that reverses the battery: a tap shorter than 0.2 seconds swaps the
// target's picture between its own and destImage and raises BatteryReversed, to which the
// level controller listens.
class RotateButton : public Behaviour {
  public:
    TAM_COMPONENT(RotateButton)

    Ref<SceneObject> destObj;
    std::string srcImage;
    std::string destImage;
    Ref<Sprite> destSr;
    bool useDest = false;
    // Raised once per accepted tap.
    Event<RotateButton, EmptyArgs> BatteryReversed;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // What a tap does: the other picture, and the battery turned round.
    void reverse();

    TapOnCollider taps_;
};

}  // namespace tam
