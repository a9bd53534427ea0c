#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/effects/Scaler.h"

namespace tam {

// The in-level toolbar: home, previous and next move between levels through the application
// service, like every other way of loading a level; the advanced-information toggle shows or hides
// the circuit's voltage texts; the show-ad button shows the banner and the log viewer from its
// fourth press on.
class PuzzleHud : public Behaviour {
  public:
    TAM_COMPONENT(PuzzleHud)

    static Ref<PuzzleHud> Instance;
    static constexpr int FirstBannerLevel = 3;
    static constexpr int PressesBeforeBanner = 4;

    Ref<Toggle> showAdvInfoChb;
    int ShowBannerCounter = 0;

    void Awake() override;
    void Start() override;

    void OnHome();
    // The next level while there is one; from the last level, home.
    void OnNextLevel();
    // The previous level; from the first level, the main menu.
    void OnPrevLevel();
    void OnShowAdvInfo();
    // From its fourth press, the grown-up gate; once passed, the test banner and the log.
    void OnShowAd();
    // The next button starts to pulse (its Scaler), telling the child the way on.
    void PulseNext();

  private:
    void showTestBanner();

    // The next button's pulse, found before the first frame.
    Ref<Scaler> nextPulse_;
};

}  // namespace tam
