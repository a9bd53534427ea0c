/*
 * Carries the settings between GameSettings and three toggles. SetMembers finds the toggles by
 * name, Load shows the stored values on them and Save reads them back; nothing is stored in
 * between, so a change counts only once Save runs. While the panel is open, the two difficulty
 * handlers share one rule that keeps exactly one of the pair ticked.
 */
#include "game/gui/SettingsPanel.h"

#include "engine/core/Log.h"
#include "engine/files/Prefs.h"
#include "engine/session/Engine.h"
#include "game/app/GameSettings.h"
#include "game/gui/ChildLookup.h"

namespace tam {
namespace {

std::string describe(const SceneObject* node) {
    return node ? node->path() : std::string("none");
}

}  // namespace

void SettingsPanel::Start() {
    SetMembers();
    Load();
}

void SettingsPanel::SetMembers() {
    // The backgrounds toggle alone marks the search as done. While it is missing, each Load
    // searches again for all three.
    if (useDynamicBackgrounds) {
        return;
    }
    SceneObject* other = object().findChild("Other");
    Log::info("other = " + describe(other));
    if (other) {
        useDynamicBackgrounds = requiredChild<Toggle>(*other, "useParticles", "settings");
    }
    SceneObject* difficulty = object().findChild("Difficulty");
    Log::info("Difficulty = " + describe(difficulty));
    if (difficulty) {
        difficultyNormal = requiredChild<Toggle>(*difficulty, "normal", "settings");
        difficultyEasy = requiredChild<Toggle>(*difficulty, "easy", "settings");
    }
}

void SettingsPanel::Load() {
    // Load finds the toggles itself, so the settings form can call it before this panel's Start
    // has run.
    SetMembers();
    const GameSettings& settings = GameSettings::Instance();
    if (!useDynamicBackgrounds || !difficultyNormal || !difficultyEasy) {
        Log::error("settings: the panel lacks some of its toggles; they keep what they show");
    }
    if (Toggle* animated = useDynamicBackgrounds.get()) {
        animated->setIsOnWithoutNotify(settings.UseDynamicBackgrounds());
    }
    const bool normal = settings.DifficultyLevel() == Difficulty::Normal;
    // The pair is set only when both toggles exist, as one alone could not show the choice.
    // Setting them without notifying keeps the change handlers out of a half-filled pair.
    if (difficultyNormal && difficultyEasy) {
        difficultyNormal->setIsOnWithoutNotify(normal);
        difficultyEasy->setIsOnWithoutNotify(!normal);
        Log::info(std::string(" difficultyNormal.isOn = ") + (normal ? "True" : "False"));
    }
}

void SettingsPanel::Save() {
    GameSettings& settings = GameSettings::Instance();
    // Both changes reach the settings file in one write.
    const Prefs::Batch oneWrite(Engine::current().prefs());
    if (Toggle* animated = useDynamicBackgrounds.get()) {
        settings.SetUseDynamicBackgrounds(animated->isOn());
    }
    // Only the normal toggle is read, because the easy one is kept opposite to it.
    const bool normal = difficultyNormal && difficultyNormal->isOn();
    settings.SetDifficultyLevel(normal ? Difficulty::Normal : Difficulty::Easy);
}

void SettingsPanel::OnEasyChanged(bool on) {
    chooseDifficulty(difficultyEasy, difficultyNormal, on);
}

void SettingsPanel::OnNormalChanged(bool on) {
    chooseDifficulty(difficultyNormal, difficultyEasy, on);
}

// Switching one on switches the other off; tapping the one that is on leaves it on, since a
// screen with neither ticked would tell the child nothing of what is chosen.
void SettingsPanel::chooseDifficulty(Ref<Toggle>& changed, Ref<Toggle>& other, bool on) {
    // With normal ticked, a tap on easy arrives as on, and normal is cleared. A second tap on easy
    // arrives as off with normal off too, so the other branch ticks easy again. Neither correction
    // notifies, so the handlers do not call each other in turn.
    if (on && other) {
        other->setIsOnWithoutNotify(false);
    } else if (!on && changed && !(other && other->isOn())) {
        changed->setIsOnWithoutNotify(true);
    }
}

}  // namespace tam
