#include "backend/sdl/XvfbDisplay.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tam {
namespace {

namespace fs = std::filesystem;

bool displayFree(int number) {
    return !fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) &&
           !fs::exists("/tmp/.X" + std::to_string(number) + "-lock");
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
    // A display number of this process's own, clear of any other test program's.
    number_ = 100 + static_cast<int>(::getpid() % 800);
    while (!displayFree(number_)) {
        ++number_;
    }
    const std::string name = ":" + std::to_string(number_);
    pid_ = ::fork();
    if (pid_ == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number_);
    for (int tries = 0; tries < 200 && !fs::exists(socket); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            problem_ = "Xvfb " + name + " stopped at once";
            return;
        }
    }
    if (!fs::exists(socket)) {
        problem_ = "Xvfb " + name + " did not start within 5 seconds";
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    ::setenv("DISPLAY", name.c_str(), 1);
    keepGlDriverLoaded();
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

}  // namespace tam
