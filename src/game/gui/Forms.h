#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/gui/Gui.h"
#include "game/gui/PauseBaseForm.h"

namespace tam {

// The form host of a level: it finds and hides the level's five forms when the level is
// created and opens them on request, on the back key (the pause form, when nothing is open) and
// on the developer keys F (level finished), O (game over) and G (game finished). It watches the
// level controller and celebrates the first time every loop is closed: a chime, the next button
// pulsing, and the level-end form a moment later, so that the child sees the lit circuit first.
class Forms : public Gui {
  public:
    TAM_COMPONENT(Forms)

    static Ref<Forms> Instance;
    // How much smaller than the screen the forms canvas is drawn.
    static constexpr float FormsCanvasFactor = 0.8f;
    static constexpr double LevelFinishedDelaySeconds = 0.5;

    Ref<PauseBaseForm> pauseForm;
    Ref<PauseBaseForm> gameOverForm;
    Ref<PauseBaseForm> levelFinishedForm;
    Ref<PauseBaseForm> gameFinishedForm;
    Ref<BaseForm> settingsForm;

    void Awake() override;
    void Update() override;

    void Pause() { ShowForm(pauseForm.get()); }
    void GameOver();
    void LevelFinished() { ShowForm(levelFinishedForm.get()); }
    void GameFinished() { ShowForm(gameFinishedForm.get()); }
    void Settings() { ShowForm(settingsForm.get()); }

    // How long the child looks at the lit circuit, with the chime and the pulsing next button,
    // before the level-end form is asked for.
    static constexpr float CelebrationSeconds = 1.5f;
    // The delayed half of the celebration: the level-end form, through the usual request.
    void OpenLevelEnd() { levelFinished = true; }

  protected:
    void scaleCanvases() override;

  private:
    void openLevelEndWhenDue();
    void celebrateSolvedLevel();

    Ref<SceneObject> formsCanvas_;
    bool celebrated_ = false;
};

}  // namespace tam
