#pragma once
// A console reporter that, after the runs, prints each measured run's time as
// a ratio of its baseline: the run whose name has baseWord where the measured
// one has word (the same arguments), in wall and in processor time; on a busy
// machine the second is the steadier. Also() adds another such pair. With
// wholeArgument the word must end the name or an argument ("/10" is then not
// found in "/100"). A run's processor time includes its server_cpu counter
// where it has one (a database server's processor time, ZQBenchServerCpu).
// With repetitions a name's ratio is of the medians of its repetitions and
// its baseline's (not of their last repetitions), and the spread of the
// repetitions (mean, deviation, variation) gets no ratio of its own.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ZQBenchRatioReporter : public benchmark::ConsoleReporter {
public:
    ZQBenchRatioReporter(std::string word, std::string baseWord, std::string what, bool wholeArgument = false)
    {
        Also(std::move(word), std::move(baseWord), std::move(what), wholeArgument);
    }
    void Also(std::string word, std::string baseWord, std::string what, bool wholeArgument = false)
    {
        m_pairs.push_back({std::move(word), std::move(baseWord), std::move(what), wholeArgument});
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.error_occurred || (r.run_type == Run::RT_Aggregate && !median))
                continue;
            // A name's median, once reported, stands for its repetitions.
            const std::string name = r.run_name.str();
            if (!median && m_medians.count(name))
                continue;
            if (median)
                m_medians.insert(name);
            double cpu = r.GetAdjustedCPUTime();
            if (const auto server = r.counters.find("server_cpu"); server != r.counters.end())
                cpu += server->second.value * benchmark::GetTimeUnitMultiplier(r.time_unit);
            m_times[name] = {r.GetAdjustedRealTime(), cpu};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Pair& p : m_pairs)
            for (const auto& [name, t] : m_times) {
                const size_t at = name.find(p.word);
                if (at == std::string::npos)
                    continue;
                const size_t end = at + p.word.size();
                if (p.whole && end < name.size() && name[end] != '/')
                    continue;
                std::string base = name;
                base.replace(at, p.word.size(), p.base);
                const auto b = m_times.find(base);
                if (b != m_times.end() && b->second.first > 0 && b->second.second > 0)
                    printf("%-45s %.2fx %s (processor time %.2fx)\n", name.c_str(), t.first / b->second.first, p.what.c_str(),
                           t.second / b->second.second);
            }
    }

private:
    struct Pair {
        std::string word, base, what;
        bool whole = false;
    };
    std::vector<Pair> m_pairs;
    std::map<std::string, std::pair<double, double>> m_times;
    std::set<std::string> m_medians; // the names whose repetitions' median was reported
};

// The reporter of runs on the busy companies, whose last argument is the
// company's percent: each run of 10% and of 100% (and of the percent
// ZQ_BENCH_FULL names between them) beside its run of 1%.
class ZQBenchPercentReporter : public ZQBenchRatioReporter {
public:
    ZQBenchPercentReporter() : ZQBenchRatioReporter("/10", "/1", "beside its 1% figure", true)
    {
        Also("/100", "/1", "beside its 1% figure", true);
        const char* full = std::getenv("ZQ_BENCH_FULL");
        if (const int percent = full ? std::atoi(full) : 0; percent > 10 && percent < 100)
            Also("/" + std::to_string(percent), "/1", "beside its 1% figure", true);
    }
};
