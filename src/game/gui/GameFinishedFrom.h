#pragma once

#include <string_view>

#include "game/gui/PauseBaseForm.h"

namespace tam {

// The form shown when the last level is finished; it opens without a fade.
class GameFinishedFrom : public PauseBaseForm {
  public:
    TAM_COMPONENT(GameFinishedFrom)
};

}  // namespace tam
