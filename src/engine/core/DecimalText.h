#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tam {

// Numbers as text, the same on every standard library the game is built with (the browser
// build's has no floating-point std::to_chars or std::from_chars). The point is always '.':
// the game never changes the C library's locale.

// The shortest text that reads back as the same value, in plain or exponent form, whichever
// is shorter (plain on a tie): 0.1, 100, 1e+20, -2.5, inf, nan.
std::string shortestDecimal(double value);
std::string shortestDecimal(float value);

// The number the whole text spells in plain or exponent form ("-2.5", ".5", "1e3"), or none:
// no sign but a leading minus, no spaces, no hexadecimal, nothing out of range.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace tam
