#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace tam {

// What a main menu needs: new game, continue, the loading label, the store pages and the
// back key, which quits when nothing is open over the menu.
class MainMenuBase : public Behaviour {
  public:
    TAM_COMPONENT(MainMenuBase)

    // The app's name in its store identifier and on the SlideMe store (scene settings).
    std::string AppName;
    std::string SlideMeAppName;
    Ref<SceneObject> loading;

    void Start() override;
    void Update() override;

    void ShowLoading();
    void OnNewGame();
    virtual void OnContinueGame();
    // The store pages, each behind the grown-up gate.
    void OnMoreGames();
    void OnRateMe();

  private:
    void allowStorePages() const;
    static void openThroughGate(std::string address);

    Subscription screenResized_;
};

}  // namespace tam
