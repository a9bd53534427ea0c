#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/gui/BaseForm.h"
#include "game/gui/SettingsPanel.h"

namespace tam {

// The settings screen: it fills its panel when it opens and stores the panel when it closes,
// also on the back key. In a level it sits over the pause form; in the main menu
// (UsedInMainMenu) it shows a play button in place of the back button.
class SettingsForm : public BaseForm {
  public:
    TAM_COMPONENT(SettingsForm)

    bool UsedInMainMenu = false;

    void Start() override;
    void Show() override;
    void Hide() override;

    bool closesOnBack() const override { return true; }

  private:
    SettingsPanel* panel();

    Ref<SettingsPanel> panel_;
    Subscription screenResized_;
};

}  // namespace tam
