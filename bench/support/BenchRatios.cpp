/*
 * Runs the registered benchmarks through a console reporter that also notes CPU seconds under each
 * run's name, then divides the noted times to print the requested ratios. The reporter must
 * outlive the run, since the ratios are looked up in its map afterwards.
 */
#include "BenchRatios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// The console output, keeping each run's CPU time per iteration in seconds.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> cpuSeconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // The adjusted time is in the run's own unit: 2.5 with a millisecond unit is divided
            // by 1000 and kept as 0.0025 s.
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    cpuSeconds[name] = seconds;
                    m_fromMedian[name] = true;
                }
            } else if (!m_fromMedian[name]) {
                // Without repetitions the one run stands; with them the median replaces it.
                cpuSeconds[name] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    // Names whose median is already stored; a single run reported later under such a name does not
    // overwrite it.
    std::map<std::string, bool> m_fromMedian;
};

} // namespace

int runBenchmarksWithRatios(int argc, char** argv, const std::vector<BenchRatio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const BenchRatio& ratio : ratios) {
        const auto subject = reporter.cpuSeconds.find(ratio.subject);
        const auto baseline = reporter.cpuSeconds.find(ratio.baseline);
        // A benchmark that was filtered out or failed has no entry, so its ratio is left out, as
        // is one that would divide by zero.
        if (subject == reporter.cpuSeconds.end() || baseline == reporter.cpuSeconds.end() || baseline->second <= 0) {
            continue;
        }
        const double value = subject->second / baseline->second;
        std::printf("ratio %s / %s: %.2f", ratio.subject.c_str(), ratio.baseline.c_str(), value);
        // For 0.004 s and 1000 items this prints 4.000 ms and 4.00 us per item.
        if (ratio.items > 0) {
            std::printf("  (%.3f ms, %.2f us per item)", subject->second * 1e3, subject->second * 1e6 / ratio.items);
        }
        if (ratio.goal > 0) {
            std::printf("  goal at most %g: %s", ratio.goal, value <= ratio.goal ? "met" : "NOT MET");
        }
        std::printf("\n");
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
