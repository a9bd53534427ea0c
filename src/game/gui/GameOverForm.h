#pragma once

#include <string_view>

#include "game/gui/PauseBaseForm.h"

namespace tam {

// The game-over form: fades in; its buttons reload the level or go to the main menu.
class GameOverForm : public PauseBaseForm {
  public:
    TAM_COMPONENT(GameOverForm)

    GameOverForm() { appearMode = AppearMode::Alpha; }
};

}  // namespace tam
