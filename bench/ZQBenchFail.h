#pragma once
// A benchmark that cannot run fails the program, not only its own line: it
// reports why with ZQBenchFail, and main returns ZQBenchExitCode.

#include <benchmark/benchmark.h>

#include <cstdio>

inline bool& ZQBenchFailed()
{
    static bool failed = false;
    return failed;
}

inline void ZQBenchFail(benchmark::State& state, const char* why)
{
    ZQBenchFailed() = true;
    state.SkipWithError(why);
}

// Runs the benchmarks the command line names; where none is named (a filter
// that matches no benchmark) nothing was measured, and the program fails.
inline void ZQBenchRunSpecified(benchmark::BenchmarkReporter* reporter = nullptr)
{
    if ((reporter ? benchmark::RunSpecifiedBenchmarks(reporter) : benchmark::RunSpecifiedBenchmarks()) == 0) {
        fprintf(stderr, "no benchmark matched what was asked: nothing was measured\n");
        ZQBenchFailed() = true;
    }
}

inline int ZQBenchExitCode(const char* program)
{
    if (!ZQBenchFailed())
        return 0;
    fprintf(stderr, "%s: a benchmark could not run (see its line above)\n", program);
    return 1;
}
