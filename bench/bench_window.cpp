// The game's window against a bare SDL2 program that opens the same window with the same
// renderer and draws in it the pictures of the game's first frame (bare_window), in turns in
// one run on a display (under Xvfb: tools/bench-desktop), so that a machine that slows down
// during the run weighs on both alike. The game starts in level 1, in level 6 (the most pieces)
// and in the main menu, with each renderer it can be asked for.
// Warm: its rasterised pictures are in a raster cache folder of its own, filled by an earlier
// start of that scene; the bare program is handed a folder holding that scene's first frame's
// rasters only (the same folder, or for the minute one filled by a one-frame start) and draws
// every raster in it at its own size. Cold (a first start, or a new window size): the game's
// cache folder is empty, and the bare program rasterises the same SVG files at the same sizes.
// The game's first frame draws the same rasters, and each side says how many pictures of how
// many pixels it drew: a case whose two sides did not draw the same is an error, not a measure.
// Targets: from the start of the program to its first presented frame within 1.3× the bare
// program's warm and 1.1× cold, and the peak memory of a 60-second windowed run of level 1 at
// most 15 MB above the bare program's. Every ratio stands beside both sides' milliseconds.
//
// Each run is a whole process. Its time is from the start until it says that it showed its
// first frame (the game's log line, the bare program's matching one), and beside it the
// processor time it had spent by then, all its threads together (the X server's share is
// neither's): on a busy machine the waits for a processor stretch the first and hardly the
// second. For the minute-long runs that is of no interest and the peak memory counts: the
// kernel's record of the largest resident size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ChildRun.h"
#include "backend/sdl/RasterStore.h"

namespace {

namespace fs = std::filesystem;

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
    double firstFrameSeconds = -1;
    double firstFrameCpuSeconds = -1;
    double peakMegabytes = 0;
    Drawn drawn;
    bool ok = false;
};

Finished run(const std::vector<std::string>& command) {
    const tam::bench::ChildRun child = tam::bench::runChild(command, kFirstFrame);
    return {child.untilLineSeconds, child.cpuUntilLineSeconds, child.peakMegabytes,
            drawnIn(child.said), child.ok};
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

const char* const kRenderers[] = {"software", "gl"};

// level 0: the main menu. The first frame's line is an info line, which only a verbose run
// prints.
std::vector<std::string> game(int level, int frames, const std::string& cacheDir,
                              const char* renderer) {
    std::vector<std::string> command = {
        TAMBOREL_BINARY, "--assets", TAMBOREL_ASSETS_DIR,    "--data-dir", dataDir(), "--cache-dir",
        cacheDir,        "--frames", std::to_string(frames), "--fps",      "60",      "--renderer",
        renderer,        "--verbose"};
    if (level > 0) {
        command.insert(command.end(), {"--level", std::to_string(level)});
    }
    return command;
}

// The SVG file and size of each raster stored in `cacheDir`, one "FILE WIDTH HEIGHT" a line, in
// a file of that name: what a first start rasterises.
std::string svgList(const std::string& cacheDir, const std::string& listFile) {
    std::map<std::uint64_t, std::string> svgs;
    for (const auto& svg : fs::directory_iterator(fs::path(TAMBOREL_ASSETS_DIR) / "images")) {
        std::ifstream in(svg.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        svgs[tam::RasterStore::hashOf(text.data(), text.size())] = svg.path().string();
    }
    std::ofstream list(listFile);
    for (const auto& raster : fs::directory_iterator(cacheDir)) {
        unsigned long long hash = 0;
        int width = 0;
        int height = 0;
        if (std::sscanf(raster.path().filename().c_str(), "%16llx-%dx%d", &hash, &width, &height) ==
                3 &&
            svgs.contains(hash)) {
            list << svgs[hash] << ' ' << width << ' ' << height << '\n';
        }
    }
    return listFile;
}

std::vector<std::string> bare(const char* renderer, double seconds, const char* source,
                              const std::string& from) {
    return {std::string(TAMBOREL_BENCH_DIR) + "/bare_window", renderer, std::to_string(seconds),
            source, from};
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
    double gameCpuSeconds = 0;
    double bareCpuSeconds = 0;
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
        gameCpuSeconds += game.firstFrameCpuSeconds;
        bareCpuSeconds += bare.firstFrameCpuSeconds;
        gamePeak = std::max(gamePeak, game.peakMegabytes);
        barePeak = std::max(barePeak, bare.peakMegabytes);
        drawn = game.drawn;
        return true;
    }
};

struct Case {
    int level;
    int frames;
    double bareSeconds;
    const char* renderer;
    bool cold;
};

void measure(benchmark::State& state, const Case& c) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run it under xvfb-run (tools/bench-desktop)");
        return;
    }
    // The first start of a scene fills its cache (and the system's file cache), as the player's
    // first start does once. The floor is given the rasters of the first frame only (or their
    // SVG files and sizes): a longer run may add rasters of later frames to the game's folder.
    const std::string gameCache = freshCache();
    const std::string floorCache = c.frames == 1 ? gameCache : freshCache();
    run(game(c.level, c.frames, gameCache, c.renderer));
    if (floorCache != gameCache) {
        run(game(c.level, 1, floorCache, c.renderer));
    }
    const std::vector<std::string> bareCommand =
        c.cold ? bare(c.renderer, c.bareSeconds, "svgs",
                      svgList(floorCache, dataDir() + "/svgs-" + std::to_string(c.level)))
               : bare(c.renderer, c.bareSeconds, "rasters", floorCache);
    const std::vector<std::string> gameCommand = game(c.level, c.frames, gameCache, c.renderer);
    const auto runGame = [&] {
        if (!c.cold) {
            return run(gameCommand);
        }
        const std::string empty = freshCache();
        const Finished done = run(game(c.level, c.frames, empty, c.renderer));
        std::error_code ignored;
        fs::remove_all(empty, ignored);
        return done;
    };
    Totals totals;
    for (auto _ : state) {
        Finished game;
        Finished bare;
        if (gameFirst) {
            game = runGame();
            bare = run(bareCommand);
        } else {
            bare = run(bareCommand);
            game = runGame();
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
    state.SetLabel(std::string(c.renderer) + (c.cold ? " cold" : " warm"));
    state.counters["game_ms"] =
        benchmark::Counter(totals.gameSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] =
        benchmark::Counter(totals.bareSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["game_per_bare"] = totals.gameSeconds / totals.bareSeconds;
    state.counters["game_cpu_ms"] =
        benchmark::Counter(totals.gameCpuSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_cpu_ms"] =
        benchmark::Counter(totals.bareCpuSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["cpu_game_per_bare"] = totals.gameCpuSeconds / totals.bareCpuSeconds;
    state.counters["peak_MB"] = totals.gamePeak;
    state.counters["peak_over_bare_MB"] = totals.gamePeak - totals.barePeak;
    state.counters["pictures"] = static_cast<double>(totals.drawn.pictures);
    state.counters["picture_pixels"] = static_cast<double>(totals.drawn.pixels);
    state.counters["game_texts"] = static_cast<double>(totals.drawn.texts);
}

// range(0): the level (0: the main menu), range(1): the renderer, range(2): 1 for a cold start.
void firstFrame(benchmark::State& state) {
    measure(state, {static_cast<int>(state.range(0)), 1, 0, kRenderers[state.range(1)],
                    state.range(2) == 1});
}
void minute(benchmark::State& state) {
    measure(state,
            {static_cast<int>(state.range(0)), 60 * 60, 60, kRenderers[state.range(1)], false});
}

}  // namespace

BENCHMARK(firstFrame)
    ->Name("first_frame")
    ->ArgNames({"level", "renderer", "cold"})
    ->ArgsProduct({{1, 6, 0}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(minute)
    ->Name("minute")
    ->ArgNames({"level", "renderer"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
