// Real flight logs: the IGC files that ship as test data of the npm package igc-xc-score,
// installed into the build tree by the test set-up. All import; one, played by the plug-in on
// the stand-in, moves its aircraft along the log; several, as state vectors of one file,
// give one track per aircraft; one, sampled as the archives sample, makes a day whose track
// passes through its fixes.
#include <algorithm>
#include <cmath>

#include "frame/local_frame.h"
#include "stand_in_fixture.h"

namespace vld_test {
namespace {

// Holds the import and day commands against fixes that ReadFixes parses from the same logs on its
// own, so an error in the tool's parser is not repeated in the expected values. The played log is
// measured with DistanceToPath against the whole path, while the state vector tests build a CSV
// from sampled fixes and look up the record at each fix's time. Every comparison is made in metres
// in a LocalFrame. The fixture skips the tests if the logs are absent.
const fs::path kLogs = fs::path(VOLANTRA_TEST_BINARY_DIR) / "flight-logs/node_modules/igc-xc-score/test";

// ReadFixes keeps the times of a list strictly rising, and the tests rely on that when they divide
// by time differences or turn them into record indices. The elevation is in metres.
struct LogFix {
    double seconds;  // of the day
    xpsim::WorldPosition position;
};

// The log's B records with a 3-D fix, read here on their own terms: degrees and minutes to
// the thousandth, the satellite altitude.
std::vector<LogFix> ReadFixes(const fs::path &path) {
    std::vector<LogFix> fixes;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // The altitude ends at index 34, so 35 characters are the least that every field below
        // needs. An 'A' at index 24 marks the 3-D fix.
        if (line.size() < 35 || line[0] != 'B' || line[24] != 'A') continue;
        auto number = [&](size_t from, size_t count) { return std::stod(line.substr(from, count)); };
        // The five digits after the degrees are minutes in thousandths, hence 60000: "4518250" is
        // 45 + 18250 / 60000 = 45.304167 degrees.
        double latitude = number(7, 2) + number(9, 5) / 60000.0, longitude = number(15, 3) + number(18, 5) / 60000.0;
        if (line[14] == 'S') latitude = -latitude;
        if (line[23] == 'W') longitude = -longitude;
        const double seconds = number(1, 2) * 3600 + number(3, 2) * 60 + number(5, 2);
        // Drops a fix that repeats or precedes the last kept second, which keeps the times
        // strictly rising.
        if (!fixes.empty() && seconds <= fixes.back().seconds) continue;
        fixes.push_back({seconds, {latitude, longitude, number(30, 5)}});
    }
    return fixes;
}

// Distance from a point to the polyline of the fixes, in the frame's metres.
double DistanceToPath(const xpsim::LocalFrame &frame, const std::vector<LogFix> &fixes, const xpsim::LocalPosition &p) {
    double nearest = INFINITY;
    xpsim::LocalPosition a = frame.toLocal(fixes.front().position);
    for (size_t k = 1; k < fixes.size(); ++k) {
        const xpsim::LocalPosition b = frame.toLocal(fixes[k].position);
        const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, length2 = dx * dx + dy * dy + dz * dz;
        // The clamp keeps the nearest point on the segment. From (0,0,0) to (10,0,0), the point
        // (13,0,4) gives 1.3, clamped to 1, and so the distance 5 to the end. A segment of no
        // length would divide by zero, so t is 0 there and its start is used.
        const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy, p.z - a.z - t * dz));
        a = b;
    }
    return nearest;
}

class RealLogsTest : public VldTest {
protected:
    // A skip in SetUp also keeps the test's body from running, so absent logs do not show up as
    // failures. One file stands for the whole set of logs here.
    void SetUp() override {
        if (!fs::exists(kLogs / "tri.igc"))
            GTEST_SKIP() << "the real flight logs are not installed: npm could not reach the registry "
                            "(the vld_flight_logs test tells why)";
    }
};

TEST_F(RealLogsTest, EveryLogImportsAsASoundTrack) {
    size_t logs = 0;
    for (const auto &entry : fs::directory_iterator(kLogs)) {
        if (entry.path().extension() != ".igc") continue;
        ++logs;
        SCOPED_TRACE(entry.path().filename().string());
        const fs::path out = in(entry.path().stem().string() + ".vld");
        const Outcome imported = vld({"import", entry.path().string(), "-o", out.string()});
        ASSERT_EQ(imported.exit_code, 0) << imported.err;
        // A log with gaps gives several tracks: each must be sound.
        size_t tracks = 0;
        for (const auto &written : fs::directory_iterator(folder_)) {
            // One import may write several files, so they are found by the log's stem at the start
            // of their names.
            if (written.path().stem().string().rfind(entry.path().stem().string(), 0) != 0) continue;
            ++tracks;
            const Outcome info = vld({"info", written.path().string()});
            EXPECT_EQ(info.exit_code, 0) << info.err;
            EXPECT_NE(info.out.find("track file, version 3"), std::string::npos);
            // Removed once checked, or a later log whose name begins with the same letters would
            // count this track as its own.
            fs::remove(written.path());
        }
        EXPECT_GE(tracks, 1u);
    }
    // An exact count, since a folder with no logs in it would otherwise pass the loop without
    // checking anything.
    EXPECT_EQ(logs, 33u);
}

TEST_F(RealLogsTest, AnImportedLogPlayedByThePlugInFollowsTheFixesWithinAMetre) {
    const std::vector<LogFix> fixes = ReadFixes(kLogs / "tri.igc");
    // Guards the comparison below: a path of a few stray fixes would say little about where the
    // aircraft flew.
    ASSERT_GT(fixes.size(), 200u);
    StandInRoot root(in("root"));
    const Outcome imported = vld({"import", (kLogs / "tri.igc").string(), "-o", (root.pluginFolder() / "tri.vld").string(),
                                  "--end", "12:00:00"});
    ASSERT_EQ(imported.exit_code, 0) << imported.err;
    ASSERT_EQ(vld({"set", "new", (root.pluginFolder() / "tri.vls").string(), "tri.vld"}).exit_code, 0);

    const double latitude = 45.3, longitude = 5.9, elevation = 500.0;
    // Must have the same origin as the simulator started below. The datarefs are local metres, and
    // the fixes can be compared with them only in the same frame.
    const xpsim::LocalFrame frame(latitude, longitude, elevation);
    auto sim = root.start("tri.vls", latitude, longitude, elevation);
    sim->runSeconds(1.5);
    double farthest = 0.0, travelled = 0.0;
    xpsim::LocalPosition last{};
    // 3600 frames, a minute at 60 frames a second, with the position checked after each one.
    for (int frame_number = 0; frame_number < 60 * 60; ++frame_number) {
        sim->runFrames(1);
        const xpsim::LocalPosition p{sim->dataref("sim/multiplayer/position/plane1_x"),
                                     sim->dataref("sim/multiplayer/position/plane1_y"),
                                     sim->dataref("sim/multiplayer/position/plane1_z")};
        farthest = std::max(farthest, DistanceToPath(frame, fixes, p));
        // The first frame has no position before it; without the test, the distance from the
        // zeroed start value would be added.
        if (frame_number > 0) travelled += std::hypot(p.x - last.x, p.y - last.y, p.z - last.z);
        last = p;
    }
    EXPECT_LT(farthest, 1.0) << "metres from the log's path";
    // The distance limit alone would pass an aircraft standing still on the path, so it must also
    // have moved.
    EXPECT_GT(travelled, 200.0) << "a minute of a paraglider's flight";
}

TEST_F(RealLogsTest, StateVectorsOfSeveralLogsGiveOneTrackPerAircraft) {
    const char *const logs[] = {"tri.igc", "line.igc", "fai.igc"};
    struct Row {
        double time;
        std::string text;
    };
    std::vector<Row> rows;
    std::vector<std::vector<LogFix>> all;
    for (size_t i = 0; i < std::size(logs); ++i) {
        all.push_back(ReadFixes(kLogs / logs[i]));
        // Every tenth fix, as an archive samples aircraft every ten seconds or so.
        for (size_t k = 0; k < all.back().size(); k += 10) {
            const LogFix &f = all.back()[k];
            char text[256];
            // The barometric altitude is set 20 m below the geometric one, so a track built on the
            // wrong column would miss the limit of a metre below. The log's index ends the address
            // and the callsign, which keeps the aircraft apart.
            std::snprintf(text, sizeof text, "%.0f,4b1a0%zu,%.7f,%.7f,12.0,90,0,GLIDER%zu,false,false,false,7000,%.1f,%.1f,%.0f,%.0f\n",
                          f.seconds, i, f.position.latitude, f.position.longitude, i, f.position.elevation - 20,
                          f.position.elevation, f.seconds, f.seconds);
            rows.push_back({f.seconds, text});
        }
    }
    // Mixes the aircraft into one time order, as a single file of states would hold them; the
    // stable sort keeps rows of the same second in the order of the logs.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.time < b.time; });
    std::string csv = "time,icao24,lat,lon,velocity,heading,vertrate,callsign,onground,alert,spi,squawk,baroaltitude,"
                      "geoaltitude,lastposupdate,lastcontact\n";
    for (const Row &row : rows) csv += row.text;
    WriteBytes(in("states.csv"), csv);

    const Outcome run = vld({"import", in("states.csv").string(), "-o", in("gliders.vld").string(), "--gaps", "bridge"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (size_t i = 0; i < std::size(logs); ++i) {
        SCOPED_TRACE(logs[i]);
        // The output name gets the aircraft's address before its extension, as in
        // gliders_4b1a00.vld.
        const TrackData track = ReadTrack(in("gliders_4b1a0" + std::to_string(i) + ".vld"));
        // Records every tenth of a second from the first sampled fix: every hundredth record
        // is a sampled fix itself.
        const std::vector<LogFix> &fixes = all[i];
        // The last sampled index is the last one rounded down to a multiple of ten: 257 fixes give
        // 256 / 10 * 10 = 250. A span of 2500 s then needs 25001 records, as both ends count.
        ASSERT_EQ(track.records.size(), static_cast<size_t>((fixes[(fixes.size() - 1) / 10 * 10].seconds - fixes[0].seconds) * 10) + 1);
        // Steps of 500 are multiples of ten, so each k is a fix that went into the CSV and not one
        // the import had to interpolate.
        for (size_t k = 0; k + 10 < fixes.size(); k += 500) {
            const FrameRecord &r = track.records[static_cast<size_t>((fixes[k].seconds - fixes[0].seconds) * 10)];
            // Centred on the fix itself, so the record's local position is its error and the
            // length of it the miss in metres.
            const xpsim::LocalFrame frame(fixes[k].position.latitude, fixes[k].position.longitude, fixes[k].position.elevation);
            const xpsim::LocalPosition p = frame.toLocal({r.latitude, r.longitude, r.altitude / 3.28});
            EXPECT_LT(std::hypot(p.x, p.y, p.z), 1.0) << "fix " << k;
        }
    }
    EXPECT_EQ(files().size(), 4u) << "the state vectors and three tracks";
}


TEST_F(RealLogsTest, ADayOfARealFlightPassesThroughItsSampledFixes) {
    const std::vector<LogFix> fixes = ReadFixes(kLogs / "tri.igc");
    // Every tenth fix with the speed and track of the seconds around it, as a transponder
    // reports them.
    std::string csv = "time,icao24,lat,lon,velocity,heading,vertrate,callsign,onground,alert,spi,squawk,baroaltitude,"
                      "geoaltitude,lastposupdate,lastcontact\n";
    std::vector<LogFix> sampled;
    // Starts at 1 and stops before the last fix because each sample needs a neighbour on both
    // sides for its speed.
    for (size_t k = 1; k + 1 < fixes.size(); k += 10) {
        const LogFix &a = fixes[k - 1], &f = fixes[k], &b = fixes[k + 1];
        const xpsim::LocalFrame frame(f.position.latitude, f.position.longitude, f.position.elevation);
        const xpsim::LocalPosition pa = frame.toLocal(a.position), pb = frame.toLocal(b.position);
        const double seconds = b.seconds - a.seconds;
        // The local z axis points south, so north is its negative.
        const double east = (pb.x - pa.x) / seconds, north = -(pb.z - pa.z) / seconds;
        // With east first, atan2 gives the angle clockwise from north; adding 360 and taking the
        // remainder brings it into 0 to 360. Due west is -90 and becomes 270.
        const double track = std::fmod(std::atan2(east, north) * 180.0 / M_PI + 360.0, 360.0);
        char text[256];
        // The barometric altitude and the last two columns stay empty, so the geometric altitude
        // is the only height the day can use.
        std::snprintf(text, sizeof text, "%.0f,4b1a00,%.7f,%.7f,%.2f,%.2f,0,GLIDER,false,false,false,7000,,%.1f,,\n",
                      f.seconds, f.position.latitude, f.position.longitude, std::hypot(east, north), track,
                      f.position.elevation);
        csv += text;
        sampled.push_back(f);
    }
    WriteBytes(in("states.csv"), csv);
    fs::create_directory(in("day"));
    const LogFix &first = sampled.front();
    const Outcome run = vld({"day", "LFLG", "--at", std::to_string(first.position.latitude) + "," + std::to_string(first.position.longitude),
                             "--radius", "100", "--field-elevation", "200", "-o", in("day").string(), in("states.csv").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // Each sampled fix is looked up in the track below, so none may have been dropped as an
    // outlier.
    EXPECT_NE(run.out.find("left out: 0 outliers"), std::string::npos) << run.out;
    // The times are seconds of the day without a date, and as Unix time they fall on the first day
    // of 1970.
    const fs::path day = in("day") / "LFLG_1970-01-01.vlday";
    std::vector<std::string> tracks;
    for (const auto &entry : fs::directory_iterator(in("day")))
        if (entry.path().extension() == ".vld") tracks.push_back(entry.path().string());
    ASSERT_EQ(tracks.size(), 1u) << ReadBytes(day);
    const TrackData track = ReadTrack(tracks[0]);
    for (const LogFix &f : sampled) {
        // Ten records a second: a fix 30 s after the first is record 300. Rounding keeps a product
        // just under a whole number from slipping to the record before.
        const size_t k = static_cast<size_t>(std::lround((f.seconds - first.seconds) * 10));
        ASSERT_LT(k, track.records.size());
        const FrameRecord &r = track.records[k];
        const xpsim::LocalFrame frame(f.position.latitude, f.position.longitude, f.position.elevation);
        const xpsim::LocalPosition p = frame.toLocal({r.latitude, r.longitude, r.altitude / 3.28});
        // Tighter than the metre allowed for the imports, since the track has to pass through the
        // fixes; seven decimals of a degree round at about a centimetre.
        EXPECT_LT(std::hypot(p.x, p.y, p.z), 0.1) << "fix at " << f.seconds;
    }
}

}  // namespace
}  // namespace vld_test
