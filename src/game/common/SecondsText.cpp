/*
 * Formats the number with std::to_chars, whose shortest form of a double fits in 32 characters.
 */
#include "game/common/SecondsText.h"

#include <charconv>

namespace tam {

std::string secondsText(double seconds) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, seconds).ptr;
    return std::string(text, end);
}

}  // namespace tam
