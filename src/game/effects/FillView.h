#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"

namespace tam {

// Keeps a backdrop drawn for a view of `size` world units over the whole view of the main
// camera, whatever the window's shape: every frame the object stands at the camera's centre,
// scaled evenly just enough to cover the view.
class FillView : public Behaviour {
  public:
    TAM_COMPONENT(FillView)

    Vec2 size{18, 10};

    void Start() override { Update(); }
    void Update() override;
};

}  // namespace tam
