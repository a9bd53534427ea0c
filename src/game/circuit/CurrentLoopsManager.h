#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace tam {

// The current-flow display of a level: one overlay per loop (the objects tagged
// "current_loop", in name order, so overlay k is loop k), shown while its loop is closed.
// Markers of overlays that are shown together are thinned so that they alternate.
class CurrentLoopsManager : public Behaviour {
  public:
    TAM_COMPONENT(CurrentLoopsManager)

    // The display that started last; reads none once its scene is gone.
    static Ref<CurrentLoopsManager> Instance;

    void Start() override;
    void Update() override;

    void SetCurrentLoopVisible(int index, bool visible);
    int NumberOfLoops() const { return static_cast<int>(currentLoops.size()); }
    int NumberOfVisibleLoops() const;
    bool IsLoopShown(int index) const;

    std::vector<Ref<SceneObject>> currentLoops;

    // Name order of the overlays: letters compare without regard to case first, as words are
    // sorted; names that differ only in case put the lower-case one first.
    static bool NameOrder(const std::string& a, const std::string& b);

  private:
    void thinMarkers(int shownCount);
    void toggle(int index);
};

}  // namespace tam
