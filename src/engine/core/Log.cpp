#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <utility>

namespace tam {
namespace {

struct LogState {
    bool toStderr = true;
    bool verbose = false;
    std::ofstream file;
    std::string filePath;
    std::uintmax_t fileBytes = 0;
    std::deque<LogLine> recent;
    std::uint64_t written = 0;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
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

void openLogFile(LogState& s) {
    std::error_code ignored;
    s.fileBytes = std::filesystem::file_size(s.filePath, ignored);
    if (ignored) {
        s.fileBytes = 0;
    }
    if (s.fileBytes >= kLogFileBytes) {
        std::filesystem::rename(s.filePath, s.filePath + ".1", ignored);
        s.fileBytes = 0;
    }
    s.file.open(s.filePath, std::ios::app);
}

void writeToFile(LogState& s, std::string_view prefix, const std::string& text) {
    s.file << prefix << text << '\n';
    s.file.flush();
    if (!s.file) {
        // A full disk or the file-size limit: said once, and the log goes on elsewhere.
        std::cerr << "error: cannot write the log file " << s.filePath << "; it is closed\n";
        s.file.close();
        return;
    }
    s.fileBytes += prefix.size() + text.size() + 1;
    if (s.fileBytes >= kLogFileBytes) {
        s.file.close();
        openLogFile(s);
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
        std::cerr << prefix << line.text << '\n';
    }
    if (s.file.is_open()) {
        writeToFile(s, prefix, line.text);
    }
    for (auto& [id, sink] : s.sinks) {
        sink(line);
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
    s.file.close();
    s.filePath = path;
    if (!path.empty()) {
        openLogFile(s);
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

int Log::addSink(Sink sink) {
    LogState& s = state();
    s.sinks.emplace_back(s.nextSinkId, std::move(sink));
    return s.nextSinkId++;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::setFrame(std::int64_t frame) {
    state().frame = frame;
}

}  // namespace tam
