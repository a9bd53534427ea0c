#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace tam {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::int64_t frame;
};

// Plain text lines at information or error level, handed to every sink below. Process-wide, because
// every layer logs and a line must never be lost for want of an object to hold it.
class Log {
  public:
    static void info(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Sinks: standard error is on by default and gets the errors only, or every line once
    // verbose (the game logs a line per electron and per touch, too many for a terminal); the
    // ring buffer keeps the latest lines for the log viewer, the dump and tests; the file sink
    // appends every line to a file in the data folder, which is moved to "<file>.1" once it
    // holds a few megabytes. Only a regular file is appended to: a link, a FIFO or anything
    // else at its name is one error line, and no log file is kept. Every line is one readable
    // line: control characters and bytes that are not UTF-8 are written as \xNN.
    static void setStderr(bool on);
    static void setVerbose(bool everyLine);
    static void setFile(const std::string& path);
    static const std::deque<LogLine>& recent();
    static void clearRecent();
    // Lines written since the start, also those the ring buffer no longer holds: a viewer
    // compares it to see that something new came.
    static std::uint64_t written();
    static void setFrame(std::int64_t frame);

    static constexpr std::size_t kRecentCapacity = 2000;
};

}  // namespace tam
