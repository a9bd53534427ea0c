#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace tam {

class Sprite;

// Scrolls its object's picture along the picture's vertical axis, `scrollSpeed` picture
// heights per second of game time since the game began; the picture wraps round.
class AnimateUV : public Behaviour {
  public:
    TAM_COMPONENT(AnimateUV)

    float scrollSpeed = 0.5f;
    // Which renderer carries the picture. The game draws every picture with a sprite, so
    // both settings scroll the sprite; the field stays for scenes that set it.
    bool ThreeD = true;
    Vec2 myVector;

    void Start() override;
    void Update() override;

  private:
    Ref<Sprite> sprite_;
};

}  // namespace tam
