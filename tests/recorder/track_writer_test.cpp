// A recording's track file on a disk that fills up: it keeps its header and whole records only,
// and takes nothing after the first record that did not reach it whole.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_size_limit.h"
#include "tracks/track_file.h"
#include "recorder/writer/track_writer.h"

namespace {

namespace fs = std::filesystem;

// The time serves as the record's number. Reading back compares it with the same calculation, so
// the floats can be tested for exact equality.
FrameRecord Numbered(int k) {
    FrameRecord r{};
    r.latitude = 37.6 + k * 1e-4;
    r.elapsed_time = 0.1f * k;
    return r;
}

class TrackWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "track-writer-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path() const { return (folder_ / "REC_X.vld").string(); }

    fs::path folder_;
};

// Five records are written with room to spare, then the file may grow by room_after_five bytes and
// no more. The last row has room for two further records and 8 bytes, so 7 remain and the 8 bytes
// must go.
TEST_F(TrackWriterTest, AFullDiskLeavesTheHeaderAndWholeRecordsOnly) {
    struct Case {
        const char *what;
        uintmax_t room_after_five;  // bytes the disk still takes after five records
        int32_t whole;
    } cases[] = {
        {"a short write: part of the sixth record fits", 50, 5},
        {"a failed write: not a byte of the sixth fits", 0, 5},
        {"room for two records and a piece of a third", 2 * kRecordSize + 8, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Open refuses a file that exists, so the one left by the row before has to go first.
        fs::remove(path());
        TrackWriter writer;
        ASSERT_TRUE(writer.Open(path(), FileHeader{}));
        int k = 0;
        for (; k < 5; ++k) ASSERT_TRUE(writer.Append(Numbered(k)));
        {
            // The limit is on the size of the file, hence the header and the five records are
            // counted in. It ends with this block, which gives the check after it a disk with room
            // again.
            file_test_support::FileSizeLimit full(kHeaderSize + 5 * kRecordSize + c.room_after_five);
            while (writer.Append(Numbered(k))) ++k;
            EXPECT_FALSE(writer.Append(Numbered(k))) << "nothing more goes into that file";
        }
        // Writing on after a gap would leave a track with a record missing in its middle, so the
        // first failure is final for this writer.
        EXPECT_FALSE(writer.Append(Numbered(k))) << "not even when the disk has room again";
        EXPECT_EQ(writer.records(), c.whole);
        EXPECT_TRUE(writer.cut_back());
        // EFBIG is the error of a write beyond the file size limit, and it must outlast the
        // cutting back and the refused appends.
        EXPECT_EQ(writer.error(), EFBIG);
        EXPECT_EQ(writer.path(), path()) << "the failed file stays named until it is closed";
        writer.Close();
        EXPECT_EQ(fs::file_size(path()), static_cast<uintmax_t>(kHeaderSize + c.whole * kRecordSize));
        TrackData data;
        // Reads the track through the ordinary reader, which shows that the shortened file is
        // still a valid one.
        ASSERT_EQ(ReadTrackData(path().c_str(), kRecordSize, data), TrackFileStatus::kRead);
        ASSERT_EQ(data.records.size(), static_cast<size_t>(c.whole));
        for (int i = 0; i < c.whole; ++i) EXPECT_EQ(data.records[i].elapsed_time, Numbered(i).elapsed_time);
    }
}

// Unlike a failed append, a failed Open takes the file away and forgets its name, so no track
// without a header is left to be listed or played.
TEST_F(TrackWriterTest, AHeaderThatDoesNotFitLeavesNoFile) {
    TrackWriter writer;
    {
        file_test_support::FileSizeLimit full(100);
        EXPECT_FALSE(writer.Open(path(), FileHeader{}));
    }
    EXPECT_FALSE(fs::exists(path()));
    EXPECT_TRUE(writer.path().empty());
}

// The refusal must come from opening the file, before a byte is written; the old text is read back
// to show it was neither emptied nor changed.
TEST_F(TrackWriterTest, NeverWritesOverAnExistingFile) {
    std::ofstream(path()) << "someone's track";
    TrackWriter writer;
    EXPECT_FALSE(writer.Open(path(), FileHeader{}));
    EXPECT_EQ(writer.error(), EEXIST);
    std::ifstream in(path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone's track");
}

}  // namespace
