#pragma once

#include <utility>

namespace tam {

struct Extensions {
    // Calls `action` once per element in order. A failure propagates to the caller; the
    // sequence's own destructor closes any enumeration it holds.
    template <class Sequence, class Action>
    static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& element : sequence) {
            action(element);
        }
    }
};

}  // namespace tam
