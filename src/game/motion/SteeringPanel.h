#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace tam {

// Turns four direction buttons (up, down, left, right) into a direction that it writes into
// its target every frame: right wins over left and up over down; an axis with neither held
// takes DefaultDirection's value. A diagonal is (±1, ±1), not shortened.
class SteeringPanel : public Behaviour {
  public:
    TAM_COMPONENT(SteeringPanel)

    // What a panel steers.
    class ITarget {
      public:
        virtual ~ITarget() = default;
        virtual Vec2 Direction() const = 0;
        virtual void SetDirection(Vec2 direction) = 0;
        // The target's life, so that the panel lets go of a target that is gone.
        virtual Lifetime::Ticket lifeTicket() const = 0;
    };

    // The panel created last.
    static Ref<SteeringPanel> Instance;

    Ref<ITarget> Target;
    Vec2 DefaultDirection;
    bool upDown = false;
    bool downDown = false;
    bool leftDown = false;
    bool rightDown = false;

    void OnUpDown() { upDown = true; }
    void OnUpUp() { upDown = false; }
    void OnDownDown() { downDown = true; }
    void OnDownUp() { downDown = false; }
    void OnLeftDown() { leftDown = true; }
    void OnLeftUp() { leftDown = false; }
    void OnRightDown() { rightDown = true; }
    void OnRightUp() { rightDown = false; }
    // Whether the target is moving: it reads the target, not the buttons.
    bool IsAnyDown() const;

    void Awake() override;
    void Update() override;
};

}  // namespace tam
