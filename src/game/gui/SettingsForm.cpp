#include "game/gui/SettingsForm.h"

#include "engine/core/Scene.h"
#include "engine/session/Engine.h"
#include "game/app/GameSettings.h"
#include "game/effects/DynamicBackgrounds.h"
#include "game/gui/ChildLookup.h"
#include "game/gui/Gui.h"

namespace tam {

SettingsPanel* SettingsForm::panel() {
    if (!panel_) {
        panel_ = requiredChild<SettingsPanel>(object(), "settingsPanel", "settings");
    }
    return panel_.get();
}

void SettingsForm::Start() {
    SettingsPanel* settingsPanel = panel();
    if (UsedInMainMenu) {
        Gui::RescaleTransform(node());
        screenResized_ = Engine::current().screenResized.subscribe(
            [this](Engine&, const Engine::ScreenArgs&) { Gui::RescaleTransform(node()); });
    }
    if (!settingsPanel) {
        return;
    }
    if (SceneObject* hidden =
            settingsPanel->object().findChild(UsedInMainMenu ? "BackButton" : "PlayButton")) {
        hidden->setActive(false);
    }
}

void SettingsForm::Show() {
    if (SettingsPanel* settingsPanel = panel()) {
        settingsPanel->Load();
    }
    BaseForm::Show();
}

void SettingsForm::Hide() {
    if (SettingsPanel* settingsPanel = panel()) {
        settingsPanel->Save();
    }
    BaseForm::Hide();
    // The sky follows the choice at once: in the menu there is no form beneath to do it, and in
    // a level the player sees it before closing the pause form beneath.
    DynamicBackgrounds::Apply(*object().scene(), GameSettings::Instance().UseDynamicBackgrounds());
}

}  // namespace tam
