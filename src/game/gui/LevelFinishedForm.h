#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/TimeTracker.h"
#include "engine/media/ParticleEmitter.h"
#include "game/gui/PauseBaseForm.h"

namespace tam {

// The level-finished form. The first time it opens in a level that was solved it records the
// level: the level on screen's achievement is reported and the level after it becomes the last
// (and, when higher, the highest) level; then it shows the results with stars and a sound each.
class LevelFinishedForm : public PauseBaseForm {
  public:
    TAM_COMPONENT(LevelFinishedForm)

    static constexpr double NextButtonGuardSeconds = 0.5;
    static constexpr int StarsPerHighlight = 10;
    static constexpr float TimeSpendDelaySeconds = 1;

    LevelFinishedForm() {
        appearMode = AppearMode::Alpha;
        // The back key takes the child back to the lit board, to go on trying things there.
        allowGoBack = true;
    }

    Ref<ParticleEmitter> stars;
    TimeTracker trLasting;

    void Start() override;
    // Opens with a cheer.
    void Show() override;
    void PlayNextLevel();
    // The second result label, highlighted a second after the first.
    void HighlightTimeSpend();

    // "m:ss" for a number of seconds.
    static std::string minutesAndSeconds(double seconds);

  private:
    void recordFinishedLevel();
    void showResults();
    void setResult(std::string_view label, const std::string& text);
    void highlight(std::string_view label);
    void placeParticles();
};

}  // namespace tam
