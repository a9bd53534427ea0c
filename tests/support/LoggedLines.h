#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace tam::testing {

// The texts of the recent log lines of one level, oldest first.
inline std::vector<std::string> loggedLines(LogLevel level = LogLevel::Error) {
    std::vector<std::string> texts;
    for (const LogLine& line : Log::recent()) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

}  // namespace tam::testing
