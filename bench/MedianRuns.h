// What a ratio table reads of each benchmark: its median over repetitions, or its single run when there are
// none.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

struct MedianRun {
    double ns = 0, cpuNs = 0;
    bool fromMedian = false;
};

// Files each run of `runs` under "name/args" in `results` (values derived from MedianRun), a median
// replacing a single run; `more(result, run)` reads what else the table shows of it.
template <typename Result, typename More>
void keepMedians(const std::vector<benchmark::BenchmarkReporter::Run>& runs,
                 std::map<std::string, Result>& results, More&& more) {
    using Run = benchmark::BenchmarkReporter::Run;
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!median && run.run_type == Run::RT_Aggregate)
            continue;
        Result& r = results[run.run_name.function_name + "/" + run.run_name.args];
        if (r.fromMedian && !median)
            continue;
        r.fromMedian = median;
        r.ns = run.real_accumulated_time / double(run.iterations) * 1e9;
        r.cpuNs = run.cpu_accumulated_time / double(run.iterations) * 1e9;
        more(r, run);
    }
}
