#include "game/common/TouchHandlers.h"

#include "engine/core/Engine.h"

namespace tam {
namespace {

Subscription subscribeTo(Event<TouchService, FingerEvent>& event, TouchHandlers::Handler handler) {
    if (!handler) {
        return 0;
    }
    return event.subscribe([handler = std::move(handler)](
                               TouchService&, const FingerEvent& finger) { handler(finger); });
}

}  // namespace

void TouchHandlers::attach(Handler fingerDown, Handler drag, Handler fingerUp) {
    detach();
    touch_ = &Engine::current().touch();
    down_ = subscribeTo(touch_->FingerDown, std::move(fingerDown));
    drag_ = subscribeTo(touch_->Drag, std::move(drag));
    up_ = subscribeTo(touch_->FingerUp, std::move(fingerUp));
}

void TouchHandlers::detach() {
    if (!touch_) {
        return;
    }
    touch_->FingerDown.unsubscribe(down_);
    touch_->Drag.unsubscribe(drag_);
    touch_->FingerUp.unsubscribe(up_);
    touch_ = nullptr;
}

}  // namespace tam
