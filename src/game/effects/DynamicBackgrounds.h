#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace tam {

class Scene;

// Switches the animated sky ("snow" and "clouds") on or off as the player's setting
// (GameSettings::UseDynamicBackgrounds) says: when the scene that carries it starts, and whenever a
// form that may have changed the setting calls Apply. Both objects are found whether they are on or
// off, so a sky switched off comes back when the setting is on again.
class DynamicBackgrounds : public Behaviour {
  public:
    TAM_COMPONENT(DynamicBackgrounds)

    static constexpr std::string_view Snow = "snow";
    static constexpr std::string_view Clouds = "clouds";

    // The player's setting: on unless it is stored as anything but 1.
    static bool Enabled();
    // Applies the setting to the current scene; nothing without one.
    static void Apply();
    static void Apply(Scene& scene, bool enabled);

    // Apply, as an operation a button or a form's close can be bound to.
    void ApplyNow() { Apply(); }

    void Awake() override;
};

}  // namespace tam
