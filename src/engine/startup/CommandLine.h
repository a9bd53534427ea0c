#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tam {

struct ScreenSize {
    int width = 1024;
    int height = 768;
    // A side longer than this is refused: a picture of 8192x8192 already takes 256 MB, and
    // SDL cannot make surfaces much larger (their size in bytes must fit an int).
    static constexpr int kMaxSide = 8192;
};

// Which drawing the window asks for: decided from the machine, or named on the command line.
enum class RendererKind { Automatic, Software, Gl };

// What the player or a test asked for on the command line. A new option is a field here and
// one line in the option table of CommandLine.cpp.
struct Options {
    bool headless = false;
    std::string scene;
    std::optional<int> level;
    std::string script;
    std::optional<int> frames;
    std::string dump;
    std::string dataDir;
    std::string cacheDir;
    std::string assetsDir;
    ScreenSize size;
    bool fullscreen = false;
    std::optional<int> fps;
    RendererKind renderer = RendererKind::Automatic;
    std::string screenshot;
    bool help = false;
    // Every ad load fails with "no fill", as on a device without ads.
    bool noAds = false;
    // The test keys (F, O, G, 1-3, Q) act; without it they do nothing, so a child at a keyboard
    // cannot open a reward or turn the current round.
    bool testKeys = false;
};

// Reads the program's options. Every option is written "--name VALUE" or "--name=VALUE".
class CommandLine {
  public:
    struct Result {
        Options options;
        std::string error;  // empty when the line was understood
    };

    // The arguments after the program's name.
    static Result parse(const std::vector<std::string>& args);
    static Result parse(int argc, const char* const* argv);
    static std::string usage();
};

}  // namespace tam
