#pragma once

// Runs a program of the desktop benchmarks as a whole process and reads what it says: the time
// until it says a given line (and the processor time it had spent by then, which other programs
// on a busy machine bend far less), the processor time it spent and its peak memory (the
// kernel's record of its largest resident size).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace tam::bench {

struct ChildRun {
    double untilLineSeconds = -1;     // from the start until it said the line
    double cpuUntilLineSeconds = -1;  // its processor time, all threads, when it said it
    double cpuSeconds = 0;            // user and system time
    double peakMegabytes = 0;
    std::string said;
    bool ok = false;  // exited with 0 (and said the line, when one was given)
};

inline ChildRun runChild(const std::vector<std::string>& command, std::string_view line = {}) {
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    int output[2];
    if (::pipe(output) != 0) {
        return {};
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    ChildRun done;
    char buffer[4096];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        done.said.append(buffer, static_cast<std::size_t>(n));
        if (!line.empty() && done.untilLineSeconds < 0 &&
            done.said.find(line) != std::string::npos) {
            done.untilLineSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            clockid_t clock{};
            timespec spent{};
            if (::clock_getcpuclockid(child, &clock) == 0 && ::clock_gettime(clock, &spent) == 0) {
                done.cpuUntilLineSeconds =
                    static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) / 1e9;
            }
        }
    }
    ::close(output[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    done.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    done.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    done.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
              (line.empty() || done.untilLineSeconds >= 0);
    return done;
}

}  // namespace tam::bench
