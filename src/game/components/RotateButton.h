#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TouchService.h"
#include "game/app/TimeTracker.h"
#include "game/common/TouchHandlers.h"

namespace tam {

class Collider2D;

// The on-board button that reverses the battery: a tap shorter than 0.2 seconds swaps the
// target's picture between its own and destImage and tells the level controller.
class RotateButton : public Behaviour {
  public:
    std::string_view typeName() const override { return "RotateButton"; }

    static constexpr double TapSeconds = 0.2;

    TimeTracker trDown;
    Ref<SceneObject> destObj;
    std::string srcImage;
    std::string destImage;
    Ref<Sprite> destSr;
    bool useDest = false;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnFingerDown(const FingerEvent& finger);
    void OnFingerUp(const FingerEvent& finger);

  private:
    bool hit(Vec2 screenPosition) const;

    TouchHandlers touchHandlers_;
};

}  // namespace tam
