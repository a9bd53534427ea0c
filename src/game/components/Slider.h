#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace tam {

// A knob on a horizontal track between two border objects, like the wiper of a variable
// resistor. Another drag manager moves it; the slider keeps it on the track and reports its
// place as Power: 0 at the right border, 1 at the left.
class Slider : public Behaviour {
  public:
    TAM_COMPONENT(Slider)

    Ref<SceneObject> LeftBorder;
    Ref<SceneObject> RightBorder;
    float maxMove = 0.1f;
    float offset = 0.0f;

    void Start() override;
    void Update() override;

    // Whether a drag step of `delta` along x may happen: only towards the inside of the track.
    bool CanMove(float delta) const;
    // offset / maxMove; a track without length (borders at the same x) has Power 0, never a
    // value that is not a number.
    float Power() const;

  private:
    float x() const;
    void setX(float newX);
    bool hasTrack() const { return LeftBorder && RightBorder; }
};

}  // namespace tam
