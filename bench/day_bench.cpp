// vld day on an hour of a global state-vector file (1e7 rows, 300 flights in the area): its
// CPU time against a plain parse of the same file by the same build, and its peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <time.h>

#include "archive_input.h"
#include "state_vector_day.h"
#include "state_vectors.h"

// The environment of this process, handed on unchanged to the child that RunVld starts.
extern char **environ;

namespace {

namespace fs = std::filesystem;
using namespace bench_support;

// CPU time of the calling thread alone, user and system together, so it compares with the rusage
// of the child and leaves out time spent waiting.
double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Every field of every row split off and every number in it converted: what any reader of
// the file does before it can choose.
double PlainParse(const std::string &path) {
    // Only the first part that ListParts gives is read.
    vld::PartReader lines(vld::ListParts(path).front());
    std::string_view line;
    double sum = 0;
    // The first line is read and dropped before the loop, so it is not parsed as a row.
    lines.next(line);
    while (lines.next(line)) {
        size_t start = 0;
        // The test is <= so that an empty last field counts too: in "a,b," start reaches 4, the
        // size, gives one empty field, then becomes 5 and ends the loop.
        for (int field = 0; start <= line.size(); ++field) {
            size_t comma = line.find(',', start);
            if (comma == std::string_view::npos) comma = line.size();
            const std::string_view text = line.substr(start, comma - start);
            // These columns, counted from 0, are split off but not converted.
            if (field != 1 && field != 7 && field != 8 && field != 9 && field != 10)
                if (const auto value = vld::ParseDecimal(text)) sum += *value;
            start = comma + 1;
        }
    }
    // The sum goes back to the caller, whose DoNotOptimize keeps the compiler from dropping the
    // parse.
    return sum;
}

// A negative cpu_seconds marks a run that could not be started or did not exit with status 0.
struct Run {
    double cpu_seconds;
    double peak_megabytes;
};

Run RunVld(const std::vector<std::string> &arguments) {
    std::vector<char *> argv;
    // The pointers borrow the strings of arguments, which stay alive until the child has been
    // waited for.
    for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is the child's standard output; sending it to /dev/null keeps it out of the
    // benchmark's report, while standard error still shows.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return {-1, 0};
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // wait4 fills usage for this one child, so an earlier round's peak cannot carry over into this
    // one.
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1, 0};
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    // Linux gives ru_maxrss in kilobytes: 204800 becomes 200 MB.
    return {cpu, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void BM_DayFromStateVectors(benchmark::State &state) {
    const DayInput input;
    const fs::path folder = fs::path(VOLANTRA_BENCH_DATA_DIR) / "day";
    const fs::path csv = folder / "states_2026-06-01-08.csv";
    fs::create_directories(folder / "out");
    // Generated once: a minute of formatting that no round needs to repeat.
    if (!fs::exists(csv) && !WriteDayInput(csv.string(), input)) return state.SkipWithError("input not written");
    const std::vector<std::string> command = {VLD_PATH, "day", "KSFO", "--at", "37.618806,-122.375417",
                                              "-o", (folder / "out").string(), csv.string()};
    std::vector<double> ratios, baselines, works, peaks;
    for (auto _ : state) {
        // Parse and child take turns, and each ratio pairs two neighbouring runs, so a slow spell
        // of the machine tends to weigh on both.
        for (int round = 0; round < 3; ++round) {
            const double before = ThreadSeconds();
            benchmark::DoNotOptimize(PlainParse(csv.string()));
            baselines.push_back(ThreadSeconds() - before);
            const Run run = RunVld(command);
            if (run.cpu_seconds < 0) return state.SkipWithError("vld day failed");
            works.push_back(run.cpu_seconds);
            peaks.push_back(run.peak_megabytes);
            ratios.push_back(works.back() / baselines.back());
        }
    }
    // Takes a copy because nth_element reorders its input. With three rounds, index 1 is the
    // middle value.
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["ratio"] = median(ratios);
    state.counters["baseline_s"] = median(baselines);
    state.counters["vld_day_s"] = median(works);
    state.counters["peak_MB"] = *std::max_element(peaks.begin(), peaks.end());
    state.counters["rows"] = static_cast<double>(input.rows);
}
// One iteration already holds three rounds. The time reported for it covers parses and child runs
// together; the counters carry the results.
BENCHMARK(BM_DayFromStateVectors)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
