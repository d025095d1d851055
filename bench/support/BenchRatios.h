// Ratios printed at the end of a benchmark run: each named benchmark's CPU
// time per iteration against its baseline's, measured in the same run (the
// median of the repetitions when --benchmark_repetitions is given).
#pragma once

#include <string>
#include <vector>

struct BenchRatio
{
    std::string subject; // full run name, e.g. "BM_AnchorSearchResults/1000"
    std::string baseline; // e.g. "BM_PlainListWidget/1000"
    double goal = 0; // the most the ratio may be; 0: none
    long items = 0; // items per iteration: also prints the cost per item
};

// Runs every registered benchmark with the console output, then prints one
// line per ratio ("ratio <subject> / <baseline>: 1.84 (goal at most 2)").
// Returns 0.
int runBenchmarksWithRatios(int argc, char** argv, const std::vector<BenchRatio>& ratios);
