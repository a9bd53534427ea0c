/*
 * Records a solved level and presents its results. Start does both, so they happen once per form,
 * while Show cheers at every opening. The kill count comes from the stored progress and the time
 * from trLasting; the first label is highlighted at once and the second through a delayed call.
 */
#include "game/gui/LevelFinishedForm.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/UiText.h"
#include "game/circuit/GameManager.h"
#include "game/gui/ChildLookup.h"
#include "game/gui/Forms.h"
#include "game/services/ActionSounds.h"
#include "game/services/AudioService.h"
#include "game/services/GamePlayService.h"

namespace tam {

std::string LevelFinishedForm::minutesAndSeconds(double seconds) {
    // Fractions are cut off, and zero or less gives "0:00". For 125.9 the whole part is 125, which
    // prints as "2:05". Hours are not split off: 3600 gives "60:00".
    const long whole = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

void LevelFinishedForm::Start() {
    recordFinishedLevel();
    showResults();
}

// Rewards are for play: a form opened on a board that was never solved (the pause form's
// hidden button, a test key) gives nothing and stores nothing. Nothing past the last level is
// stored either.
void LevelFinishedForm::recordFinishedLevel() {
    GameProgress& progress = App().Progress;
    const int finished = progress.CurrentLevel;
    if (!GameManager::CurrentLevelSolved()) {
        Log::info("level-finished form: level " + std::to_string(finished) +
                  " was not solved; nothing is recorded");
        return;
    }
    const auto& achievements = App().Release.values.achievements;
    // Levels without an entry in the table report nothing but are still stored below.
    if (const auto it = achievements.find(finished); it != achievements.end()) {
        GamePlayService::ReportProgress(it->second);
    }
    // There is no level after the last one to store. The achievement has been reported by now, so
    // the last level can still earn one.
    if (finished >= App().NumberOfLevels) {
        return;
    }
    // Replaying an old level must not lower the highest one: with a highest level of 9, finishing
    // level 3 leaves the 9 and makes 4 the last level.
    if (progress.MaxEverPlayedLevel < finished + 1) {
        progress.SaveMaxEverPlayedLevel(finished + 1);
    }
    progress.SaveLastLevel(finished + 1);
}

void LevelFinishedForm::Show() {
    PauseBaseForm::Show();
    AudioService::PlayAction(ActionSounds::Cheer);
}

void LevelFinishedForm::showResults() {
    GameProgress& progress = App().Progress;
    if (SceneObject* child = object().findChild("ParticleStars")) {
        stars = child->getComponent<ParticleEmitter>();
    }
    setResult("KilledEnemiesValue", std::to_string(progress.KilledEnemies));
    setResult("TimeSpendValue", minutesAndSeconds(trLasting.TotalSeconds()));
    placeParticles();
    highlight("KilledEnemiesValue");
    Invoke("HighlightTimeSpend", TimeSpendDelaySeconds);
    // This has to follow setResult, which copied the kill count into its label. The delayed
    // highlight reads no score, so clearing it here does not disturb the second label.
    progress.ResetLevelScore();
}

void LevelFinishedForm::setResult(std::string_view label, const std::string& text) {
    if (UiText* value = requiredChild<UiText>(object(), label, "level-finished form")) {
        value->text = text;
    }
}

void LevelFinishedForm::placeParticles() {
    SceneObject* holder = object().findChild("particlesPlaceHolder");
    if (!holder) {
        return;
    }
    // Each emitter is moved onto the marker of the same number, PS1 onto centerPS1 and PS2 onto
    // centerPS2; an incomplete pair is left where it is.
    for (const char* index : {"1", "2"}) {
        SceneObject* ps = holder->findChild(std::string("PS") + index);
        SceneObject* centre = holder->findChild(std::string("centerPS") + index);
        if (ps && centre) {
            ps->node().setPosition(centre->node().position());
        }
    }
}

void LevelFinishedForm::HighlightTimeSpend() {
    highlight("TimeSpendValue");
}

void LevelFinishedForm::highlight(std::string_view label) {
    SceneObject* value = object().findChild(label);
    SceneObject* centre = value ? value->findChild("center") : nullptr;
    if (ParticleEmitter* emitter = stars.get()) {
        // Without a "center" child the stars burst from wherever the emitter stands, and the sound
        // plays even when there is no emitter.
        if (centre) {
            emitter->node().setPosition(centre->node().position());
        }
        emitter->Emit(StarsPerHighlight);
    }
    if (AudioService* audio = AudioService::Instance.get()) {
        audio->PlaySound("bowl_show");
    }
}

void LevelFinishedForm::PlayNextLevel() {
    // A press at exactly half a second is still ignored; the time must have passed it.
    if (trLasting.TotalSeconds() <= NextButtonGuardSeconds) {
        return;
    }
    PauseBaseForm::Hide();
    LoadNextLevelOrFinish();
}

}  // namespace tam
