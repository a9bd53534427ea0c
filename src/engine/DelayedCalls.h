#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace tam {

class Behaviour;
class Component;

// Calls of a behaviour's registered operations by name after a delay of game time. The name is
// resolved when the call is scheduled; an unknown name is an error line and nothing is queued.
class DelayedCalls {
  public:
    void schedule(Behaviour& target, std::string_view method, float seconds);
    void cancel(const Behaviour& target, std::string_view method);
    bool pending(const Behaviour& target, std::string_view method) const;
    // Runs every call due at game time `now`, in the order they fall due.
    void runDue(double now);
    void clear() { calls_.clear(); }
    void setNow(double now) { now_ = now; }

  private:
    struct Call {
        Ref<Behaviour> target;
        const void* operation;  // the registry's operation, stable for the process
        std::string method;
        double due;
    };
    std::vector<Call> calls_;
    std::vector<Call> running_;
    double now_ = 0;
};

}  // namespace tam
