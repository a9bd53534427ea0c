/*
 * Queues raw finger reports and replays them in order, once per step. The report methods only
 * append to queue_; step works through the batch, keeps the fingers that are down in tracked_,
 * publishes them through fingers_ and raises the events. A move only updates the position, so
 * several moves in a row come out as one drag.
 */
#include "engine/input/TouchService.h"

#include <algorithm>
#include <string>

#include "engine/core/Hooks.h"

namespace tam {

TouchService::TouchService() {
    queue_.reserve(32);
    processing_.reserve(32);
    tracked_.reserve(10);
    fingers_.reserve(10);
}

void TouchService::press(int finger, Vec2 position) {
    queue_.push_back({Kind::Press, finger, position});
}
void TouchService::moveTo(int finger, Vec2 position) {
    queue_.push_back({Kind::Move, finger, position});
}
void TouchService::release(int finger, Vec2 position) {
    queue_.push_back({Kind::Release, finger, position});
}

void TouchService::releaseAll() {
    // Each finger goes up where it was last reported, queued moves included. The queue grows
    // while we go, so it is walked by position up to its length at the start.
    for (const auto& t : tracked_) {
        release(t.id, lastReported(t.id, t.position));
    }
    const std::size_t queued = queue_.size();
    for (std::size_t i = 0; i < queued; ++i) {
        // Copied, because release appends to queue_ and may move its storage. Fingers whose press
        // is still queued are not in tracked_ yet, but need a release too.
        const Report r = queue_[i];
        if (r.kind == Kind::Press && !tracked(r.finger)) {
            release(r.finger, lastReported(r.finger, r.position));
        }
    }
}

Vec2 TouchService::lastReported(int finger, Vec2 fallback) const {
    // Runs to the end so that the finger's latest report wins.
    for (const Report& r : queue_) {
        if (r.finger == finger) {
            fallback = r.position;
        }
    }
    return fallback;
}

void TouchService::raise(Event<TouchService, FingerEvent>& event, const char* name,
                         const FingerEvent& e) {
    event.raiseGuarded(*this, e,
                       [name] { Hooks::reportFault(std::string(name) + " handler failed"); });
}

TouchService::Tracked* TouchService::tracked(int finger) {
    for (auto& t : tracked_) {
        if (t.id == finger) {
            return &t;
        }
    }
    return nullptr;
}

void TouchService::raiseDrag(Tracked& t) {
    // Measured from the last drag raised: a finger at (10, 10) that moves to (12, 10) and then
    // (15, 11) gives one delta of (5, 1).
    const Vec2 delta = t.position - t.lastRaised;
    if (delta.x == 0 && delta.y == 0) {
        return;
    }
    t.lastRaised = t.position;
    const FingerEvent e{t.id, t.position, delta};
    raise(Drag, "Drag", e);
}

void TouchService::syncFingers() {
    fingers_.clear();
    for (const auto& t : tracked_) {
        fingers_.push_back({t.id, t.position});
    }
}

void TouchService::step() {
    // The swap keeps the capacity of both buffers, and reports made by handlers land in queue_ for
    // the next step instead of changing the list being walked.
    std::swap(queue_, processing_);
    queue_.clear();
    for (const Report& r : processing_) {
        Tracked* t = tracked(r.finger);
        switch (r.kind) {
            case Kind::Press:
                if (t) {
                    break;  // already down: a repeated press is ignored
                }
                tracked_.push_back({r.finger, r.position, r.position});
                // Synced before the event, so a FingerDown handler already finds the finger in
                // fingersDown(); a FingerUp handler no longer finds its own.
                syncFingers();
                raise(FingerDown, "FingerDown", {r.finger, r.position, {}});
                break;
            case Kind::Move:
                if (t) {
                    t->position = r.position;
                }
                break;
            case Kind::Release:
                if (!t) {
                    break;
                }
                t->position = r.position;
                // The last stretch of movement goes out before the finger is dropped, so its drags
                // add up to the full way from press to release.
                raiseDrag(*t);
                // Invalidates t, so the event below is built from the report.
                std::erase_if(tracked_, [&](const Tracked& x) { return x.id == r.finger; });
                syncFingers();
                raise(FingerUp, "FingerUp", {r.finger, r.position, {}});
                break;
        }
    }
    processing_.clear();
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        raiseDrag(tracked_[i]);
    }
    syncFingers();
}

}  // namespace tam
