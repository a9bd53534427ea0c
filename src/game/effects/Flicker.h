#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeTracker.h"

namespace tam {

class Sprite;
class UiText;

// Blinks its object's sprite (or text label) on and off by wall-clock seconds, optionally
// stopping by itself a while after it was switched on; the main menu's tap hint uses it.
class Flicker : public Behaviour {
  public:
    TAM_COMPONENT(Flicker)

    float OnSeconds = 0.5f;
    float OffSeconds = 0.1f;
    // Seconds after switching on at which the blinking stops; 0 or less: never.
    float AutoDisableTimeLength = 0;
    // Whether it blinks. Written directly it stops or starts the blinking without the event.
    bool isEnabled = false;
    // Raised by every assignment through SetEnabled, also one that changes nothing.
    Event<Flicker, EmptyArgs> EnabledChanged;
    TimeTracker flickerTracker;
    TimeTracker enabledTracker;
    Ref<Sprite> sr;
    Ref<UiText> txt;

    // The blinking switch (not the component's own enabled flag).
    bool Enabled() const { return isEnabled; }
    void SetEnabled(bool value);

    void Start() override;
    void Update() override;

  private:
    bool targetShown() const;
    void setTargetShown(bool shown);
};

}  // namespace tam
