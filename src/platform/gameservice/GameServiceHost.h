#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace tam {

// The local game service's presence in a scene: it gives the service's answers every frame
// and draws the achievements screen (each achievement's picture, short name and a star when
// reached or a lock when not), closed by its close button or the back key.
class GameServiceHost : public Behaviour, public Overlay {
  public:
    TAM_COMPONENT(GameServiceHost)

    static constexpr int SortingOrder = 900;  // over the game's canvases, under the ads

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool screenShown() const { return screen_ && screen_->activeSelf(); }
    SceneObject* closeControl() const { return close_.get(); }

    bool closesOnBack() const override { return true; }
    void closeOnBack() override;

  private:
    struct Row {
        Ref<UiImage> picture;
        Ref<UiText> name;
        Ref<UiImage> mark;
    };
    void buildScreen();
    void addRow(SceneObject& screen, int index);
    void fillRows();
    void setShown(bool shown);

    Ref<SceneObject> screen_;
    Ref<SceneObject> close_;
    std::vector<Row> rows_;
};

}  // namespace tam
