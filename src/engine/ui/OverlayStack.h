#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace tam {

class Component;

// The overlays open right now, the one opened last on top, so that one back press acts once:
// it closes the topmost overlay when that allows it, does nothing when it does not, and is
// left to the screen beneath (pause a level, quit the menu) only when nothing is open. The
// overlay components must also derive from Overlay; ones whose scene is gone drop out. Each
// session has its own stack.
class OverlayStack {
  public:
    enum class BackPress {
        None,     // the back key did not go down in this frame, or it was taken already
        Closed,   // it closed the topmost overlay
        Blocked,  // the topmost overlay keeps itself open
        Free,     // nothing is open: the screen's own back action runs
    };

    static void opened(Component& overlay);
    static void closed(const Component& overlay);
    // The topmost open overlay, or none.
    static Component* topmost();

    // The back press of this frame, answered once: later calls in the same frame get None.
    static BackPress takeBackPress();
    // Takes this frame's back press for something other than an overlay (a piece carried by the
    // keys goes back where it was), so that nothing else answers it; true when there was one.
    static bool claimBackPress();

  private:
    static void prune();
    static std::vector<Ref<Component>>& open();
};

}  // namespace tam
