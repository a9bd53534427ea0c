#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"

namespace tam {

// A finger's event: its id, its screen position in pixels (origin bottom-left) and, for a
// drag, the movement in pixels since the previous frame.
struct FingerEvent {
    int finger = 0;
    Vec2 position;
    Vec2 delta;
};

// Turns raw pointer reports of a frame into finger-down, drag and finger-up events, raised
// from the touch step of the frame loop in the order the fingers acted.
class TouchService {
  public:
    TouchService();

    Event<TouchService, FingerEvent> FingerDown;
    Event<TouchService, FingerEvent> FingerUp;
    Event<TouchService, FingerEvent> Drag;

    struct Finger {
        int id;
        Vec2 position;
    };
    const std::vector<Finger>& fingersDown() const { return fingers_; }
    bool anyFingerDown() const { return !fingers_.empty(); }

    // Raw reports from a backend or a script; they take effect at the next step.
    void press(int finger, Vec2 position);
    void moveTo(int finger, Vec2 position);
    void release(int finger, Vec2 position);
    // Lifts every finger, for focus loss and minimising.
    void releaseAll();

    // The frame loop's touch step.
    void step();

  private:
    enum class Kind { Press, Move, Release };
    struct Report {
        Kind kind;
        int finger;
        Vec2 position;
    };
    struct Tracked {
        int id;
        Vec2 position;
        Vec2 lastRaised;
    };
    Tracked* tracked(int finger);
    Vec2 lastReported(int finger, Vec2 fallback) const;
    // A fault in one handler is logged; the other handlers and the rest of the step go on.
    void raise(Event<TouchService, FingerEvent>& event, const char* name, const FingerEvent& e);
    void raiseDrag(Tracked& t);
    void syncFingers();

    std::vector<Report> queue_;
    std::vector<Report> processing_;
    std::vector<Tracked> tracked_;
    std::vector<Finger> fingers_;
};

}  // namespace tam
