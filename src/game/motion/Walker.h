#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/motion/EntityBase.h"
#include "game/motion/LeftRight.h"

namespace tam {

// A little figure that walks, stops for an idle moment (looking round or waving, picked at
// random), walks on, and turns round at the first idle moment after each cycle of its LeftRight.
class Walker : public EntityBase {
  public:
    TAM_COMPONENT(Walker)

    float speed = 1.5f;
    float walkSeconds = 2;
    float idleSeconds = 1;
    std::string walkImage;
    std::string idleImage;
    float CycleDuration = 2.5f;  // handed to its LeftRight

    int turns() const { return turns_; }

    void Start() override;
    void Update() override;
    void Flip() override;

  private:
    void show(const std::string& image);

    std::optional<LeftRight> leftRight_;
    float stateSeconds_ = 0;
    int turns_ = 0;
};

}  // namespace tam
