// The game's window against a bare SDL2 program that opens the same window and draws one
// picture in it (bare_window), in turns in one run on a display (under Xvfb:
// tools/bench-desktop), so that a machine that slows down during the run weighs on both alike.
// The game starts in level 1, in level 6 (the most pieces) and in the main menu (whose first
// frame is plain sky), each warm: its rasterised pictures are in the cache of an earlier start.
// Targets: from the start of the program to its first presented frame in level 1 within 1.3×
// the bare program's, and the peak memory of a 60-second windowed run of level 1 at most 15 MB
// above the bare program's.
//
// Each run is a whole process. Its time is from the start until it says that it showed its
// first frame (the game's log line, the bare program's matching one); for the minute-long runs
// that is of no interest and the peak memory counts: the kernel's record of the largest
// resident size.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kFirstFrame = "first frame shown";

struct Finished {
    double firstFrameSeconds = -1;  // from the start until the program said it showed a frame
    double peakMegabytes = 0;
    bool ok = false;
};

// Runs a program to its end, reading what it says for the line about its first frame.
Finished run(const std::vector<std::string>& command) {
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
    Finished done;
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
        if (done.firstFrameSeconds < 0 && said.find(kFirstFrame) != std::string::npos) {
            done.firstFrameSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    ::close(output[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    done.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    done.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && done.firstFrameSeconds >= 0;
    return done;
}

std::string dataDir() {
    const auto dir = std::filesystem::temp_directory_path() / "tamborel-bench-window";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A fresh raster cache for this run of the benchmark, filled by each case's first run.
std::string cacheDir() {
    static const std::string dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tamborel-bench-cache-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    return dir;
}

// level 0: the main menu.
std::vector<std::string> game(int level, int frames) {
    std::vector<std::string> command = {
        TAMBOREL_BINARY, "--assets", TAMBOREL_ASSETS_DIR,    "--data-dir", dataDir(), "--cache-dir",
        cacheDir(),      "--frames", std::to_string(frames), "--fps",      "60"};
    if (level > 0) {
        command.insert(command.end(), {"--level", std::to_string(level)});
    }
    return command;
}

std::vector<std::string> bare(double seconds) {
    return {std::string(TAMBOREL_BENCH_DIR) + "/bare_window", std::to_string(seconds)};
}

// Each iteration runs the game and the bare program once, which goes first alternating from
// one iteration (and repetition) to the next; the game's time is the benchmark's, the bare
// program's and the ratio are counters beside it.
bool gameFirst = true;

void measure(benchmark::State& state, const std::vector<std::string>& gameCommand,
             const std::vector<std::string>& bareCommand) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run it under xvfb-run (tools/bench-desktop)");
        return;
    }
    // A warm start is measured: the first start of a level fills the cache (and the system's
    // file cache), as the player's first start does once.
    run(gameCommand);
    double gamePeak = 0;
    double barePeak = 0;
    double gameSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        Finished game;
        Finished bare;
        if (gameFirst) {
            game = run(gameCommand);
            bare = run(bareCommand);
        } else {
            bare = run(bareCommand);
            game = run(gameCommand);
        }
        gameFirst = !gameFirst;
        if (!game.ok || !bare.ok) {
            state.SkipWithError(
                ("failed: " + (game.ok ? bareCommand : gameCommand).front()).c_str());
            return;
        }
        state.SetIterationTime(game.firstFrameSeconds);
        gameSeconds += game.firstFrameSeconds;
        bareSeconds += bare.firstFrameSeconds;
        gamePeak = std::max(gamePeak, game.peakMegabytes);
        barePeak = std::max(barePeak, bare.peakMegabytes);
    }
    state.counters["bare_ms"] =
        benchmark::Counter(bareSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["game_per_bare"] = gameSeconds / bareSeconds;
    state.counters["peak_MB"] = gamePeak;
    state.counters["peak_over_bare_MB"] = gamePeak - barePeak;
}

void firstFrame(benchmark::State& state) {
    measure(state, game(static_cast<int>(state.range(0)), 1), bare(0));
}
void minute(benchmark::State& state) {
    measure(state, game(static_cast<int>(state.range(0)), 60 * 60), bare(60));
}

}  // namespace

BENCHMARK(firstFrame)
    ->Name("first_frame/level")
    ->ArgName("level")
    ->Arg(1)
    ->Arg(6)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(minute)
    ->Name("minute/level")
    ->ArgName("level")
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
