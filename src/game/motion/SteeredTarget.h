#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/motion/SteeringPanel.h"

namespace tam {

// Something the steering panel drives: it moves `speed` units per second in the panel's
// direction. It hands itself to the panel when it starts.
class SteeredTarget : public Behaviour, public SteeringPanel::ITarget {
  public:
    TAM_COMPONENT(SteeredTarget)

    float speed = 2;

    Vec2 Direction() const override { return direction_; }
    void SetDirection(Vec2 direction) override { direction_ = direction; }
    Lifetime::Ticket lifeTicket() const override { return Component::lifeTicket(); }

    void Start() override;
    void Update() override;

  private:
    Vec2 direction_;
};

}  // namespace tam
