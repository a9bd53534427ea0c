#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"

namespace tam {

// Keeps a canvas object at a fixed distance from a point of the screen's edge, whatever the
// window's shape: `anchor` is that point as a fraction of the screen from its centre
// ((-0.5, 0.5) is the top-left corner, (0, 0) the centre) and `offset` the distance from it in
// canvas units. The object's parent is expected to stand at the canvas centre, unscaled. It is
// placed when it is switched on and again on every change of the screen's size; the canvas
// host that rescales the canvas listens to the same change from earlier on, so the new scale
// is the one read here.
class ScreenAnchor : public Behaviour {
  public:
    TAM_COMPONENT(ScreenAnchor)

    Vec2 anchor;
    Vec2 offset;

    void OnEnable() override;
    void OnDisable() override;

    // Places the object for the current screen and canvas scale.
    void place();

  private:
    Subscription screenResized_;
};

}  // namespace tam
