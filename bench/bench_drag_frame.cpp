// A frame of the game's window while a piece is dragged, against the floor of one opaque copy
// of the whole window per frame (bare_copy), in turns in one run on a display (under Xvfb:
// tools/bench-desktop). The game plays level 6 to its solved state (every piece in its place,
// the current flowing, the lamps lit), goes back from the level's end form to the board with the
// back key, then drags the spare resistor over the board; the floor copies the game's own
// picture of that frame, taken in the warm-up run, so that both show the same. Each is measured for
// the renderer the game chooses by itself and for each one it can be asked for (the floor uses the
// same one), at 1024×768 and at 1920×1080. Both run at the game's own 60 frames a second, as a
// player sees them (and the game's timers, which open the level's end form, run as they do for a
// player): a frame's cost is processor time, sleeping between frames costs none. Each side runs
// twice, once as far as the drag and once with kDragFrames more frames of it, and the difference
// over kDragFrames is a frame's (the start, the solving and the end cancel out). The peak memory is
// the longer run's. Targets: at 1024×768 within 2× the floor's processor time per frame, at
// 1920×1080 within 4 ms; peak memory at most 15 MB above the floor's at 1024×768. TAMBOREL_GAME
// names another build of the game to measure (an older one, say).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildRun.h"

namespace {

namespace fs = std::filesystem;
using tam::bench::ChildRun;
using tam::bench::runChild;

constexpr int kDragFrames = 300;
constexpr const char* kFramesPerSecond = "60";
constexpr int kFramesPerMove = 60;

// Level 6 solved by object names only, so that it plays the same at any window size.
constexpr const char* kSolve = R"(seconds 1
drag /pieces/battery /board/battery_c 20
wait 5
drag /pieces/corner_tl /board/corner_tl_c 15
drag /pieces/corner_tr /board/corner_tr_c 15
drag /pieces/corner_bl /board/corner_bl_c 15
drag /pieces/corner_br /board/corner_br_c 15
drag /pieces/wire_v /board/wire_v_c1 15
drag /pieces/wire_v[1] /board/wire_v_c2 15
drag /pieces/bulb /board/bulb_c1 15
drag /pieces/bulb[1] /board/bulb_c2 15
drag /pieces/buzzer /board/buzzer_c 15
drag /pieces/led /board/led_c 20
seconds 2
key Escape
wait 2
down /pieces/resistor
move /board/panel 20
)";

std::string gameBinary() {
    const char* other = std::getenv("TAMBOREL_GAME");
    return other ? other : TAMBOREL_BINARY;
}

fs::path workFolder() {
    const fs::path dir = fs::temp_directory_path() / "tamborel-bench-drag";
    fs::create_directories(dir);
    return dir;
}

// The drag goes on for `frames` frames, back and forth over the board; `picture` takes the
// screenshot of the last dragged frame.
std::string script(int frames, const std::string& picture) {
    std::string text = kSolve;
    for (int moved = 0, i = 0; moved < frames; moved += kFramesPerMove, ++i) {
        text += std::string("move ") + (i % 2 ? "/board/panel " : "/board/bulb_c1 ") +
                std::to_string(kFramesPerMove) + "\n";
    }
    if (!picture.empty()) {
        text += "screenshot " + picture + "\n";
    }
    return text + "up\n";
}

std::string writeScript(const std::string& name, const std::string& text) {
    const fs::path file = workFolder() / name;
    std::ofstream(file) << text;
    return file.string();
}

const char* const kRenderers[] = {"", "software", "gl"};  // "": the game's own choice

std::vector<std::string> game(const std::string& scriptFile, int renderer, const char* size) {
    const fs::path dir = workFolder();
    // The line naming the renderer is an info line, which only a verbose run prints.
    std::vector<std::string> command = {gameBinary(),
                                        "--assets",
                                        TAMBOREL_ASSETS_DIR,
                                        "--data-dir",
                                        (dir / "data").string(),
                                        "--cache-dir",
                                        (dir / "cache").string(),
                                        "--level",
                                        "6",
                                        "--fps",
                                        kFramesPerSecond,
                                        "--size",
                                        size,
                                        "--script",
                                        scriptFile,
                                        "--verbose"};
    if (*kRenderers[renderer]) {
        command.insert(command.end(), {"--renderer", kRenderers[renderer]});
    }
    return command;
}

// The renderer the game said it drew with.
std::string rendererOf(const ChildRun& run) {
    return run.said.find("software drawing") != std::string::npos ? "software" : "gl";
}

struct Pair {
    ChildRun shorter;
    ChildRun longer;
    bool ok() const { return shorter.ok && longer.ok; }
    double frameSeconds() const { return (longer.cpuSeconds - shorter.cpuSeconds) / kDragFrames; }
};

Pair runPair(const std::vector<std::string>& shorter, const std::vector<std::string>& longer) {
    Pair pair;
    pair.shorter = runChild(shorter);
    pair.longer = runChild(longer);
    return pair;
}

bool gameFirst = true;

void dragFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run it under xvfb-run (tools/bench-desktop)");
        return;
    }
    const int renderer = static_cast<int>(state.range(0));
    const char* size = state.range(1) == 0 ? "1024x768" : "1920x1080";
    const std::string picture = (workFolder() / "drag.png").string();
    // The warm-up fills the raster cache, as the player's first start does, and takes the
    // picture the floor copies.
    const ChildRun warm =
        runChild(game(writeScript("warm.txt", script(kFramesPerMove, picture)), renderer, size));
    if (!warm.ok) {
        state.SkipWithError(("the game failed: " + warm.said).c_str());
        return;
    }
    const std::string shortScript = writeScript("short.txt", script(0, ""));
    const std::string longScript = writeScript("long.txt", script(kDragFrames, ""));
    const std::string floorBinary = std::string(TAMBOREL_BENCH_DIR) + "/bare_copy";
    const std::string drawing = rendererOf(warm);
    const auto floor = [&](int frames) {
        return std::vector<std::string>{
            floorBinary, drawing, picture, std::to_string(frames), size, kFramesPerSecond};
    };
    double gameSeconds = 0;
    double floorSeconds = 0;
    double gamePeak = 0;
    double floorPeak = 0;
    for (auto _ : state) {
        Pair ours;
        Pair bare;
        if (gameFirst) {
            ours = runPair(game(shortScript, renderer, size), game(longScript, renderer, size));
            bare = runPair(floor(1), floor(1 + kDragFrames));
        } else {
            bare = runPair(floor(1), floor(1 + kDragFrames));
            ours = runPair(game(shortScript, renderer, size), game(longScript, renderer, size));
        }
        gameFirst = !gameFirst;
        if (!ours.ok() || !bare.ok()) {
            state.SkipWithError((ours.ok() ? bare.longer.said : ours.longer.said).c_str());
            return;
        }
        state.SetIterationTime(ours.frameSeconds());
        gameSeconds += ours.frameSeconds();
        floorSeconds += bare.frameSeconds();
        gamePeak = std::max(gamePeak, ours.longer.peakMegabytes);
        floorPeak = std::max(floorPeak, bare.longer.peakMegabytes);
    }
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.SetLabel(drawing + " " + size);
    state.counters["game_ms"] = benchmark::Counter(gameSeconds * 1000, perIteration);
    state.counters["floor_ms"] = benchmark::Counter(floorSeconds * 1000, perIteration);
    state.counters["game_per_floor"] = gameSeconds / floorSeconds;
    state.counters["peak_MB"] = gamePeak;
    state.counters["floor_peak_MB"] = floorPeak;
    state.counters["peak_over_floor_MB"] = gamePeak - floorPeak;
}

}  // namespace

// renderer: 0 the game's own choice, 1 software, 2 gl; size: 0 1024×768, 1 1920×1080.
BENCHMARK(dragFrame)
    ->Name("drag_frame")
    ->ArgNames({"renderer", "size"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
