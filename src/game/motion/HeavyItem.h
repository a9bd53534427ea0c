#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TimeTracker.h"
#include "game/motion/EntityBase.h"

namespace tam {

class Body2D;
class SpriteSwitcher;

// A heavy thing that thuds when it lands after a fall (faster than 4 units a second down).
// With dieOnFall every landing shows its next picture, and it breaks when none is left.
class HeavyItem : public EntityBase {
  public:
    TAM_COMPONENT(HeavyItem)

    static constexpr float FallingSpeed = -4;
    static constexpr std::string_view LandingSound = "stone1";
    static constexpr std::string_view IceBlockTag = "iceBlock";

    bool falling = false;
    bool dieOnFall = false;
    TimeTracker trFalling;
    int landings() const { return landings_; }

    void Start() override;
    void FixedUpdate() override;
    Vec2 GetExplodePosition() override;

  private:
    void landed();

    Ref<Body2D> body_;
    Ref<SpriteSwitcher> switcher_;
    int landings_ = 0;
};

}  // namespace tam
