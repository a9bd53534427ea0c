#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/UiText.h"

namespace tam {

// The in-game log: the latest lines of the game's log over the screen, scrolled with its up
// and down buttons, closed with its close button or the back key. It stays hidden until Show.
class LogViewer : public Behaviour, public Overlay {
  public:
    TAM_COMPONENT(LogViewer)

    static constexpr int Lines = 14;
    static constexpr int SortingOrder = 980;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    bool shown() const { return panel_ && panel_->activeSelf(); }
    // Lines from the newest that the view is scrolled back.
    int scrolledBack() const { return back_; }
    void ScrollUp();
    void ScrollDown();

    bool closesOnBack() const override { return true; }
    void closeOnBack() override { Hide(); }

  private:
    void build();
    void refresh();

    Ref<SceneObject> panel_;
    std::vector<Ref<UiText>> lines_;
    int back_ = 0;
    std::uint64_t shownWritten_ = 0;  // the log's line count when the view was last filled
};

}  // namespace tam
