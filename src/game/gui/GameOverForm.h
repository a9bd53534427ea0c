#pragma once

#include <string_view>

#include "game/gui/PauseBaseForm.h"

namespace tam {

// The game-over form: fades in; its buttons reload the level or go to the main menu.
class GameOverForm : public PauseBaseForm {
  public:
    std::string_view typeName() const override { return "GameOverForm"; }

    GameOverForm() { appearMode = AppearMode::Alpha; }
};

}  // namespace tam
