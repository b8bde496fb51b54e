// Every way a write can fail, at every call in turn, for each operation that writes a file:
// the file written before stays byte for byte, the failure is reported, and no temporary file
// is left behind. The C library's calls are wrapped at link time (see tests/CMakeLists.txt);
// only the calls on the temporary file the plug-in writes are counted and failed.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "file_test_support.h"
#include "playback/segments.h"
#include "sets/set_file.h"
#include "tracks/conversion.h"

extern "C" {
FILE *__real_fopen(const char *path, const char *mode);
size_t __real_fwrite(const void *data, size_t size, size_t count, FILE *file);
int __real_fflush(FILE *file);
int __real_fclose(FILE *file);
int __real_rename(const char *from, const char *to);
}

namespace {

enum class Call { kWrite, kFlush, kClose, kRename };
constexpr Call kCalls[] = {Call::kWrite, Call::kFlush, Call::kClose, Call::kRename};
const char *Name(Call call) {
    switch (call) {
    case Call::kWrite: return "write";
    case Call::kFlush: return "flush";
    case Call::kClose: return "close";
    case Call::kRename: return "rename";
    }
    return "";
}

// Which call of the temporary files fails and how; counts every such call.
struct FaultPlan {
    bool armed = false;
    Call call = Call::kWrite;
    int nth = 0;           // 1 for the first call of that kind; 0 fails none
    bool disk_full = false;  // a failing write stores half its bytes first, as a full disk does
    int counts[4] = {};
    std::set<FILE *> temporary_files;
};
FaultPlan plan;

bool IsTemporary(const char *path) { return path != nullptr && std::string_view(path).ends_with(".tmp"); }

bool Fails(Call call) {
    const int count = ++plan.counts[static_cast<int>(call)];
    if (plan.call != call || count != plan.nth) return false;
    errno = ENOSPC;
    return true;
}

}  // namespace

extern "C" FILE *__wrap_fopen(const char *path, const char *mode) {
    FILE *file = __real_fopen(path, mode);
    if (plan.armed && file != nullptr && IsTemporary(path)) plan.temporary_files.insert(file);
    return file;
}

extern "C" size_t __wrap_fwrite(const void *data, size_t size, size_t count, FILE *file) {
    if (!plan.armed || !plan.temporary_files.contains(file) || !Fails(Call::kWrite))
        return __real_fwrite(data, size, count, file);
    if (!plan.disk_full) return 0;
    const size_t stored = __real_fwrite(data, size, count / 2, file);
    errno = ENOSPC;
    return stored;
}

extern "C" int __wrap_fflush(FILE *file) {
    const int result = __real_fflush(file);
    if (!plan.armed || !plan.temporary_files.contains(file) || !Fails(Call::kFlush)) return result;
    return EOF;
}

extern "C" int __wrap_fclose(FILE *file) {
    const bool temporary = plan.temporary_files.erase(file) != 0;
    const int result = __real_fclose(file);
    // The file is closed all the same, as a close that reports a late write error leaves it.
    if (!plan.armed || !temporary || !Fails(Call::kClose)) return result;
    return EOF;
}

extern "C" int __wrap_rename(const char *from, const char *to) {
    if (plan.armed && IsTemporary(from) && Fails(Call::kRename)) return -1;
    return __real_rename(from, to);
}

namespace {

using namespace file_test_support;
using test_support::NumberedRecords;

class WriteFaultsTest : public PluginFilesTest {
protected:
    void TearDown() override {
        plan = FaultPlan{};
        PluginFilesTest::TearDown();
    }

    struct Operation {
        const char *name;
        std::function<void()> prepare;  // puts the files in place
        std::function<bool()> run;      // true when the operation reported success
        std::vector<std::string> kept;  // files that must stay byte for byte
        std::vector<std::string> absent;  // files that must not appear
        const char *report;             // what the log shows on failure, or nullptr
    };

    // The calls the operation makes, from one run without a fault.
    static FaultPlan Count(const Operation &op) {
        op.prepare();
        StartLog();
        plan = FaultPlan{};
        plan.armed = true;
        EXPECT_TRUE(op.run()) << op.name;
        FaultPlan counted = plan;
        plan = FaultPlan{};
        return counted;
    }

    void ExpectEveryFaultHandled(const Operation &op) {
        const FaultPlan counted = Count(op);
        EXPECT_GE(counted.counts[static_cast<int>(Call::kWrite)], 1) << op.name;
        EXPECT_EQ(counted.counts[static_cast<int>(Call::kRename)], 1) << op.name;
        for (const Call call : kCalls) {
            for (int nth = 1; nth <= counted.counts[static_cast<int>(call)]; ++nth) {
                for (const bool disk_full : {false, true}) {
                    if (disk_full && call != Call::kWrite) continue;
                    SCOPED_TRACE(::testing::Message() << op.name << ": " << Name(call) << " " << nth
                                                      << (disk_full ? " on a full disk" : ""));
                    op.prepare();
                    std::vector<std::string> before;
                    for (const std::string &name : op.kept) before.push_back(ReadBytes(folder() / name));
                    StartLog();
                    plan = FaultPlan{};
                    plan.armed = true;
                    plan.call = call;
                    plan.nth = nth;
                    plan.disk_full = disk_full;
                    const bool succeeded = op.run();
                    plan = FaultPlan{};

                    EXPECT_FALSE(succeeded);
                    if (op.report != nullptr) {
                        EXPECT_TRUE(logHas(op.report)) << log();
                    }
                    for (size_t k = 0; k < op.kept.size(); ++k)
                        EXPECT_TRUE(ReadBytes(folder() / op.kept[k]) == before[k]) << op.kept[k];
                    for (const std::string &name : op.absent) EXPECT_FALSE(fs::exists(folder() / name)) << name;
                    for (const auto &entry : fs::directory_iterator(folder()))
                        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
                }
            }
        }
    }
};

TEST_F(WriteFaultsTest, ConversionsKeepTheOriginal) {
    // Long enough that the conversions write it in several blocks.
    const std::vector<FrameRecord> records = NumberedRecords(2 * 4096 + 100);
    const std::string version1 = TrackBytes(Header(1), records, kVersion1RecordSize);
    const std::string version2 = TrackBytes(Header(2), records);
    const std::string one = inFolder("one.vld"), two = inFolder("two.vld");
    ExpectEveryFaultHandled({"version 1 to 2", [&] { WriteBytes(one, version1); },
                             [&] { return ConvertVersion1To2(one.c_str()) == 1; }, {"one.vld"}, {}, nullptr});
    ExpectEveryFaultHandled({"version 1 to 3 in one pass", [&] { WriteBytes(one, version1); },
                             [&] { return ConvertVersion1To3(one.c_str()) == 1; }, {"one.vld"}, {}, nullptr});
    ExpectEveryFaultHandled({"version 2 to 3 in place", [&] { WriteBytes(two, version2); },
                             [&] { return ConvertVersion2To3(two.c_str(), 1) == ConversionOutcome::kWritten; },
                             {"two.vld"}, {}, nullptr});
    ExpectEveryFaultHandled({"version 2 to 3 beside it",
                             [&] {
                                 WriteBytes(two, version2);
                                 fs::remove(folder() / "two_V3.vld");
                             },
                             [&] { return ConvertVersion2To3(two.c_str(), 0) == ConversionOutcome::kWritten; },
                             {"two.vld"}, {"two_V3.vld"}, nullptr});
}

TEST_F(WriteFaultsTest, SavesKeepTheFileTheyWouldReplace) {
    writeTrack("ten.vld", 3, 10);
    {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot("ten.vld", 3), 1);
    }
    const std::string earlier(6000, 'e');
    const std::string set = inFolder("evening.vls"), segment = inFolder("segment.vld");
    ExpectEveryFaultHandled({"set save", [&] { WriteBytes(set, earlier); },
                             [&] {
                                 SaveSetFile(set.c_str());
                                 return !logHas("Unable to create Set File.");
                             },
                             {"evening.vls"}, {}, "Unable to create Set File."});
    ExpectEveryFaultHandled({"segment save", [&] { WriteBytes(segment, earlier); },
                             [&] {
                                 SaveSegmentFile(segment.c_str(), 3);
                                 return !logHas("Unable to create Segment Data File.");
                             },
                             {"segment.vld"}, {}, "Unable to create Segment Data File."});
}

}  // namespace
