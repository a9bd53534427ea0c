// The game's window against a bare SDL2 program that opens the same window (bare_window),
// side by side in one run on a display (under Xvfb: tools/bench-desktop). Targets: from the
// start of the program to its first presented frame within 2× the bare program's median, and
// the peak memory of a 60-second windowed run at most 40 MB above the bare program's.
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

std::vector<std::string> game(int frames) {
    return {TAMBOREL_BINARY,        "--assets", TAMBOREL_ASSETS_DIR,
            "--data-dir",           dataDir(),  "--frames",
            std::to_string(frames), "--fps",    "60"};
}

std::vector<std::string> bare(double seconds) {
    return {std::string(TAMBOREL_BENCH_DIR) + "/bare_window", std::to_string(seconds)};
}

void measure(benchmark::State& state, const std::vector<std::string>& command) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run it under xvfb-run (tools/bench-desktop)");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const Finished done = run(command);
        if (!done.ok) {
            state.SkipWithError(("failed: " + command.front()).c_str());
            return;
        }
        state.SetIterationTime(done.firstFrameSeconds);
        peak = std::max(peak, done.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

void startGame(benchmark::State& state) {
    measure(state, game(1));
}
void startBare(benchmark::State& state) {
    measure(state, bare(0));
}
void minuteGame(benchmark::State& state) {
    measure(state, game(60 * 60));
}
void minuteBare(benchmark::State& state) {
    measure(state, bare(60));
}

}  // namespace

BENCHMARK(startGame)
    ->Name("first_frame/game")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(startBare)
    ->Name("first_frame/bare")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(minuteGame)
    ->Name("minute/game")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(minuteBare)
    ->Name("minute/bare")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
