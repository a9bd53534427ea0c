/*
 * Formats durations for log lines by handing them to shortestDecimal.
 */
#include "game/common/SecondsText.h"

#include "engine/core/DecimalText.h"

namespace tam {

std::string secondsText(double seconds) {
    return shortestDecimal(seconds);
}

}  // namespace tam
