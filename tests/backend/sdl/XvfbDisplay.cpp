#include "backend/sdl/XvfbDisplay.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tam {
namespace {

namespace fs = std::filesystem;

// The display number Xvfb writes when it is ready; empty when it stops or takes too long.
std::string readNumber(int fd) {
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 10000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') {
        number += c;
    }
    return c == '\n' ? number : std::string();
}

std::string findXvfb() {
    for (const char* path : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
        if (::access(path, X_OK) == 0) {
            return path;
        }
    }
    return {};
}

// Mesa's software GL driver is unloaded when the last window goes, and the leak checker then
// counts what it still held as lost. Keeping it loaded keeps that memory reachable.
void keepGlDriverLoaded() {
    std::error_code ignored;
    for (const auto& lib : fs::directory_iterator("/usr/lib", ignored)) {
        const fs::path driver = lib.path() / "dri" / "swrast_dri.so";
        if (fs::exists(driver, ignored)) {
            ::dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE);
        }
    }
}

}  // namespace

// D-Bus, which SDL starts for the desktop, keeps a buffer to the end on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

XvfbDisplay& XvfbDisplay::instance() {
    static XvfbDisplay display;
    return display;
}

bool XvfbDisplay::ensure(std::string& why) {
    XvfbDisplay& display = instance();
    why = display.problem_;
    return display.pid_ > 0;
}

XvfbDisplay::XvfbDisplay() {
    const std::string xvfb = findXvfb();
    if (xvfb.empty()) {
        problem_ = "Xvfb is not installed (Debian package xvfb)";
        return;
    }
    // Xvfb picks a free display number itself and writes it here once it takes clients, so
    // test programs running side by side never share or race for one.
    int ready[2];
    if (::pipe(ready) != 0) {
        problem_ = "no pipe for Xvfb";
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test program that dies takes its display along
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        // Without -noreset the server starts over when its last window closes, and a window
        // opened just then is refused.
        ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    const std::string number = readNumber(ready[0]);
    ::close(ready[0]);
    if (number.empty()) {
        problem_ = "Xvfb did not start within 10 seconds";
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    keepGlDriverLoaded();
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

}  // namespace tam
