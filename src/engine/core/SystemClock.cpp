/*
 * Reads seconds from the boot-time clock, falling back to the monotonic clock when the former is
 * not defined or fails.
 */
#include "engine/core/SystemClock.h"

#include <ctime>

namespace tam {

double SystemClock::seconds() const {
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) {
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
#endif
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace tam
