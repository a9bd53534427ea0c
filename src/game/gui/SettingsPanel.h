#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace tam {

// The toggles of the settings screen: animated backgrounds and the difficulty (easy or
// normal, always one of the two). Load fills them from the settings, Save writes them back.
class SettingsPanel : public Behaviour {
  public:
    TAM_COMPONENT(SettingsPanel)

    Ref<Toggle> useDynamicBackgrounds;
    Ref<Toggle> difficultyNormal;
    Ref<Toggle> difficultyEasy;

    void Start() override;
    void SetMembers();
    void Load();
    void Save();
    // The two difficulty toggles act as one choice, one of them always on: switching one on
    // switches the other off, and the one that is on stays on when tapped again.
    void OnEasyChanged(bool on);
    void OnNormalChanged(bool on);

  private:
    static void chooseDifficulty(Ref<Toggle>& changed, Ref<Toggle>& other, bool on);
};

}  // namespace tam
