// The names and files of a recording: where they go, what they are called, the set that
// plays them, the aircraft map.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "recorder/sampling/aircraft_map.h"
#include "recorder/writer/recorded_set.h"
#include "recorder/writer/recording_names.h"
#include "sets/set_file.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a fresh folder that is also the simulator's root, so files written there
// serve both the recorder's functions and the host.
class RecordingFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "recorder-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        xpsim::config() = xpsim::HostConfig{};
        xpsim::config().root = folder_.string() + "/";
        xpsim::resetHost();
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string folder() const { return folder_.string() + "/"; }

    fs::path folder_;
};

// The name is tried in three steps. First come the characters of the flight id that may stay, here
// letters, digits and the dash, so "../a/b" gives "ab". If none is left, the Mode S id follows as
// six hex digits with leading zeros, 0x4F giving "00004F". If that is zero too, the target's
// number is used, giving "TCAS7".
TEST(TargetNameTest, FlightIdsKeepOnlyWhatAFileNameCarriesSafely) {
    struct Case {
        // Eight bytes with no room for a closing zero, which is why the full-length row is spelled
        // out as characters. TargetName gets the size along with the pointer and must stop there.
        const char flight_id[8];
        int32_t mode_s;
        const char *name;
    } cases[] = {
        {"N123AB", 0xA00001, "N123AB"},
        {"UAL-12", 0xA00001, "UAL-12"},
        {"../a/b", 0xA00001, "ab"},
        {"C:\\x*?", 0xA00001, "Cx"},
        {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, 0xA00001, "ABCDEFGH"},  // all eight bytes, no zero
        {"", 0xABCDEF, "ABCDEF"},
        {"./ ", 0x00004F, "00004F"},
        {"", 0, "TCAS7"},
        {"KLM12", 0, "KLM12"},
    };
    for (const Case &c : cases) EXPECT_EQ(TargetName(c.flight_id, sizeof c.flight_id, c.mode_s, 7), c.name) << c.name;
}

// The plain name is tried first and then _2, _3 and so on, so with two files taken the third name
// is given out. The extension is part of the check: REC_X.vls is free although REC_X.vld exists.
TEST_F(RecordingFiles, StemCarriesAirportAndUtcTimeAndFreePathsNeverReplaceAFile) {
    EXPECT_EQ(RecordingStem("KSFO", 1798194896), "REC_KSFO_20261225_103456");
    EXPECT_EQ(NearestAirportId(37.6, -122.4), "XXXX") << "no airport database";
    EXPECT_EQ(FreePath(folder(), "REC_X", ".vld"), folder() + "REC_X.vld");
    std::ofstream(folder_ / "REC_X.vld") << "taken";
    std::ofstream(folder_ / "REC_X_2.vld") << "taken";
    EXPECT_EQ(FreePath(folder(), "REC_X", ".vld"), folder() + "REC_X_3.vld");
    EXPECT_EQ(FreePath(folder(), "REC_X", ".vls"), folder() + "REC_X.vls");
}

TEST_F(RecordingFiles, NearestAirportNamesTheRecording) {
    std::ofstream(folder_ / "airports.csv") << "KSFO,San Francisco Intl,37.618806,-122.375417,4\n"
                                               "KOAK,Metropolitan Oakland Intl,37.721278,-122.220722,3\n";
    // SetUp reset the host before this file existed, so it is reset again to take the airports in.
    xpsim::resetHost();
    EXPECT_EQ(NearestAirportId(37.70, -122.23), "KOAK");
    EXPECT_EQ(NearestAirportId(37.62, -122.38), "KSFO");
}

// The tracks go in shortest first, so the writer has to sort them. Of the 26, those with 34 down
// to 16 records get a slot, and T0 to T5 and one.vld are left out.
TEST_F(RecordingFiles, SetPlaysTheLongestNineteenFromFrameOneInALoop) {
    std::vector<RecordedTrack> tracks;
    for (int i = 0; i < 25; ++i) tracks.push_back({"T" + std::to_string(i) + ".vld", 10 + i});
    tracks.push_back({"one.vld", 1});
    ASSERT_TRUE(WriteRecordedSet(folder() + "REC.vls", tracks));
    // The size is asserted first because the read below fills the whole array from the file's raw
    // bytes.
    ASSERT_EQ(fs::file_size(folder_ / "REC.vls"), sizeof(SetEntry) * kSetEntryCount);
    SetEntry entries[kSetEntryCount];
    std::ifstream(folder_ / "REC.vls", std::ios::binary).read(reinterpret_cast<char *>(entries), sizeof entries);
    EXPECT_EQ(entries[0].in_use, 0) << "entry 0 stands for all slots";
    for (int s = 1; s < kSetEntryCount; ++s) {
        SCOPED_TRACE(s);
        // Slot 1 holds T24 with 34 records and slot 19 holds T6 with 16.
        const int i = 25 - s;  // the longest first
        EXPECT_EQ(entries[s].in_use, 1);
        EXPECT_STREQ(entries[s].track_name, ("T" + std::to_string(i) + ".vld").c_str());
        EXPECT_EQ(entries[s].loaded, 1);
        EXPECT_EQ(entries[s].loop, 1);
        EXPECT_EQ(entries[s].offset, 1);
        EXPECT_EQ(entries[s].mark_in, 1);
        // Frames count from zero, so the last one is the number of records less one: T24 plays
        // from frame 1 to 33.
        EXPECT_EQ(entries[s].mark_out, 10 + i - 1);
    }
}

// The type ends at the first blank or tab and the rest of the line is the path, which may itself
// hold blanks, as "Twinjet 200" does. Blanks before the type and the carriage return at the end
// are not part of either. A type without a path or with too long a name is skipped, and the lines
// around it still count.
TEST_F(RecordingFiles, AircraftMapTakesTypeAndPathLinesAndSkipsTheRest) {
    std::ofstream(folder_ / "aircraft_map.txt") << "; type model\r\n"
                                                   "B738 Aircraft/Airliners/Twinjet 200/twinjet200.acf\r\n"
                                                   "\r\n"
                                                   "  C172\tAircraft/GA/c172.acf\n"
                                                   "NOPATH\n"
                                                   "TOOLONGTYPE Aircraft/x.acf\n";
    LoadAircraftMap(folder().c_str());
    ASSERT_NE(MappedAircraftPath("B738"), nullptr);
    EXPECT_STREQ(MappedAircraftPath("B738"), "Aircraft/Airliners/Twinjet 200/twinjet200.acf");
    ASSERT_NE(MappedAircraftPath("C172"), nullptr);
    EXPECT_STREQ(MappedAircraftPath("C172"), "Aircraft/GA/c172.acf");
    EXPECT_EQ(MappedAircraftPath("NOPATH"), nullptr);
    EXPECT_EQ(MappedAircraftPath("TOOLONGTYPE"), nullptr);
    EXPECT_EQ(MappedAircraftPath("A320"), nullptr);

    fs::remove(folder_ / "aircraft_map.txt");
    // Loading with no file present must empty the map; otherwise the types of an earlier folder
    // would go on being used.
    LoadAircraftMap(folder().c_str());
    EXPECT_EQ(MappedAircraftPath("B738"), nullptr) << "the map is replaced";
}

}  // namespace
