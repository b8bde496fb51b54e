/*
 * Builds track files from raw bytes, runs the version converters on them and compares the files on
 * disk with the source bytes. The fixture supplies an oddly filled source header, a reader and a
 * check of converted headers, so the tests of successful conversions share one expectation. The
 * failure tests keep the source bytes in memory, make reading or writing fail, then look for a
 * changed source or left-over files. A conversion may rewrite its own input, so the tests that
 * loop write their sources anew on each pass.
 */
#include <XPLMGraphics.h>
#include <gtest/gtest.h>

#include "file_test_support.h"
#include "tracks/conversion.h"
#include "tracks/track_file.h"

namespace {

using namespace file_test_support;
using test_support::NumberedRecords;

class ConversionTest : public PluginFilesTest {
protected:
    // A version 1 header as old recorders left it: odd sizes, its own file type.
    static FileHeader Version1Header() {
        // The two sizes and the file type must be replaced by a conversion, while 42 and 30.0 must
        // come through unchanged. ExpectConvertedHeader relies on exactly these values, so change
        // them in both places.
        FileHeader header = Header(1);
        header.header_size = 0;
        header.record_size = 132;
        header.file_type = 7;
        header.frame_offset = 42;
        header.recorded_fps = 30.0f;
        return header;
    }
    // EXPECT rather than ASSERT, because gtest's fatal macros need a void function. A failed read
    // is recorded and the test goes on with data as the reader left it.
    static TrackData Read(const std::string &path) {
        TrackData data;
        EXPECT_EQ(ReadTrackData(path.c_str(), kRecordSize, data), TrackFileStatus::kRead) << path;
        return data;
    }
    static void ExpectConvertedHeader(const FileHeader &header, int32_t version) {
        EXPECT_EQ(header.header_size, kHeaderSize);
        EXPECT_EQ(header.record_size, kRecordSize);
        EXPECT_EQ(header.file_version, version);
        EXPECT_EQ(header.file_type, 1);
        EXPECT_EQ(header.frame_offset, 42);
        EXPECT_EQ(header.recorded_fps, 30.0f);
        EXPECT_STREQ(header.aircraft_path, test_support::kAircraftPath);
    }
};

TEST_F(ConversionTest, Version1IsRewrittenInPlaceWithTheNewFieldsZero) {
    const std::string path = inFolder("old.vld");
    WriteBytes(path, TrackBytes(Version1Header(), NumberedRecords(3), kVersion1RecordSize));
    ASSERT_EQ(ConvertVersion1To2(path.c_str()), 1);

    EXPECT_EQ(fs::file_size(path), static_cast<uintmax_t>(kHeaderSize + 3 * kRecordSize));
    const TrackData data = Read(path);
    ExpectConvertedHeader(data.header, 2);
    // Conversion from version 1 clears the world position, which fills the first 24 bytes as three
    // doubles. Bytes 24 to 131 must equal the source, and the three light fields, which version 1
    // did not store, must be zero.
    for (int k = 0; k < 3; ++k) {
        const FrameRecord &r = data.records[static_cast<size_t>(k)];
        const std::string original = BytesOf(test_support::NumberedRecord(k));
        EXPECT_EQ(BytesOf(r).substr(24, 108), original.substr(24, 108)) << k;
        EXPECT_EQ(r.latitude, 0.0);
        EXPECT_EQ(r.longitude, 0.0);
        EXPECT_EQ(r.altitude, 0.0);
        EXPECT_EQ(r.beacon_lights, 0);
        EXPECT_EQ(r.nav_lights, 0);
        EXPECT_EQ(r.strobe_lights, 0);
    }
}

TEST_F(ConversionTest, Version2GetsWorldPositionsInPlaceOrInACopy) {
    std::vector<FrameRecord> records = NumberedRecords(4);
    records[0].local_x = 0.0;
    records[0].local_y = 100.0;
    records[0].local_z = 0.0;
    FileHeader header = Version1Header();
    header.file_version = 2;
    const std::string original = TrackBytes(header, records);

    // The first pass replaces flight.vld by its converted form, so the second has to start from
    // the original bytes again. Removing the copy first makes its existence afterwards the work of
    // this pass alone.
    for (const int32_t overwrite : {1, 0}) {
        WriteBytes(inFolder("flight.vld"), original);
        fs::remove(inFolder("flight_V3.vld"));
        ASSERT_EQ(ConvertVersion2To3(inFolder("flight.vld").c_str(), overwrite), ConversionOutcome::kWritten);

        const std::string output = inFolder(overwrite ? "flight.vld" : "flight_V3.vld");
        if (!overwrite) {
            EXPECT_TRUE(ReadBytes(inFolder("flight.vld")) == original) << "the version 2 file stays";
        }
        EXPECT_EQ(fs::exists(inFolder("flight_V3.vld")), overwrite == 0);
        const TrackData data = Read(output);
        ExpectConvertedHeader(data.header, 3);
        ASSERT_EQ(data.records.size(), 4u);
        // Local y 100 m gives 100 * 3.28 = 328. The tolerance takes up rounding in the change from
        // local to world coordinates.
        EXPECT_NEAR(data.records[0].altitude, 328.0, 1e-6) << "100 m above the origin";
        for (size_t k = 0; k < 4; ++k) {
            const FrameRecord &r = data.records[k];
            double latitude, longitude, elevation;
            // The expected position comes from the same simulator call on the source's local
            // coordinates. Comparison is exact, so altitude must be computed in double with the
            // factor 3.28; a finer feet factor would fail here.
            XPLMLocalToWorld(records[k].local_x, records[k].local_y, records[k].local_z, &latitude, &longitude, &elevation);
            EXPECT_EQ(r.latitude, latitude);
            EXPECT_EQ(r.longitude, longitude);
            EXPECT_EQ(r.altitude, elevation * 3.28);
            EXPECT_EQ(BytesOf(r).substr(24), BytesOf(records[k]).substr(24)) << "local position and the rest kept";
        }
    }
}

// Zero records is a valid source, not an error: the result is the header with its version raised
// from 2 to 3.
TEST_F(ConversionTest, EmptyVersion2FileGivesAVersion3HeaderAlone) {
    WriteBytes(inFolder("empty.vld"), BytesOf(Header(2)));
    ASSERT_EQ(ConvertVersion2To3(inFolder("empty.vld").c_str(), 1), ConversionOutcome::kWritten);
    EXPECT_EQ(fs::file_size(inFolder("empty.vld")), static_cast<uintmax_t>(kHeaderSize));
    EXPECT_EQ(ReadTrackFileVersion(inFolder("empty.vld").c_str()), 3);
}

// A dot counts only behind the last separator, and both slash and backslash separate. In
// "my.tracks/flight" the last dot, at index 2, lies before the slash at index 9, so nothing is cut
// and "_V3.vld" is appended.
TEST_F(ConversionTest, CopyNameIsCutAtTheLastDotOfTheFileNameOnly) {
    const struct {
        const char *path, *expected;
    } cases[] = {
        {"tracks/flight.vld", "tracks/flight_V3.vld"},
        {"tracks/my.flight.vld", "tracks/my.flight_V3.vld"},
        {"my.tracks/flight", "my.tracks/flight_V3.vld"},
        {"flight", "flight_V3.vld"},
        {"a\\b.c\\flight", "a\\b.c\\flight_V3.vld"},
    };
    for (const auto &c : cases) {
        char out[512];
        ASSERT_TRUE(Version3CopyPath(c.path, out, sizeof out)) << c.path;
        EXPECT_STREQ(out, c.expected);
    }
    // "flight_V3.vld" has 13 characters and needs 14 bytes with its terminator, so 12 are too few
    // and the function reports failure.
    char small[12];
    EXPECT_FALSE(Version3CopyPath("flight.vld", small, sizeof small)) << "never cut into another name";
}

TEST_F(ConversionTest, FailedWritesLeaveTheOriginalByteForByte) {
    // The write stops half-way through the new file: in its first block of records, and after
    // a few blocks of a long track.
    const struct {
        int records;
        rlim_t limit;
    } cases[] = {{20, 1000}, {9000, 1000000}};
    // Both limits lie below the full output: 20 records of more than 50 bytes pass 1000, and 9000
    // records of more than 111 bytes pass 1000000.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.records);
        const std::string v1 = TrackBytes(Version1Header(), NumberedRecords(c.records), kVersion1RecordSize);
        FileHeader header = Version1Header();
        header.file_version = 2;
        const std::string v2 = TrackBytes(header, NumberedRecords(c.records));
        WriteBytes(inFolder("old.vld"), v1);
        WriteBytes(inFolder("two.vld"), v2);
        {
            // The limit lives just within these braces. The second case's sources are larger than
            // the first case's limit and could not be written under it.
            FileSizeLimit limit(c.limit);
            EXPECT_EQ(ConvertVersion1To2(inFolder("old.vld").c_str()), 0);
            EXPECT_EQ(ConvertVersion1To3(inFolder("old.vld").c_str()), 0);
            EXPECT_EQ(ConvertVersion2To3(inFolder("two.vld").c_str(), 1), ConversionOutcome::kWriteFailed);
            EXPECT_EQ(ConvertVersion2To3(inFolder("two.vld").c_str(), 0), ConversionOutcome::kWriteFailed);
        }
        EXPECT_TRUE(ReadBytes(inFolder("old.vld")) == v1);
        EXPECT_TRUE(ReadBytes(inFolder("two.vld")) == v2);
        // Neither a half-written temporary file nor a copy under its final name may remain after a
        // failure.
        for (const char *name : {"old.vld.tmp", "two.vld.tmp", "two_V3.vld.tmp", "two_V3.vld"})
            EXPECT_FALSE(fs::exists(inFolder(name))) << name;
    }

    // The temporary file cannot be made.
    fs::create_directory(inFolder("old.vld.tmp"));
    // A folder cannot be opened for writing, so this failure comes before the first byte is
    // written. old.vld still holds the 9000 records of the last case.
    EXPECT_EQ(ConvertVersion1To2(inFolder("old.vld").c_str()), 0);
    EXPECT_EQ(ConvertVersion1To3(inFolder("old.vld").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(inFolder("old.vld.tmp"))) << "what stood there stays";
    EXPECT_EQ(ReadBytes(inFolder("old.vld")).size(), static_cast<size_t>(kHeaderSize + 9000 * kVersion1RecordSize));
}

// A file shorter than a header and a missing file are both refused before output starts.
// ConvertVersion2To3 reports this apart from a failed write, and no empty file may appear under
// the source or copy name.
TEST_F(ConversionTest, UnreadableSourcesWriteNothing) {
    WriteBytes(inFolder("short.vld"), BytesOf(Header(1)).substr(0, 200));
    EXPECT_EQ(ConvertVersion1To2(inFolder("short.vld").c_str()), 0);
    EXPECT_EQ(fs::file_size(inFolder("short.vld")), 200u);
    EXPECT_EQ(ConvertVersion1To2(inFolder("missing.vld").c_str()), 0);
    EXPECT_EQ(ConvertVersion2To3(inFolder("missing.vld").c_str(), 0), ConversionOutcome::kSourceUnreadable);
    EXPECT_FALSE(fs::exists(inFolder("missing.vld")));
    EXPECT_FALSE(fs::exists(inFolder("missing_V3.vld")));
}

}  // namespace
