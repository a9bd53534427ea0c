/*
 * Hands out the replacement clock if one is set, else a function-local system clock that is built
 * on first use.
 */
#include "engine/core/Clock.h"

#include "engine/core/SystemClock.h"

namespace tam {
namespace {

Clock*& replacement() {
    static Clock* clock = nullptr;
    return clock;
}

}  // namespace

Clock& Clock::current() {
    static SystemClock system;
    Clock* clock = replacement();
    return clock ? *clock : system;
}

void Clock::setCurrent(Clock* clock) {
    replacement() = clock;
}

}  // namespace tam
