#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Overlay.h"

namespace tam {

enum class AppearMode { Normal = 0, Alpha = 1 };

// A screen that opens over another one: its object is switched on to show it and off to hide
// it. In Alpha mode it fades in over 20 frames (frames, so it also fades while the game's time
// stands still); it always disappears at once. An open form is an overlay for the back key.
class BaseForm : public Behaviour, public Overlay {
  public:
    TAM_COMPONENT(BaseForm)

    static constexpr float FadeStep = 0.05f;

    AppearMode appearMode = AppearMode::Normal;
    Ref<FadeGroup> canvasGroup;

    bool Visible() const { return visible_; }

    virtual void Show();
    // The fade step; every form runs it each frame.
    virtual void OnUpdate();
    virtual void Hide();

    void Update() override { OnUpdate(); }
    void OnDestroy() override;

    bool closesOnBack() const override { return false; }
    void closeOnBack() override { Hide(); }

  private:
    FadeGroup* fadeGroup();

    bool visible_ = false;
};

}  // namespace tam
