/*
 * Fills the in-level display once at Start, then picks the colour of the level number again on
 * every Update, so a change of difficulty shows while the level runs. Pausing is passed on to the
 * shared Forms host, which opens its own pause form, and does nothing while no host exists.
 */
#include "game/gui/HUD.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"
#include "game/app/ApplicationService.h"
#include "game/app/GameSettings.h"
#include "game/gui/ChildLookup.h"
#include "game/gui/Forms.h"

namespace tam {

void HUD::Start() {
    levelName = requiredChild<UiText>(object(), "levelNameLbl", "display");
    timeLeftLbl = requiredChild<UiText>(object(), "timeLbl", "display");
    // The number is written only here, so a level change has to come with a new Start.
    if (levelName) {
        levelName->text = std::to_string(ApplicationService::Instance().GetLevelNumberFromName());
    }
}

void HUD::Update() {
    if (UiText* label = levelName.get()) {
        const bool easy = GameSettings::Instance().DifficultyLevel() == Difficulty::Easy;
        label->color = easy ? EasyColour : NormalColour;
    }
}

void HUD::OnPause() {
    if (Forms* host = Forms::Instance.get()) {
        host->ShowForm(host->pauseForm.get());
    }
}

void HUD::ButtonPressed() {
    const SceneObject* focused = Engine::current().focusedControl.get();
    Log::info("selectedBtn = " + (focused ? focused->name() : std::string("none")));
}

}  // namespace tam
