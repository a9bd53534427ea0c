/*
 * Each frame Update turns keys, the back press and the solved state of the level into calls of
 * ShowForm. A solved level is celebrated once; OpenLevelEnd, due after the celebration, only
 * raises levelFinished, and Update serves that flag by choosing between the level-finished and the
 * game-finished form. The F key raises the same flag and so takes the same path.
 */
#include "game/gui/Forms.h"

#include "engine/session/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/OverlayStack.h"
#include "game/circuit/GameManager.h"
#include "game/gui/PuzzleHud.h"
#include "game/services/ActionSounds.h"
#include "game/services/AudioService.h"

namespace tam {

Ref<Forms> Forms::Instance;

void Forms::Awake() {
    // Must come before Gui::Awake, which calls the overridden scaleCanvases; found later, the
    // forms canvas would stay unscaled until the window changes size.
    formsCanvas_ = object().scene()->find("Forms");
    Gui::Awake();
    Instance = this;
    pauseForm = InitForm<PauseBaseForm>("pauseForm");
    gameOverForm = InitForm<PauseBaseForm>("gameOverForm");
    levelFinishedForm = InitForm<PauseBaseForm>("levelFinishedForm");
    gameFinishedForm = InitForm<PauseBaseForm>("gameFinishedForm");
    settingsForm = InitForm<BaseForm>("settingsForm");
    if (formsCanvas_ && !formsCanvas_->getComponent<CanvasScaler>()) {
        Log::error("forms: the object \"Forms\" has no canvas scaler; the forms keep their size");
    }
}

void Forms::scaleCanvases() {
    Gui::scaleCanvases();
    if (SceneObject* canvas = formsCanvas_.get()) {
        // On a 512 x 384 window the designed scale is 0.5 * 0.8 = 0.4, and FormScaleFactor raises
        // it to 0.6.
        scaleCanvasOf(*canvas, FormScaleFactor(GetScaleFactor() * FormsCanvasFactor));
    }
}

void Forms::Update() {
    const Input& keys = Engine::current().input();
    if (keys.getTestKeyDown(Key::F)) {
        levelFinished = true;
    }
    if (keys.getTestKeyDown(Key::O)) {
        GameOver();
    }
    // One back press acts once: on the topmost open overlay, or with nothing open it pauses.
    if (OverlayStack::takeBackPress() == OverlayStack::BackPress::Free) {
        Pause();
    }
    if (keys.getTestKeyDown(Key::G)) {
        GameFinished();
    }
    celebrateSolvedLevel();
    openLevelEndWhenDue();
}

// The controller judges; the host celebrates once per level start, and the star of the solved
// level is kept at once, whatever the child does next.
void Forms::celebrateSolvedLevel() {
    if (celebrated_ || !GameManager::CurrentLevelSolved()) {
        return;
    }
    // Set before the rest and not cleared again, since CurrentLevelSolved can stay true for many
    // frames.
    celebrated_ = true;
    ApplicationService::Instance().Progress.SaveSolved(GameManager::Instance->LevelNumber());
    AudioService::PlayAction(ActionSounds::LevelChime);
    if (PuzzleHud* toolbar = PuzzleHud::Instance.get()) {
        toolbar->PulseNext();
    }
    Invoke("OpenLevelEnd", CelebrationSeconds);
}

void Forms::openLevelEndWhenDue() {
    if (!levelFinished || trLevelFinished.TotalSeconds() <= LevelFinishedDelaySeconds) {
        return;
    }
    const ApplicationService& app = ApplicationService::Instance();
    PauseBaseForm* form = app.Progress.CurrentLevel < app.NumberOfLevels ? levelFinishedForm.get()
                                                                         : gameFinishedForm.get();
    if (form && !form->Visible()) {
        ShowForm(form);
    }
    // Cleared even when the form is missing or already open, so one request is not tried again
    // every frame.
    levelFinished = false;
}

void Forms::GameOver() {
    // The second test matters when both are null: without it a missing form would count as already
    // shown and ShowForm would log no error.
    if (shownForm == gameOverForm.get() && gameOverForm) {
        return;
    }
    if (AudioService* audio = AudioService::Instance.get()) {
        audio->PlaySound("game_over");
    }
    ShowForm(gameOverForm.get());
}

}  // namespace tam
