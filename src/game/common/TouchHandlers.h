#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/input/TouchService.h"

namespace tam {

// The touch-service handlers of one script. Scripts attach them when their object is activated
// and detach them when it is deactivated, so an inactive object never reacts to a finger; they
// are detached as well when the script goes.
class TouchHandlers {
  public:
    using Handler = std::function<void(const FingerEvent&)>;

    // Subscribes the given handlers (an empty one is left out) to the current engine's touch
    // service; attaching again first detaches the previous ones.
    void attach(Handler fingerDown, Handler drag, Handler fingerUp);
    void detach();

  private:
    Subscription down_;
    Subscription drag_;
    Subscription up_;
};

}  // namespace tam
