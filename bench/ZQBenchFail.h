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

inline int ZQBenchExitCode(const char* program)
{
    if (!ZQBenchFailed())
        return 0;
    fprintf(stderr, "%s: a benchmark could not run (see its line above)\n", program);
    return 1;
}
