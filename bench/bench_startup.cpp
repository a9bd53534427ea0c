// Start to first frame: `tamborel --headless --frames 1` on an empty scene, as a whole process,
// with its peak memory. Targets: median under 50 ms wall, peak resident memory under 30 MB.
// The program is found beside the build's bench folder, or through TAMBOREL_BINARY.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Writes a minimal assets folder, starts the program on it as a child process and hands wall time
// and peak memory to the benchmark library. Each repetition makes its own folder and finds the
// program once; its iterations then go through runOnce, whose exit status decides whether the
// figures count.
extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string programPath() {
    if (const char* given = std::getenv("TAMBOREL_BINARY"); given && *given) {
        return given;
    }
    // Goes two parents up from the running executable: /b/bench/bench_startup gives /b, so
    // /b/tamborel is started.
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tamborel").string();
}

class EmptyAssets {
  public:
    EmptyAssets() {
        std::string pattern = (fs::temp_directory_path() / "tamborel-start-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable string.
        dir_ = ::mkdtemp(pattern.data());
        fs::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes" / "build.json") << R"({"scenes": ["Empty"]})";
        std::ofstream(dir_ / "scenes" / "Empty.json") << R"({"name": "Empty", "objects": []})";
    }
    ~EmptyAssets() { fs::remove_all(dir_); }
    std::string path() const { return dir_.string(); }

  private:
    fs::path dir_;
};

struct Run {
    double seconds;
    long peakKilobytes;
    int status;
};

Run runOnce(const std::string& program, const std::string& assets) {
    std::vector<std::string> args = {program,   "--headless", "--frames", "1",
                                     "--scene", "Empty",      "--assets", assets};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    // The pointers lead into args, which is complete by now and outlives the spawn; the list must
    // end in null.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // If the spawn fails this -1 stays: its low seven bits are not zero, so WIFEXITED is false and
    // the run reports -1, as for a child killed by a signal.
    int status = -1;
    rusage usage{};
    if (posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), environ) == 0) {
        ::wait4(child, &status, 0, &usage);
    }
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&quiet);
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const EmptyAssets assets;
    const std::string program = programPath();
    long peak = 0;
    for (auto _ : state) {
        const Run run = runOnce(program, assets.path());
        if (run.status != 0) {
            state.SkipWithError(("tamborel failed: " + program).c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKilobytes);
    }
    // ru_maxrss is in kilobytes on Linux, so 20480 becomes 20; the figure is the largest of one
    // repetition's runs.
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024;
}

// Five repetitions of 20 starts make 100, reported only as statistics such as the median.
BENCHMARK(BM_StartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
