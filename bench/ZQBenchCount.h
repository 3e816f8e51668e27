#pragma once
// Instruction counts of the measured work: on a busy machine they give a
// steadier ratio than time. bench/count.sh runs a benchmark under
//   valgrind --tool=callgrind --instr-atstart=no
// where only the parts between ZQBenchCountOn and ZQBenchCountOff are
// instrumented (the set-up runs uninstrumented, at near native speed), and
// the program says at its end how many iterations it counted. Outside
// valgrind these cost a few instructions. A program a benchmark runs is
// counted by a callgrind of its own (ZQBenchStartCounted), whose
// instructions the program adds to its own at its end.

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <valgrind/callgrind.h>

namespace zqbench {
struct Counted {
    long iterations = 0;
    long long childInstructions = 0;
    ~Counted()
    {
        if (!RUNNING_ON_VALGRIND)
            return;
        fprintf(stderr, "zqbench counted iterations: %ld\n", iterations);
        fprintf(stderr, "zqbench counted child instructions: %lld\n", childInstructions);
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

// The measured part of one iteration: from here to the end of the scope.
struct ZQBenchIteration {
    ZQBenchIteration() { ZQBenchCountOn(); }
    ~ZQBenchIteration() { ZQBenchCountOff(); }
    ZQBenchIteration(const ZQBenchIteration&) = delete;
    ZQBenchIteration& operator=(const ZQBenchIteration&) = delete;
};

// Starts a program a benchmark measures; under callgrind it runs under a
// callgrind of its own, writing its count to the file named in countFile.
inline void ZQBenchStartCounted(QProcess& p, const QString& program, const QStringList& args, QString& countFile)
{
    countFile.clear();
    if (!RUNNING_ON_VALGRIND) {
        p.start(program, args);
        return;
    }
    static int runs = 0;
    countFile = QDir::temp().filePath(QStringLiteral("zqbench-%1-%2.callgrind").arg(QCoreApplication::applicationPid()).arg(++runs));
    p.start(QStringLiteral("valgrind"),
            QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + countFile, program} + args);
}

// The instructions of a program run by ZQBenchStartCounted, once it ended,
// added to the count; false where it was counted and no count can be read.
inline bool ZQBenchCountFinished(const QString& countFile)
{
    if (countFile.isEmpty())
        return true;
    QFile f(countFile);
    const QString text = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    f.close();
    QFile::remove(countFile);
    static const QRegularExpression total(QStringLiteral("^(summary|totals):\\s*(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = total.match(text);
    if (!m.hasMatch())
        return false;
    zqbench::counted().childInstructions += m.captured(2).toLongLong();
    return true;
}
