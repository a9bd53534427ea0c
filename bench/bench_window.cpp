// The game's window against a bare SDL2 program that opens the same window and draws in it the
// pictures of the game's first frame (bare_window), in turns in one run on a display (under
// Xvfb: tools/bench-desktop), so that a machine that slows down during the run weighs on both
// alike. The game starts in level 1, in level 6 (the most pieces) and in the main menu, each
// warm: its rasterised pictures are in a raster cache folder of its own, filled by an earlier
// start of that scene. The bare program is handed a folder holding that scene's first frame's
// rasters only (the same folder, or for the minute one filled by a one-frame start) and draws
// every raster in it at its own size; the game's first frame draws the same rasters, and each
// side says how many pictures of how many pixels it drew: a case whose two sides did not draw
// the same is an error, not a measure.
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kFirstFrame = "first frame shown";
constexpr std::string_view kDrew = "drew ";

// What a program says it drew in its first frame: "drew N pictures, P pixels", and the game
// ", T texts" after it. The floor draws no texts (it has no font library): the game's are its
// own work, so only the pictures are compared.
struct Drawn {
    long long pictures = -1;
    long long pixels = -1;
    long long texts = 0;
    bool samePictures(const Drawn& other) const {
        return pictures == other.pictures && pixels == other.pixels;
    }
    std::string said() const {
        return std::to_string(pictures) + " pictures, " + std::to_string(pixels) + " pixels";
    }
};

Drawn drawnIn(const std::string& said) {
    Drawn drawn;
    const std::size_t line = said.find(kFirstFrame);
    const std::size_t drew = said.find(kDrew, line);
    if (line != std::string::npos && drew != std::string::npos && drew < said.find('\n', line)) {
        std::sscanf(said.c_str() + drew + kDrew.size(), "%lld pictures, %lld pixels, %lld texts",
                    &drawn.pictures, &drawn.pixels, &drawn.texts);
    }
    return drawn;
}

struct Finished {
    double firstFrameSeconds = -1;  // from the start until the program said it showed a frame
    double peakMegabytes = 0;
    Drawn drawn;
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
    done.drawn = drawnIn(said);
    done.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && done.firstFrameSeconds >= 0;
    return done;
}

std::string dataDir() {
    const auto dir = std::filesystem::temp_directory_path() / "tamborel-bench-window";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A fresh raster cache folder, so that it holds the rasters of one scene only.
std::string freshCache() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tamborel-bench-cache-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// level 0: the main menu.
std::vector<std::string> game(int level, int frames, const std::string& cacheDir) {
    std::vector<std::string> command = {
        TAMBOREL_BINARY, "--assets", TAMBOREL_ASSETS_DIR,    "--data-dir", dataDir(), "--cache-dir",
        cacheDir,        "--frames", std::to_string(frames), "--fps",      "60"};
    if (level > 0) {
        command.insert(command.end(), {"--level", std::to_string(level)});
    }
    return command;
}

std::vector<std::string> bare(double seconds, const std::string& rasterDir) {
    return {std::string(TAMBOREL_BENCH_DIR) + "/bare_window", std::to_string(seconds), rasterDir};
}

// Each iteration runs the game and the bare program once, which goes first alternating from
// one iteration (and repetition) to the next; the game's time is the benchmark's, the bare
// program's and the ratio are counters beside it.
bool gameFirst = true;

// Checks that both sides drew the same pictures, then adds one iteration's figures.
struct Totals {
    double gamePeak = 0;
    double barePeak = 0;
    double gameSeconds = 0;
    double bareSeconds = 0;
    Drawn drawn;

    bool add(benchmark::State& state, const Finished& game, const Finished& bare) {
        if (!game.drawn.samePictures(bare.drawn)) {
            state.SkipWithError(
                ("the floor drew " + bare.drawn.said() + ", the game " + game.drawn.said())
                    .c_str());
            return false;
        }
        state.SetIterationTime(game.firstFrameSeconds);
        gameSeconds += game.firstFrameSeconds;
        bareSeconds += bare.firstFrameSeconds;
        gamePeak = std::max(gamePeak, game.peakMegabytes);
        barePeak = std::max(barePeak, bare.peakMegabytes);
        drawn = game.drawn;
        return true;
    }
};

void measure(benchmark::State& state, int level, int frames, double bareSeconds) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run it under xvfb-run (tools/bench-desktop)");
        return;
    }
    // A warm start is measured: the first start of a scene fills its cache (and the system's
    // file cache), as the player's first start does once. The floor is given the rasters of
    // the first frame only: a longer run may add rasters of later frames to the game's folder.
    const std::string gameCache = freshCache();
    const std::string floorCache = frames == 1 ? gameCache : freshCache();
    const std::vector<std::string> gameCommand = game(level, frames, gameCache);
    const std::vector<std::string> bareCommand = bare(bareSeconds, floorCache);
    run(gameCommand);
    if (floorCache != gameCache) {
        run(game(level, 1, floorCache));
    }
    Totals totals;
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
            break;
        }
        if (!totals.add(state, game, bare)) {
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(gameCache, ignored);
    std::filesystem::remove_all(floorCache, ignored);
    state.counters["bare_ms"] =
        benchmark::Counter(totals.bareSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["game_per_bare"] = totals.gameSeconds / totals.bareSeconds;
    state.counters["peak_MB"] = totals.gamePeak;
    state.counters["peak_over_bare_MB"] = totals.gamePeak - totals.barePeak;
    state.counters["pictures"] = static_cast<double>(totals.drawn.pictures);
    state.counters["picture_pixels"] = static_cast<double>(totals.drawn.pixels);
    state.counters["game_texts"] = static_cast<double>(totals.drawn.texts);
}

void firstFrame(benchmark::State& state) {
    measure(state, static_cast<int>(state.range(0)), 1, 0);
}
void minute(benchmark::State& state) {
    measure(state, static_cast<int>(state.range(0)), 60 * 60, 60);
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
