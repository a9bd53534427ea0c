#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/TimeTracker.h"
#include "engine/input/TouchService.h"
#include "engine/ui/PressedLook.h"
#include "game/common/TouchHandlers.h"

namespace tam {

class Collider2D;

// Taps on one collider of a script: the finger goes down on it and comes up on it less than
// 0.2 seconds later, timed on a stopwatch that is reset on the press and on every finger-up.
// The press and the finger-up on the collider are logged as "<name> OnFingerDown " and
// "<name> OnFingerUp trDown.TotalSeconds = <seconds>". The collider's object looks pressed
// (PressedLook) from the press until that finger comes up, wherever it is then.
class TapOnCollider {
  public:
    static constexpr double TapSeconds = 0.2;
    using Action = std::function<void()>;
    using Target = std::function<const Collider2D*()>;

    // Subscribes to the touch service. `target` is asked on every touch and may answer none;
    // `pressed` (may be empty) runs after a press on it, `tapped` after a tap.
    void attach(std::string_view logName, Target target, Action pressed, Action tapped);
    void detach();

  private:
    void fingerDown(const FingerEvent& finger);
    void fingerUp(const FingerEvent& finger);
    bool over(Vec2 screenPosition) const;

    std::string logName_;
    Target target_;
    Action pressed_;
    Action tapped_;
    TimeTracker trDown_;
    PressedLook look_;
    int pressingFinger_ = -1;
    TouchHandlers handlers_;
};

}  // namespace tam
