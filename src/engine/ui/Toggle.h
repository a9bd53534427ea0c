#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Binding.h"

namespace tam {

// An on/off control. A click flips it; a change calls the handlers with the new state.
class Toggle final : public Behaviour {
  public:
    TAM_COMPONENT(Toggle)

    std::vector<Binding> onValueChanged;
    bool interactable = true;
    Vec2 size{80, 80};
    Event<Toggle, EventArgs<bool>> ValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; handlers run only on a real change.
    void setIsOn(bool on);
    // Sets the state without calling anyone, for screens that show a stored value.
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    void click();

  private:
    friend class EngineComponents;
    bool isOn_ = false;
};

}  // namespace tam
