#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace tam {

// The ads SDK's presence in a scene: a top canvas holding the banner strip (320×50 at the top
// right while a banner is shown) and the full-screen house card: a lit piece of the game above
// its fact, and a big cross that closes it, there from the card's first frame. It delivers the
// SDK's notifications once a frame and closes a card that has been open too long. Made by
// AdsSdk::attach; drawn by whatever backend draws canvases, which needs to know nothing of ads. The
// back key closes the card.
class AdsSdkHost : public Behaviour, public Overlay {
  public:
    TAM_COMPONENT(AdsSdkHost)

    static constexpr int SortingOrder = 1000;  // above every canvas of the game

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool closesOnBack() const override { return true; }
    void closeOnBack() override;

    bool bannerShown() const { return banner_ && banner_->activeSelf(); }
    bool cardShown() const { return card_ && card_->activeSelf(); }
    SceneObject* closeControl() const { return close_.get(); }
    SceneObject* bannerStrip() const { return banner_.get(); }

  private:
    void buildBanner();
    void buildCard();
    void layOut();

    Ref<SceneObject> banner_;
    Ref<SceneObject> card_;
    Ref<SceneObject> close_;
    Ref<SceneObject> title_;
    Ref<SceneObject> picture_;
    Ref<UiText> fact_;
    Ref<UiImage> cardImage_;
    Ref<Button> cardBlocker_;
};

}  // namespace tam
