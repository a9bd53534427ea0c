/*
 * Shows which levels are solved and turns a press on a level button into a delayed load.
 * LevelChosen reads the focused control, checks it, keeps the number in levelToLoad and schedules
 * LoadChosenLevel, which hides the chooser and hands the number to the menu. Show refreshes the
 * stars from the saved progress at every opening.
 */
#include "game/gui/LevelChooser.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/session/Engine.h"
#include "game/gui/Gui.h"

namespace tam {
namespace {

// The level in a button name such as "l7"; none when the rest is not a whole decimal number.
std::optional<int> levelOfButton(const std::string& name) {
    if (name.size() < 2) {
        return std::nullopt;
    }
    int level = 0;
    const char* end = name.data() + name.size();
    // The first character is skipped whatever it is. "l12" gives 12, while "l7b" stops at the b,
    // short of the end, and gives none, as does a number too large for an int.
    const auto [stop, error] = std::from_chars(name.data() + 1, end, level);
    return error == std::errc() && stop == end ? std::optional(level) : std::nullopt;
}

}  // namespace

void LevelChooser::Start() {
    Gui::RescaleTransform(node());
    screenResized_ = Engine::current().screenResized.subscribe(
        [this](Engine&, const Engine::ScreenArgs&) { Gui::RescaleTransform(node()); });
}

void LevelChooser::Show() {
    PauseBaseForm::Show();
    const GameProgress& progress = App().Progress;
    for (int level = 1; level <= ApplicationService::NumberOfLevels; ++level) {
        const SceneObject* button = object().findChild("l" + std::to_string(level));
        // A level without a button, or a button without a star, is passed over.
        if (SceneObject* star = button ? button->findChild("star") : nullptr) {
            star->setActive(progress.IsSolved(level));
        }
    }
}

void LevelChooser::LevelChosen() {
    if (tr.TotalSeconds() < TapGuardSeconds) {
        return;
    }
    SceneObject* button = Engine::current().focusedControl.get();
    if (!button) {
        Log::error("LevelChooser: no level button has the input focus");
        return;
    }
    Log::info("LevelChooser selectedBtn = " + button->name());
    // A lock child blocks the press only while it is active in the hierarchy, so an unlocked
    // button may keep a hidden one.
    if (SceneObject* lock = button->findChild("lock"); lock && lock->activeInHierarchy()) {
        Log::info("LevelChooser selectedBtn locked!");
        return;
    }
    if (tam::MainMenu* owner = menu.get()) {
        owner->ShowLoading();
    }
    const std::optional<int> level = levelOfButton(button->name());
    if (!level) {
        Log::error("LevelChooser: the button \"" + button->name() + "\" names no level");
        return;
    }
    // The delayed call is made by name and carries no argument, so the number waits in this field
    // until then.
    levelToLoad = *level;
    Invoke("LoadChosenLevel", LoadDelaySeconds);
}

void LevelChooser::LoadChosenLevel() {
    Hide();
    if (tam::MainMenu* owner = menu.get()) {
        owner->LoadLevel(levelToLoad);
    } else {
        Log::error("LevelChooser: no menu to load level " + std::to_string(levelToLoad));
    }
}

}  // namespace tam
