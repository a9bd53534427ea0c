#pragma once

#include <string_view>

#include "game/gui/PauseBaseForm.h"

namespace tam {

// The form shown when the last level is finished; it opens without a fade, with a cheer.
class GameFinishedFrom : public PauseBaseForm {
  public:
    TAM_COMPONENT(GameFinishedFrom)

    // The back key takes the child back to the lit board, to go on trying things there.
    GameFinishedFrom() { allowGoBack = true; }

    void Show() override;
    // The wrench: after the last level, on to the workshop to build freely.
    void OpenWorkshop();
};

}  // namespace tam
