// The files a load leaves after converting an old track, byte for byte against a reference
// that converts the whole file in memory by the plain rules of the format.
#include <XPLMGraphics.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "file_test_support.h"

namespace {

using namespace file_test_support;

// Builds old tracks in memory, has LoadTrackIntoSlot convert them on disk and compares the files
// with a second, simpler conversion done here. OldTrack makes the source; ReferenceVersion2 widens
// version 1 records and ReferenceVersion3 computes the geographic fields, so a version 1 source
// passes through both in turn. Each step writes its header through ReferenceHeader and keeps whole
// records only.
constexpr size_t kLightsOffset = kVersion1RecordSize;

// The header a converter writes from the source's bytes: the path kept up to its zero.
std::string ReferenceHeader(const std::string &source, int32_t version) {
    FileHeader in;
    std::memcpy(&in, source.data(), sizeof in);
    FileHeader out{};
    // The sizes come from the constants, not from the source, whose header may hold 0, 132 or -1
    // there.
    out.header_size = kHeaderSize;
    out.record_size = kRecordSize;
    out.file_version = version;
    out.file_type = 1;
    out.frame_offset = in.frame_offset;
    out.recorded_fps = in.recorded_fps;
    // strnlen stops at the first zero, so bytes behind it are dropped and stay zero in the cleared
    // header. A path that fills the array without a zero is copied whole, with no read past its
    // end.
    std::memcpy(out.aircraft_path, in.aircraft_path, strnlen(in.aircraft_path, sizeof in.aircraft_path));
    return BytesOf(out);
}

// Integer division drops an incomplete last record. The file must hold at least a full header,
// because the unsigned subtraction would wrap below that; exactly a header gives 0 records.
size_t WholeRecords(const std::string &file, size_t record_length) {
    return (file.size() - kHeaderSize) / record_length;
}

std::string ReferenceVersion2(const std::string &version1) {
    std::string out = ReferenceHeader(version1, 2);
    for (size_t k = 0; k < WholeRecords(version1, kVersion1RecordSize); ++k) {
        // The record starts out all zero and receives only the bytes from 24 up to kLightsOffset,
        // so its first 24 bytes and everything from the lights on stay zero.
        std::string record(kRecordSize, '\0');
        const size_t from = kHeaderSize + k * kVersion1RecordSize;
        record.replace(24, kLightsOffset - 24, version1, from + 24, kLightsOffset - 24);
        out += record;
    }
    return out;
}

std::string ReferenceVersion3(const std::string &version2) {
    std::string out = ReferenceHeader(version2, 3);
    for (size_t k = 0; k < WholeRecords(version2, kRecordSize); ++k) {
        FrameRecord record;
        std::memcpy(&record, version2.data() + kHeaderSize + k * kRecordSize, sizeof record);
        double elevation;
        XPLMLocalToWorld(record.local_x, record.local_y, record.local_z, &record.latitude, &record.longitude,
                         &elevation);
        // The SDK gives the elevation in metres, and the factor must be exactly 3.28 because the
        // files are compared byte for byte: 100 m becomes 328, where 3.28084 would give 328.084.
        record.altitude = elevation * 3.28;
        out += BytesOf(record);
    }
    return out;
}

// A source as old recorders left it: odd sizes, its own file type, bytes after the path's
// zero, every field of every record differing, and bytes the converters must drop.
std::string OldTrack(int32_t version, int records, size_t trailing, bool terminated_path) {
    // The seed depends on the arguments alone, so both overwrite settings convert identical bytes.
    // Version 1 with 9000 records and 77 trailing bytes gives 100003 + 63000 + 77 = 163080.
    std::mt19937 random(static_cast<unsigned>(version * 100003 + records * 7 + static_cast<int>(trailing)));
    FileHeader header = test_support::Header(version);
    header.header_size = 0;
    header.record_size = version == 1 ? 132 : -1;
    header.file_type = 7;
    header.frame_offset = 42;
    header.recorded_fps = 29.97f;
    if (terminated_path) {
        std::memcpy(header.aircraft_path + 100, "left over", 9);
    } else {
        std::memset(header.aircraft_path, 'A', sizeof header.aircraft_path);
    }
    std::string bytes = BytesOf(header);
    const size_t length = version == 1 ? kVersion1RecordSize : kRecordSize;
    for (int k = 0; k < records; ++k) {
        FrameRecord record = test_support::NumberedRecord(k);
        record.latitude = std::uniform_real_distribution<double>(-90, 90)(random);
        record.longitude = std::uniform_real_distribution<double>(-180, 180)(random);
        record.altitude = static_cast<double>(random());
        record.local_x += std::uniform_real_distribution<double>(-50000, 50000)(random);
        record.local_z += std::uniform_real_distribution<double>(-50000, 50000)(random);
        record.beacon_lights = static_cast<int32_t>(random());
        // Cutting the full record to the version's length leaves out the lights in version 1.
        bytes += BytesOf(record).substr(0, length);
    }
    for (size_t i = 0; i < trailing; ++i) bytes += static_cast<char>(random());
    return bytes;
}

class ConversionBytesTest : public PluginFilesTest {};

TEST_F(ConversionBytesTest, LoadsLeaveTheConvertedFilesOfTheWholeFileConversion) {
    struct Source {
        int32_t version;
        int records;
        size_t trailing;
        bool terminated_path;
    } const sources[] = {
        {1, 0, 0, true},   {1, 1, 0, true},   {1, 1, 131, true},  {1, 9000, 0, true},  {1, 9000, 77, false},
        {2, 0, 0, true},   {2, 0, 143, true}, {2, 1, 0, true},    {2, 1, 100, false},  {2, 9000, 0, true},
        {2, 9000, 1, true},
    };
    for (const Source &s : sources) {
        for (const int32_t overwrite : {1, 0}) {
            SCOPED_TRACE("version " + std::to_string(s.version) + ", " + std::to_string(s.records) + " records, " +
                         std::to_string(s.trailing) + " trailing bytes, overwrite " + std::to_string(overwrite) +
                         (s.terminated_path ? "" : ", unterminated path"));
            const std::string source = OldTrack(s.version, s.records, s.trailing, s.terminated_path);
            WriteBytes(folder() / "old.vld", source);
            // A pass with overwrite off leaves this copy behind, and the next source's pass with
            // overwrite on expects that none exists.
            fs::remove(folder() / "old_V3.vld");
            settings.ConversionOverwritesExistingFile = overwrite;
            {
                xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
                LoadTrackIntoSlot("old.vld", 1);
            }

            // With overwrite off, a version 1 file is still brought to version 2 in place and only
            // version 3 goes to the copy; a version 2 file keeps its bytes.
            const std::string version2 = s.version == 1 ? ReferenceVersion2(source) : source;
            const std::string version3 = ReferenceVersion3(version2);
            const std::string in_place = ReadBytes(folder() / "old.vld");
            // Comparing inside EXPECT_TRUE keeps a failure from printing both binary files, as
            // EXPECT_EQ would.
            EXPECT_TRUE(in_place == (overwrite ? version3 : version2)) << "the file itself, " << in_place.size();
            EXPECT_EQ(fs::exists(folder() / "old_V3.vld"), overwrite == 0);
            if (!overwrite) {
                EXPECT_TRUE(ReadBytes(folder() / "old_V3.vld") == version3) << "the _V3 copy";
            }
            EXPECT_FALSE(fs::exists(folder() / "old.vld.tmp"));
            EXPECT_FALSE(fs::exists(folder() / "old_V3.vld.tmp"));
        }
    }
}

}  // namespace
