#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tam::testing {

struct CommandOutcome {
    int status;          // the exit status, or -1 when the command did not exit normally
    std::string output;  // standard output and error together
};

// Runs a shell command (already quoted where needed) and collects everything it prints.
inline CommandOutcome runCommand(const std::string& command) {
    const std::string withErrors = command + " 2>&1";
    FILE* pipe = ::popen(withErrors.c_str(), "r");
    if (!pipe) {
        return {-1, "cannot start " + command};
    }
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, n);
    }
    const int raw = ::pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

}  // namespace tam::testing
