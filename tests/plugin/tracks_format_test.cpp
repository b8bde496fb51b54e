/*
 * Checks how track files are measured and read, using files assembled from a header, numbered
 * records and stray bytes. Counting takes the record length from its caller, the version comes
 * from the header, and reading joins both into a TrackData or a status that names the failure. The
 * tests therefore put false sizes, cut headers, folders and an oversized file in front of these
 * functions.
 */
#include <gtest/gtest.h>

#include <climits>

#include "file_test_support.h"
#include "tracks/track_file.h"
#include "tracks/track_format.h"

namespace {

using namespace file_test_support;
using test_support::NumberedRecords;

class TrackFormatTest : public PluginFilesTest {};

struct CountCase {
    const char *name;
    int32_t version;
    int records;
    // Filler behind the last whole record, kept shorter than one record so that it must not raise
    // the count.
    int trailing_bytes;
    int32_t record_length;  // as written and as counted
    int32_t expected;
};

TEST_F(TrackFormatTest, CountsWholeRecordsAfterTheHeaderOnly) {
    const CountCase cases[] = {
        {"header only", 3, 0, 0, kRecordSize, 0},
        {"records", 3, 7, 0, kRecordSize, 7},
        {"trailing piece ignored", 2, 4, 100, kRecordSize, 4},
        {"one byte short of a record", 3, 0, kRecordSize - 1, kRecordSize, 0},
        {"version 1 length", 1, 5, 0, kVersion1RecordSize, 5},
        {"version 1 with trailing piece", 1, 5, 131, kVersion1RecordSize, 5},
    };
    // The count is the size behind the header divided by the record length, rounded down: 5
    // records and 131 further bytes still give 5, and one byte less than a record gives 0.
    for (const CountCase &c : cases) {
        const fs::path path = folder() / "count.vld";
        WriteBytes(path, TrackBytes(Header(c.version), NumberedRecords(c.records), c.record_length) +
                             std::string(static_cast<size_t>(c.trailing_bytes), '\x5a'));
        FILE *file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        std::fseek(file, 37, SEEK_SET);  // counting starts from byte 0 wherever the file stood
        EXPECT_EQ(CountFrameRecords(file, c.record_length), c.expected) << c.name;
        // A caller that wants to read records after counting has to seek back first.
        EXPECT_EQ(std::fgetc(file), EOF) << c.name << ": the position is left at the end";
        std::fclose(file);
    }
}

TEST_F(TrackFormatTest, VersionComesFromTheHeaderWhateverItsSizeFieldsSay) {
    FileHeader header = Header(2);
    // Believing 17 or -4 would shift where records begin. The second record comes out right
    // because the reader uses kHeaderSize and the length passed to it.
    header.header_size = 17;
    header.record_size = -4;
    WriteBytes(folder() / "odd.vld", TrackBytes(header, NumberedRecords(2)));
    EXPECT_EQ(ReadTrackFileVersion(inFolder("odd.vld").c_str()), 2);

    TrackData data;
    ASSERT_EQ(ReadTrackData(inFolder("odd.vld").c_str(), kRecordSize, data), TrackFileStatus::kRead);
    ASSERT_EQ(data.records.size(), 2u);
    EXPECT_EQ(BytesOf(data.records[1]), BytesOf(test_support::NumberedRecord(1)));
}

TEST_F(TrackFormatTest, FilesThatCannotBeOpenedOrHoldNoHeaderHaveVersion0) {
    WriteBytes(folder() / "short.vld", BytesOf(Header(3)).substr(0, kHeaderSize - 1));
    fs::create_directory(folder() / "folder.vld");
    // Version 0 stands for every failure here, so a caller that needs the reason must use
    // ReadTrackData.
    for (const char *name : {"short.vld", "missing.vld", "folder.vld", ""}) {
        EXPECT_EQ(ReadTrackFileVersion(inFolder(name).c_str()), 0) << name;
    }
    EXPECT_EQ(ReadTrackFileVersion(""), 0);
}

TEST_F(TrackFormatTest, ReaderTellsWhyAFileCannotBeUsed) {
    WriteBytes(folder() / "short.vld", std::string(100, '\1'));
    // On Linux fopen can open a folder for reading, so a successful open alone does not prove that
    // there is a file to read.
    fs::create_directory(folder() / "folder.vld");
    const struct {
        const char *name;
        TrackFileStatus expected;
    } cases[] = {
        {"missing.vld", TrackFileStatus::kCannotOpen},
        {"folder.vld", TrackFileStatus::kCannotOpen},
        {"short.vld", TrackFileStatus::kTooShort},
    };
    for (const auto &c : cases) {
        TrackData data;
        EXPECT_EQ(ReadTrackData(inFolder(c.name).c_str(), kRecordSize, data), c.expected) << c.name;
    }
}

TEST_F(TrackFormatTest, MoreRecordsThanASlotCanHoldAreRefusedBeforeAnyAllocation) {
    // Sparse: the size is there, the disk space is not.
    constexpr uintmax_t kMostRecords = INT32_MAX / kRecordSize;
    const fs::path path = folder() / "huge.vld";
    WriteBytes(path, BytesOf(Header(3)));
    // One record more than INT32_MAX / kRecordSize takes the records' total bytes past INT32_MAX.
    // The product is computed in uintmax_t, as a 32-bit one would overflow.
    fs::resize_file(path, kHeaderSize + (kMostRecords + 1) * kRecordSize);
    TrackData data;
    EXPECT_EQ(ReadTrackData(path.c_str(), kRecordSize, data), TrackFileStatus::kTooLarge);
    EXPECT_TRUE(data.records.empty());
    // Reading the version needs the header alone, so the file's size does not matter to it.
    EXPECT_EQ(ReadTrackFileVersion(path.c_str()), 3);
}

TEST_F(TrackFormatTest, Version1RecordsLandInTheirFieldsWithTheAddedFieldsZero) {
    WriteBytes(folder() / "old.vld", TrackBytes(Header(1), NumberedRecords(3), kVersion1RecordSize));
    TrackData data;
    ASSERT_EQ(ReadTrackData(inFolder("old.vld").c_str(), kVersion1RecordSize, data), TrackFileStatus::kRead);
    ASSERT_EQ(data.records.size(), 3u);
    // The last of three records is compared because a wrong step between records would show most
    // there. The reader keeps all the stored bytes; clearing the position is left to the
    // conversion.
    const FrameRecord expected = test_support::NumberedRecord(2);
    EXPECT_EQ(BytesOf(data.records[2]).substr(0, kVersion1RecordSize), BytesOf(expected).substr(0, kVersion1RecordSize));
    EXPECT_EQ(data.records[2].beacon_lights, 0);
    EXPECT_EQ(data.records[2].nav_lights, 0);
    EXPECT_EQ(data.records[2].strobe_lights, 0);
}

}  // namespace
