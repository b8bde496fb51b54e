// Loading and converting a one-hour track recorded at 50 Hz, each against the plain file
// operations on the same bytes: a read for the load, a read and a write for a conversion.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench_plugin.h"
#include "ratio.h"
#include "tracks/conversion.h"

namespace {

using namespace bench_support;
namespace fs = std::filesystem;

constexpr int kOneHourAt50Hz = 180000;

// A file's header, and the bytes after it into a new block (not filled first) of as many
// records as a track of that file takes, which replaces the block before: the same blocks as
// a load's, so that both meet the heap alike.
class PlainRead {
public:
    PlainRead(const fs::path &path, size_t records)
        : path_(path.string()), size_(fs::file_size(path) - kHeaderSize), records_(records) {}
    void operator()() {
        FILE *file = std::fopen(path_.c_str(), "rb");
        std::unique_ptr<FrameRecord[]> block(new FrameRecord[records_]);
        const bool read = file != nullptr && std::fread(&header_, sizeof header_, 1, file) == 1 &&
                          std::fread(block.get(), 1, size_, file) == size_;
        if (file != nullptr) std::fclose(file);
        benchmark::DoNotOptimize(read);
        block_ = std::move(block);
    }
    const FileHeader &header() const { return header_; }
    const FrameRecord *block() const { return block_.get(); }

private:
    std::string path_;
    size_t size_, records_;
    FileHeader header_{};
    std::unique_ptr<FrameRecord[]> block_;
};

// What a conversion must at least do: read its source whole and write a track of as many
// records.
class PlainReadAndWrite {
public:
    PlainReadAndWrite(const fs::path &source, const fs::path &target, size_t records)
        : read_(source, records), target_(target.string()), records_(records) {}
    void operator()() {
        read_();
        FILE *file = std::fopen(target_.c_str(), "wb");
        const bool done = file != nullptr && std::fwrite(&read_.header(), sizeof(FileHeader), 1, file) == 1 &&
                          std::fwrite(read_.block(), sizeof(FrameRecord), records_, file) == records_;
        if (file != nullptr) std::fclose(file);
        benchmark::DoNotOptimize(done);
    }

private:
    PlainRead read_;
    std::string target_;
    size_t records_;
};

void WriteVersion1Track(const fs::path &path, int count) {
    const FileHeader header = Header(1);
    const std::vector<FrameRecord> records = NumberedRecords(count);
    FILE *file = std::fopen(path.string().c_str(), "wb");
    std::fwrite(&header, sizeof header, 1, file);
    for (const FrameRecord &record : records) std::fwrite(&record, kVersion1RecordSize, 1, file);
    std::fclose(file);
}

void BM_LoadOneHourTrack(benchmark::State &state) {
    BenchPlugin plugin;
    plugin.Start("[CONFIG]\n");
    const fs::path path = plugin.root().pluginFolder() / "hour.vld";
    WriteTrackFile(path, 3, NumberedRecords(kOneHourAt50Hz));
    xpsim::plugins::CallingPlugin calling(kPluginId);
    auto load = [&] {
        if (LoadTrackIntoSlot("hour.vld", 1) != 1) state.SkipWithError("track not loaded");
    };
    for (auto _ : state) load();
    ReportRatio(state, load, PlainRead(path, kOneHourAt50Hz));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_LoadOneHourTrack)->Unit(benchmark::kMillisecond);

void BM_ConvertVersion2To3(benchmark::State &state) {
    BenchPlugin plugin;
    plugin.Start("[CONFIG]\n");
    const fs::path folder = plugin.root().pluginFolder();
    WriteTrackFile(folder / "hour.vld", 2, NumberedRecords(kOneHourAt50Hz));
    const std::string path = (folder / "hour.vld").string();
    // Into the copy, so that the source stays version 2 for the next run.
    auto convert = [&] {
        if (ConvertVersion2To3(path.c_str(), 0) != ConversionOutcome::kWritten) state.SkipWithError("not converted");
    };
    for (auto _ : state) convert();
    ReportRatio(state, convert, PlainReadAndWrite(folder / "hour.vld", folder / "plain.vld", kOneHourAt50Hz));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_ConvertVersion2To3)->Unit(benchmark::kMillisecond);

void BM_ConvertVersion1To3(benchmark::State &state) {
    BenchPlugin plugin;
    plugin.Start("[CONFIG]\n");
    const fs::path folder = plugin.root().pluginFolder();
    WriteVersion1Track(folder / "original.vld", kOneHourAt50Hz);
    const std::string path = (folder / "hour.vld").string();
    // Each run converts a fresh version 1 file in place.
    auto restore = [&] { fs::copy_file(folder / "original.vld", path, fs::copy_options::overwrite_existing); };
    auto convert = [&] {
        if (ConvertVersion1To3(path.c_str()) != 1) state.SkipWithError("not converted");
    };
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        state.ResumeTiming();
        convert();
    }
    ReportRatio(state, convert, PlainReadAndWrite(folder / "original.vld", folder / "plain.vld", kOneHourAt50Hz),
                restore);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(folder / "original.vld")));
}
BENCHMARK(BM_ConvertVersion1To3)->Unit(benchmark::kMillisecond);

}  // namespace
