/*
 * Turns up to three handlers into touch-service subscriptions, each held in a member of its own
 * and ended by resetting that member.
 */
#include "game/common/TouchHandlers.h"

#include "engine/session/Engine.h"

namespace tam {
namespace {

Subscription subscribeTo(Event<TouchService, FingerEvent>& event, TouchHandlers::Handler handler) {
    // Calling an empty std::function throws, so an empty handler is never subscribed; the default
    // Subscription returned here leaves its slot unused.
    if (!handler) {
        return {};
    }
    return event.subscribe([handler = std::move(handler)](
                               TouchService&, const FingerEvent& finger) { handler(finger); });
}

}  // namespace

void TouchHandlers::attach(Handler fingerDown, Handler drag, Handler fingerUp) {
    detach();
    TouchService& touch = Engine::current().touch();
    down_ = subscribeTo(touch.FingerDown, std::move(fingerDown));
    drag_ = subscribeTo(touch.Drag, std::move(drag));
    up_ = subscribeTo(touch.FingerUp, std::move(fingerUp));
}

void TouchHandlers::detach() {
    down_.reset();
    drag_.reset();
    up_.reset();
}

}  // namespace tam
