#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace tam {
namespace {

struct LogState {
    bool toStderr = true;
    bool verbose = false;
    int file = -1;
    std::string filePath;
    std::uintmax_t fileBytes = 0;
    std::deque<LogLine> recent;
    std::uint64_t written = 0;
    std::int64_t frame = 0;
};

LogState& state() {
    static LogState s;
    return s;
}

// How many bytes of a UTF-8 sequence start at `text[i]`; 0 when the bytes there are not one.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                               : lead >= 0xE0                ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const unsigned char second = byte(i + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

// The text as one readable line: control characters and bytes that are not UTF-8 (a file name
// or a script line may hold any bytes) are written as \xNN.
std::string readable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte >= 0x20 && byte < 0x7F) || byte == '\t') {
            out += text[i++];
        } else if (const std::size_t length = byte >= 0x80 ? utf8Length(text, i) : 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
            ++i;
        }
    }
    return out;
}

// The file grows to this size, then becomes "<file>.1" (replacing the older one) and a new file
// starts: the log never fills the disk, and the latest two files are there to look at.
constexpr std::uintmax_t kLogFileBytes = std::uintmax_t{4} << 20;

void closeLogFile(LogState& s) {
    if (s.file >= 0) {
        ::close(s.file);
        s.file = -1;
    }
}

std::string openProblem(int error) {
    switch (error) {
        case ELOOP:
            return "it is a link, which the log never follows";
        case ENXIO:
            return "it is not a regular file";
        default:
            return std::strerror(error);
    }
}

// The log is the one file the game appends to, so it is opened only as a regular file of its
// own name: a link there is not followed (it could lead to any file of the player's) and a
// FIFO never blocks the start. Empty when open, otherwise why not.
std::string openLogFile(LogState& s) {
    s.file = ::open(s.filePath.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (s.file < 0) {
        return openProblem(errno);
    }
    struct stat info {};
    if (::fstat(s.file, &info) != 0 || !S_ISREG(info.st_mode)) {
        closeLogFile(s);
        return "it is not a regular file";
    }
    s.fileBytes = static_cast<std::uintmax_t>(info.st_size);
    if (s.fileBytes < kLogFileBytes) {
        return {};
    }
    closeLogFile(s);
    std::error_code ignored;
    std::filesystem::rename(s.filePath, s.filePath + ".1", ignored);
    return openLogFile(s);
}

void writeToFile(LogState& s, std::string_view prefix, const std::string& text) {
    const std::string line = std::string(prefix) + text + '\n';
    if (::write(s.file, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        // A full disk or the file-size limit: said once, and the log goes on elsewhere.
        std::fprintf(stderr, "error: cannot write the log file %s; it is closed\n",
                     s.filePath.c_str());
        closeLogFile(s);
        return;
    }
    s.fileBytes += line.size();
    if (s.fileBytes >= kLogFileBytes) {
        closeLogFile(s);
        if (const std::string problem = openLogFile(s); !problem.empty()) {
            std::fprintf(
                stderr,
                "error: cannot open the log file %s again (%s); the game goes on without one\n",
                s.filePath.c_str(), problem.c_str());
        }
    }
}

}  // namespace

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    LogLine line{level, readable(text), s.frame};
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (s.toStderr && (s.verbose || level == LogLevel::Error)) {
        // Through C's standard error, as everything the program says: setting up C++'s streams
        // would hold a third of a megabyte more of the C++ library in memory for the whole run.
        std::fputs(prefix, stderr);
        std::fwrite(line.text.data(), 1, line.text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file >= 0) {
        writeToFile(s, prefix, line.text);
    }
    s.recent.push_back(std::move(line));
    ++s.written;
    if (s.recent.size() > kRecentCapacity) {
        s.recent.pop_front();
    }
}

void Log::setStderr(bool on) {
    state().toStderr = on;
}

void Log::setVerbose(bool everyLine) {
    state().verbose = everyLine;
}

void Log::setFile(const std::string& path) {
    LogState& s = state();
    closeLogFile(s);
    s.filePath = path;
    if (path.empty()) {
        return;
    }
    if (const std::string problem = openLogFile(s); !problem.empty()) {
        Log::error("cannot open the log file " + path + " (" + problem +
                   "); the game goes on without one");
    }
}

const std::deque<LogLine>& Log::recent() {
    return state().recent;
}
void Log::clearRecent() {
    state().recent.clear();
}
std::uint64_t Log::written() {
    return state().written;
}

void Log::setFrame(std::int64_t frame) {
    state().frame = frame;
}

}  // namespace tam
