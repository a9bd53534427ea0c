#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace tam {

class Behaviour;
struct Operation;

// Calls of a behaviour's registered operations by name after a delay of game time. The name is
// resolved when the call is scheduled; an unknown name is an error line and nothing is queued.
// Calls are kept in the order they fall due, so running them needs no sorting and, once the
// lists have grown to the game's needs, no allocation.
class DelayedCalls {
  public:
    DelayedCalls();

    void schedule(Behaviour& target, std::string_view method, float seconds);
    void cancel(const Behaviour& target, std::string_view method);
    bool pending(const Behaviour& target, std::string_view method) const;
    // Runs every call due at game time `now`, in the order they fall due (calls due at the same
    // time in the order they were asked for). Calls asked for meanwhile wait for the next run.
    void runDue(double now);
    void clear() { calls_.clear(); }
    void setNow(double now) { now_ = now; }

  private:
    struct Call {
        Ref<Behaviour> target;
        const Operation* operation;  // the registry's, stable for the process
        double due;
    };
    bool matches(const Call& call, const Behaviour& target, std::string_view method) const;

    std::vector<Call> calls_;
    std::vector<Call> running_;
    double now_ = 0;
};

}  // namespace tam
