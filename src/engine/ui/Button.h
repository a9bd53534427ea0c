#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Binding.h"

namespace tam {

struct NoArgs {};

// A screen button: a press and release on it calls its scene handlers, then its code handlers.
class Button final : public Behaviour {
  public:
    TAM_COMPONENT(Button)

    std::vector<Binding> onClick;
    bool interactable = true;
    Vec2 size{160, 60};  // the touch area in canvas units, centred on the object
    Event<Button, NoArgs> Clicked;

    // What a click does; ignored when the button is not interactable or not active.
    void click();
};

}  // namespace tam
