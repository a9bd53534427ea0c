#pragma once

#include <string>

namespace tam {

// A duration for the log, in seconds: the shortest text that reads back as the same number
// ("0.125", "100", "0.1"), the same on every device whatever its language settings.
std::string secondsText(double seconds);

}  // namespace tam
