#include "engine/core/Log.h"

#include <iostream>
#include <utility>

namespace tam {
namespace {

struct LogState {
    bool toStderr = true;
    std::ofstream file;
    std::deque<LogLine> recent;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
    std::int64_t frame = 0;
};

LogState& state() {
    static LogState s;
    return s;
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
    LogLine line{level, std::string(text), s.frame};
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (s.toStderr) {
        std::cerr << prefix << line.text << '\n';
    }
    if (s.file.is_open()) {
        s.file << prefix << line.text << '\n';
        s.file.flush();
    }
    for (auto& [id, sink] : s.sinks) {
        sink(line);
    }
    s.recent.push_back(std::move(line));
    if (s.recent.size() > kRecentCapacity) {
        s.recent.pop_front();
    }
}

void Log::setStderr(bool on) {
    state().toStderr = on;
}

void Log::setFile(const std::string& path) {
    LogState& s = state();
    s.file.close();
    if (!path.empty()) {
        s.file.open(path, std::ios::app);
    }
}

const std::deque<LogLine>& Log::recent() {
    return state().recent;
}
void Log::clearRecent() {
    state().recent.clear();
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
