#pragma once

// The main of a benchmark program whose cases are compared with each other (the sky on and
// off, say): their repetitions are shuffled among each other, so that the cases take turns and
// a machine that slows down during the run weighs on all of them alike. A later
// --benchmark_enable_random_interleaving=false on the command line turns it off.
#include <benchmark/benchmark.h>

#include <vector>

namespace tam::bench {

inline int runInterleaved(int argc, char** argv) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tam::bench
