// A limit measured against a baseline in the same run: the baseline and the work are timed in
// turn, round after round, and the median of the rounds' ratios is reported as the counter
// "ratio". Each round's two samples see the machine alike, so that its other work, which comes
// and goes, cancels out. Samples are CPU time of the thread (user and system): the waits for
// the disk stay out.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <time.h>

#include <vector>

namespace bench_support {

struct RatioSampling {
    int rounds = 25;  // samples of each
    // Calls a sample, for work too short to time one call at a time; the ratio is per call.
    int work_batch = 1;
    int baseline_batch = 1;
};

template <typename Work, typename Baseline, typename Prepare>
void ReportRatio(benchmark::State &state, Work &&work, Baseline &&baseline, Prepare &&prepare,
                 RatioSampling sampling = {}) {
    auto now = [] {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    // Seconds a call.
    auto sample = [&](auto &&timed, int batch) {
        double total = 0.0;
        for (int i = 0; i < batch; ++i) {
            prepare();
            const double start = now();
            timed();
            total += now() - start;
        }
        return total / batch;
    };
    std::vector<double> ratios, baseline_seconds;
    for (int round = 0; round < sampling.rounds; ++round) {
        baseline_seconds.push_back(sample(baseline, sampling.baseline_batch));
        ratios.push_back(sample(work, sampling.work_batch) / baseline_seconds.back());
    }
    auto median = [](std::vector<double> &v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["ratio"] = median(ratios);
    state.counters["baseline_us"] = median(baseline_seconds) * 1e6;
}

template <typename Work, typename Baseline>
void ReportRatio(benchmark::State &state, Work &&work, Baseline &&baseline, RatioSampling sampling = {}) {
    ReportRatio(state, work, baseline, [] {}, sampling);
}

}  // namespace bench_support
