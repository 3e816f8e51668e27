#pragma once
// Instruction counts of the measured work: on a busy machine they give a
// steadier ratio than time. bench/count.sh runs a benchmark under
//   valgrind --tool=callgrind --instr-atstart=no
// where only the parts between ZQBenchCountOn and ZQBenchCountOff are
// instrumented (the set-up runs uninstrumented, at near native speed), and
// the program says at its end how many iterations it counted. Outside
// valgrind these cost a few instructions.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <valgrind/callgrind.h>

namespace zqbench {
struct Counted {
    long iterations = 0;
    ~Counted()
    {
        if (RUNNING_ON_VALGRIND)
            fprintf(stderr, "zqbench counted iterations: %ld\n", iterations);
    }
};
inline Counted& counted()
{
    static Counted c;
    return c;
}
} // namespace zqbench

// An iteration's measured part begins (also after a pause: pass false).
inline void ZQBenchCountOn(bool newIteration = true)
{
    if (newIteration)
        ++zqbench::counted().iterations;
    CALLGRIND_START_INSTRUMENTATION;
}
inline void ZQBenchCountOff() { CALLGRIND_STOP_INSTRUMENTATION; }

// Pauses the clock and the count together, and resumes them.
inline void ZQBenchPause(benchmark::State& state)
{
    ZQBenchCountOff();
    state.PauseTiming();
}
inline void ZQBenchResume(benchmark::State& state)
{
    state.ResumeTiming();
    ZQBenchCountOn(false);
}
