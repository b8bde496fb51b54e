// The generator writes exactly the committed demo files, and those fit together: sets name
// tracks that exist, tracks name model files that exist, and the settings make auto load
// find each airport's set wherever its traffic flies.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <set>

#include "demo_data.h"

namespace {

using namespace demo;

// Each id names a set file (id + ".vls") and starts the names of that set's tracks.
const char *const kSetAirports[] = {"KSFO", "KOAK", "RJTT"};

// Runs the generator once into a folder of its own.
class GeneratedRoot : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "trackgen-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own buffer.
        root_ = new fs::path(mkdtemp(pattern.data()));
        // The single quotes keep a path with blanks in one piece for the shell.
        const std::string command = std::string("'") + TRACKGEN_PATH + "' '" + root_->string() + "'";
        // Only stored here; the test asserts that it is 0 before it looks at any file.
        status_ = std::system(command.c_str());
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }
    // Static because the suite set-up is static and runs once for all tests of the class.
    static fs::path *root_;
    static int status_;
};
fs::path *GeneratedRoot::root_ = nullptr;
// Not a success value, so a generator that never ran cannot pass for one that did.
int GeneratedRoot::status_ = -1;

// Gives paths relative to the folder, so files of two trees can be matched by name. The order is
// whatever the iterator yields, so callers must not rely on it.
std::vector<fs::path> FilesBelow(const fs::path &folder) {
    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder));
    return files;
}

TEST_F(GeneratedRoot, WritesTheCommittedDemoFilesByteForByte) {
    ASSERT_EQ(status_, 0);
    const std::vector<fs::path> generated = FilesBelow(*root_);
    // With no files the loop below would pass without checking anything.
    ASSERT_FALSE(generated.empty());
    for (const fs::path &file : generated) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::exists(kRoot / file)) << "not committed";
        // Compared inside EXPECT_TRUE, so a mismatch prints the message and not the content of
        // both files.
        EXPECT_TRUE(ReadBytes(*root_ / file) == ReadBytes(kRoot / file)) << "differs from the committed file";
    }
    // Nothing stale: every committed data file is one the generator writes.
    const std::set<fs::path> written(generated.begin(), generated.end());
    // These paths are made relative to the root, as the generated ones are; otherwise the lookup
    // in the set would never match.
    std::vector<fs::path> committed;
    // The model library has a generator of its own (its test below).
    for (const fs::path &file : FilesBelow(PluginFolder(kRoot)))
        if (file.extension() != ".md" && *file.begin() != "CSL") committed.push_back(PluginFolder(fs::path()) / file);
    for (const fs::path &file : FilesBelow(kRoot / "Aircraft")) committed.push_back("Aircraft" / file);
    for (const fs::path &file : committed) EXPECT_TRUE(written.count(file)) << file << " is not generated";
}

TEST(DemoSettings, HoldEveryKeyInTheStrictSyntax) {
    const fs::path path = PluginFolder(kRoot) / "Volantra.ini";
    std::ifstream in(path);
    // Letters, one blank on each side of the equals sign, then a value that starts with no blank,
    // semicolon or closing bracket. "FrameRate = 10.0" passes, "FrameRate=10.0" does not, and
    // neither does an empty line.
    const std::regex key_line("[A-Za-z]+ = [^ ;\\]].*");
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        const bool comment = !line.empty() && line[0] == ';';
        const bool section = line == "[CONFIG]" || line == "[DEBUG]";
        EXPECT_TRUE(comment || section || std::regex_match(line, key_line)) << line;
    }
    // A file that cannot be opened yields no lines and would slip through the loop.
    EXPECT_GT(lines, 0);

    const std::map<std::string, std::string> expected = {
        {"Extrapolation", "1"}, {"FrameRate", "10.0"}, {"AutoStart", "0"}, {"DefaultSetFileName", "KSFO.vls"},
        {"HideControlPanel", "0"}, {"DisplayAircraftID", "1"}, {"AutoLoadSet", "1"}, {"FindAirportRange", "0.15"},
        {"FindAirportUpdateSeconds", "1.0"}, {"ConversionOverwritesExistingFile", "1"}, {"ReplayAtRecordedSpeed", "1"},
        {"DayLabelCallsign", "1"}, {"LogFile", "1"},
        {"DebugView", "0"}, {"DebugViewLevel", "0"}, {"DebugLoggingLevel", "2"}};
    // Compares the whole map, so an extra key fails just as a missing or changed one does.
    EXPECT_EQ(ReadSettings(path), expected);
}

TEST(DemoSets, ListTheirAirportsTracksLoopingFromWhereTheyWereSaved) {
    std::set<std::string> in_sets;
    for (const char *airport : kSetAirports) {
        SCOPED_TRACE(airport);
        const fs::path path = PluginFolder(kRoot) / (std::string(airport) + ".vls");
        // The file is a plain array of fixed-size entries, used or not, so its size does not
        // depend on the number of tracks.
        ASSERT_EQ(fs::file_size(path), sizeof(SetEntry) * kSetEntryCount);
        const std::vector<SetEntry> entries = ReadSet(path);
        // Slot 0 stays empty; tracks start at slot 1.
        EXPECT_EQ(entries[0].in_use, 0);
        size_t used = 0;
        for (size_t slot = 1; slot < entries.size(); ++slot) {
            const SetEntry &e = entries[slot];
            if (!e.in_use) continue;
            SCOPED_TRACE(e.track_name);
            // Counts and checks in one step: with slots 1, 2 and 4 in use, the third track would
            // compare 4 with 3.
            EXPECT_EQ(slot, ++used) << "slots are filled from 1 without gaps";
            // rfind from position 0 can only match at the start, so this is a prefix test.
            EXPECT_EQ(std::string(e.track_name).rfind(std::string(airport) + "_", 0), 0u);
            const Track track = ReadTrack(PluginFolder(kRoot) / e.track_name);
            const int32_t last_frame = static_cast<int32_t>(track.records.size()) - 1;
            ASSERT_GT(last_frame, 1);
            EXPECT_GE(e.offset, 1);
            EXPECT_LE(e.offset, last_frame);
            // The loop runs from frame 1 to the last one, and the saved offset lies within it;
            // frame 0 is not part of it.
            EXPECT_EQ(e.mark_in, 1);
            EXPECT_EQ(e.mark_out, last_frame);
            EXPECT_EQ(e.loop, 1);
            EXPECT_EQ(e.loaded, 1);
            in_sets.insert(e.track_name);
        }
        EXPECT_GE(used, 3u);
    }
    // The other direction: a track file that no set lists would never be loaded.
    for (const auto &entry : fs::directory_iterator(PluginFolder(kRoot)))
        if (entry.path().extension() == ".vld") { EXPECT_TRUE(in_sets.count(entry.path().filename().string())) << entry.path(); }
}

TEST(DemoTracks, AreVersion3AtTheSettingsFrameRateWithTheirModelFiles) {
    // at() throws if the key is missing, so the test cannot go on with a made-up rate.
    const float frame_rate = std::stof(ReadSettings(PluginFolder(kRoot) / "Volantra.ini").at("FrameRate"));
    std::set<std::string> models;
    int tracks = 0;
    for (const auto &entry : fs::directory_iterator(PluginFolder(kRoot))) {
        if (entry.path().extension() != ".vld") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++tracks;
        // What follows the header must be whole records; a file cut short leaves a remainder.
        EXPECT_EQ((entry.file_size() - kHeaderSize) % kRecordSize, 0u);
        const Track track = ReadTrack(entry.path());
        EXPECT_EQ(track.header.header_size, kHeaderSize);
        EXPECT_EQ(track.header.record_size, kRecordSize);
        EXPECT_EQ(track.header.file_version, 3);
        EXPECT_EQ(track.header.file_type, 1);
        EXPECT_EQ(track.header.recorded_fps, frame_rate);
        const std::string model = track.header.aircraft_path;
        EXPECT_TRUE(fs::is_regular_file(kRoot / model)) << model;
        EXPECT_EQ(ReadBytes(kRoot / model).rfind("I\n1100 Version\nACF\n", 0), 0u);
        models.insert(model);
        // One record per playback tick, one to four minutes of flight.
        for (size_t i = 0; i < track.records.size(); ++i)
            ASSERT_NEAR(track.records[i].elapsed_time, i / frame_rate, 1e-3) << "record " << i;
        // At 10 records a second these bounds mean 600 to 2400 records, and record 25 must carry
        // the time 2.5 s.
        EXPECT_GE(track.records.size() / frame_rate, 60.0);
        EXPECT_LE(track.records.size() / frame_rate, 240.0);
    }
    EXPECT_GE(tracks, 6);
    // A set drops duplicates, so two tracks with the same model would make it smaller than the
    // count.
    EXPECT_EQ(models.size(), static_cast<size_t>(tracks)) << "each track flies a model of its own";
}

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The angle between two points in radians, not a distance; that is enough to tell which of two
// airports is nearer.
double GreatCircle(double lat1, double lon1, double lat2, double lon2) {
    const double c = std::sin(lat1 * kDegree) * std::sin(lat2 * kDegree) +
                     std::cos(lat1 * kDegree) * std::cos(lat2 * kDegree) * std::cos((lon1 - lon2) * kDegree);
    // Rounding can push the cosine of two equal points just above 1, where acos gives NaN and each
    // comparison with it is false.
    return std::acos(std::clamp(c, -1.0, 1.0));
}

// The range is in degrees and applies to latitude and longitude separately, so this is a box and
// not a circle. A point right on the edge is outside.
bool InBox(double lat, double lon, double range, const Airport &a) {
    return std::abs(a.latitude - lat) < range && std::abs(a.longitude - lon) < range;
}

// Wherever an airport's traffic flies, a user there finds that airport: the nearest airport of
// the database lies in the search box (the quick check), the airport does too, and no other
// airport with a set in the box is nearer. Standing on one airport, the other is out of range.
TEST(DemoSets, AutoLoadRangeCoversEachAirportsTracksButNotTheOtherAirport) {
    const double range = std::stod(ReadSettings(PluginFolder(kRoot) / "Volantra.ini").at("FindAirportRange"));
    const std::vector<Airport> airports = ReadAirports(kRoot / "airports.csv");
    // The result is dereferenced without a check, so the id must be in the airport file.
    auto find = [&](const std::string &id) { return *std::find_if(airports.begin(), airports.end(), [&](const Airport &a) { return a.id == id; }); };
    const Airport sfo = find("KSFO"), oak = find("KOAK");
    EXPECT_FALSE(InBox(sfo.latitude, sfo.longitude, range, oak));
    EXPECT_FALSE(InBox(oak.latitude, oak.longitude, range, sfo));

    for (const char *id : kSetAirports) {
        // KSFO is checked against KOAK, and the other two against KSFO.
        const Airport own = find(id), other = find(id == std::string("KSFO") ? "KOAK" : "KSFO");
        for (const SetEntry &e : ReadSet(PluginFolder(kRoot) / (std::string(id) + ".vls"))) {
            if (!e.in_use) continue;
            SCOPED_TRACE(e.track_name);
            for (const FrameRecord &r : ReadTrack(PluginFolder(kRoot) / e.track_name).records) {
                // Looks at all airports in the file, including those without a set.
                const Airport nearest = *std::min_element(airports.begin(), airports.end(), [&](const Airport &a, const Airport &b) {
                    return GreatCircle(r.latitude, r.longitude, a.latitude, a.longitude) <
                           GreatCircle(r.latitude, r.longitude, b.latitude, b.longitude);
                });
                ASSERT_TRUE(InBox(r.latitude, r.longitude, range, nearest)) << r.latitude << " " << r.longitude;
                ASSERT_TRUE(InBox(r.latitude, r.longitude, range, own)) << r.latitude << " " << r.longitude;
                // Both airports may be in the box at once; then the track's own airport has to be
                // strictly nearer.
                if (InBox(r.latitude, r.longitude, range, other)) {
                    ASSERT_LT(GreatCircle(r.latitude, r.longitude, own.latitude, own.longitude),
                              GreatCircle(r.latitude, r.longitude, other.latitude, other.longitude));
                }
            }
        }
    }
}

}  // namespace

namespace {

// The model library's generator writes exactly the committed library.
TEST(GeneratedModelLibrary, WritesTheCommittedLibraryByteForByte) {
    std::string pattern = (fs::temp_directory_path() / "cslgen-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const std::string command = std::string("'") + CSLGEN_PATH + "' '" + folder.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const fs::path committed = PluginFolder(kRoot) / "CSL";
    const std::vector<fs::path> generated = FilesBelow(folder);
    // The loop below walks only the generated files, so a stale committed file shows up only in
    // this count.
    EXPECT_EQ(generated.size(), FilesBelow(committed).size()) << "nothing stale, nothing missing";
    // Six models with one texture each make 12, and the two single files bring it to 14.
    EXPECT_EQ(generated.size(), 14u) << "six models and their textures, the package file, the class table";
    for (const fs::path &file : generated)
        EXPECT_TRUE(ReadBytes(folder / file) == ReadBytes(committed / file)) << file << " differs from the committed file";
    fs::remove_all(folder);
}

}  // namespace
