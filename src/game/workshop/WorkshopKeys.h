#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FocusProvider.h"
#include "game/common/KeysFinger.h"

namespace tam {

class WorkshopController;

// The workshop with the keys alone. The tray's stacks and the placed pieces are stops of the
// keyboard focus: Enter (or Space on a stack) takes a piece, the arrows or Tab carry it over the
// board's cells and Enter drops it, into the nearest cell as a finger's would; Escape puts it
// back. Space on a placed piece taps it, which turns it a quarter. The keys' finger (KeysFinger)
// does it all through the touch service, so the workshop answers it as it answers a finger.
//
// It sits beside the WorkshopController, whose children "tray", "pieces" and "board" it walks.
class WorkshopKeys : public Behaviour, public FocusProvider {
  public:
    TAM_COMPONENT(WorkshopKeys)

    bool Carrying() const { return finger_.carried() != nullptr; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void appendFocusStops(std::vector<SceneObject*>& stops) override;
    void activateFocusStop(SceneObject& stop, Key key) override;
    bool holdsKeys() const override { return Carrying(); }
    void focusMovedTo(SceneObject& stop) override;
    void putBack() override;

  private:
    void collect();
    bool isPlaced(const SceneObject& piece) const;

    bool collected_ = false;
    Ref<WorkshopController> controller_;
    Ref<SceneObject> tray_;
    Ref<SceneObject> pieces_;
    // The board's cells in reading order: rows from the top, each from the left.
    std::vector<Ref<SceneObject>> cells_;
    KeysFinger finger_;
};

}  // namespace tam
