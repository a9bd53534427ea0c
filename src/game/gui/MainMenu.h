#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/gui/MainMenuBase.h"

namespace tam {

class Switch;

// This game's main menu: a working switch turns the title picture on and off and, once used,
// hides the blinking tap hint for the rest of the run; it also opens the achievements list,
// rating and sharing, and loads the level the chooser picks. The player signs in to the game
// service the first time the menu starts in a run.
class MainMenu : public MainMenuBase {
  public:
    TAM_COMPONENT(MainMenu)

    static constexpr float HideBannerDelaySeconds = 0.1f;

    // The two pictures of the title (image names).
    std::string titleOn;
    std::string titleOff;
    Ref<UiImage> title;

    void Start() override;
    void OnContinueGame() override;

    void LoadLevel(int level);
    void ShowAchievementsUI();
    void CallRateMe() { OnRateMe(); }
    // The share text, behind the grown-up gate.
    void OnShare();
    void HideBanner();
    // The wrench: the workshop, where the child builds circuits of their own.
    void OnWorkshop();

    void OnSwitchChanged(Switch& sender, const EmptyArgs& payload);

  private:
    Subscription switchSubscription_;
};

}  // namespace tam
