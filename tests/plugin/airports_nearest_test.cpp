// The search for the nearest airport that has a set, on the stand-in's navigation database.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <string>
#include <vector>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "host/world.h"
#include "playback/datarefs.h"
#include "plugin_test_support.h"
#include "sets/airports.h"

namespace {

using namespace test_support;

// Tests the nearest-airport search on small hand-made databases, and the distance function under
// it. Start writes the airports in the given order and a set file for each listed identifier, then
// restarts the simulator and resets the plug-in's globals; a test next places the user, calls
// FindNearestAirport and checks the globals it leaves. Two pairs are checked: the current airport,
// which survives a failed search, and the displayed texts, which do not. Settings a test changes
// must be set after Start, which restores the defaults.
struct AirportLine {
    const char *id;
    const char *name;
    double latitude, longitude;
};

class NearestAirportTest : public ::testing::Test {
protected:
    // The database in this order, and a set file for each listed identifier.
    void Start(const std::vector<AirportLine> &airports, const std::vector<std::string> &listed) {
        {
            // The enclosing braces close the file, and so flush it, before the simulator is reset.
            std::ofstream csv(root_.path() + "airports.csv");
        // The default of six significant digits would write 37.618806 as 37.6188 and move the
        // airport.
        csv << std::setprecision(12);
            csv << "identifier,name,latitude,longitude,elevation\n";
            for (const AirportLine &a : airports)
                csv << a.id << "," << a.name << "," << a.latitude << "," << a.longitude << ",0\n";
        }
        // Files from an earlier Start in the same test remain, so a test that calls it in a loop
        // has to list the same identifiers each time.
        for (const std::string &id : listed) std::ofstream(root_.pluginFolder() / (id + ".vls")) << "set";
        ResetSimulator(root_, 12100);
        BuildPluginFolderPath();
        SetDefaultSettings();
        BindUserPosition();
        BuildAirportFilterList(plugin_folder_path);
        // Lets a test expect an empty current airport after a search that found nothing.
        ClearCurrentAirport();
    }
    void TearDown() override {
        ClearAirportFilterList();
        ClearCurrentAirport();
        SetDefaultSettings();
    }
    static void UserAt(double latitude, double longitude) {
        xpsim::world::setUserPosition(latitude, longitude, 0.0, 0.0);
    }
    static void ExpectFound(const std::string &id, const std::string &name) {
        EXPECT_EQ(std::string(current_airport), id);
        EXPECT_EQ(std::string(current_airport_name), name);
        EXPECT_EQ(std::string(airport_id_display), id);
        EXPECT_EQ(std::string(airport_name_display), name);
    }
    // Leaves current_airport to the caller, because its value depends on whether an earlier search
    // succeeded.
    static void ExpectNotFound() {
        EXPECT_STREQ(airport_id_display, "Not Found");
        EXPECT_STREQ(airport_name_display, "Out Of Range");
    }
    std::string simulatorLog() const {
        std::ifstream in(root_.path() + "Log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    SimulatorRoot root_;
};

constexpr AirportLine kSfo = {"KSFO", "San Francisco Intl", 37.618806, -122.375417};
constexpr AirportLine kOak = {"KOAK", "Metropolitan Oakland Intl", 37.721278, -122.220722};

TEST(AirportDistanceTest, OneDegreeOfLatitudeIsSixtyNauticalMiles) {
    // 60 * 1.150779 is 69.04674. The second case uses the equator, the one latitude where a degree
    // of longitude is as long as a degree of latitude.
    EXPECT_NEAR(AirportDistance(37.0, -122.0, 38.0, -122.0), 60.0 * 1.150779, 1e-9);
    EXPECT_NEAR(AirportDistance(0.0, 0.0, 0.0, 1.0), 60.0 * 1.150779, 1e-9);
}

// Rounding leaves the cosine of a point with itself just above 1 at some latitudes (the first
// three), just below it at others.
TEST(AirportDistanceTest, APointIsAtDistanceZeroFromItself) {
    const double points[][2] = {{30.04, -97.67}, {32.1, -110.94}, {-89.92, 0.0}, {37.618806, -122.375417},
                                {51.4775, -0.461389}, {0.0, 0.0}};
    for (const auto &p : points) {
        // Each latitude is also tried rounded to single precision, the form in which coordinates
        // come from the simulator.
        for (const double latitude : {p[0], static_cast<double>(static_cast<float>(p[0]))}) {
            // A cosine above 1 passed to acos would give NaN, which fails this check. One just
            // below 1 gives a tiny angle: 1 - 1.1e-16 comes to about 0.00006, well inside the
            // tolerance.
            EXPECT_NEAR(AirportDistance(latitude, p[1], latitude, p[1]), 0.0, 1e-3) << latitude << "," << p[1];
        }
    }
}

TEST_F(NearestAirportTest, NearestListedAirportWinsOverNearerUnlistedOnes) {
    // KONE lies exactly at the user's position but has no set. The winner comes last, so the
    // search has to go on after its first match.
    Start({{"KFAR", "Far Field", 37.9, -122.0},
           {"KONE", "Unlisted Strip", 37.5, -122.5},
           {"KMID", "Middle Field", 37.7, -122.3},
           {"KNEA", "Near Field", 37.55, -122.45}},
          {"KFAR", "KMID", "KNEA"});
    UserAt(37.5, -122.5);
    FindNearestAirport();
    ExpectFound("KNEA", "Near Field");
}

// At this latitude the cosine of the user's position with the airport's rounds above 1.
TEST_F(NearestAirportTest, UserStandingOnAnAirportWithASetFindsIt) {
    // KTWO comes first on purpose: a NaN distance for KONE would lose every comparison and leave
    // KTWO as the result.
    Start({{"KTWO", "Two Field", 30.2, -97.7}, {"KONE", "One Field", 30.04, -97.67}}, {"KONE", "KTWO"});
    UserAt(30.04, -97.67);
    FindNearestAirport();
    ExpectFound("KONE", "One Field");
}

TEST_F(NearestAirportTest, AnAirportOnTheEdgeOfTheBoxDoesNotQualify) {
    // Values exact in single precision, so that the edge is exactly the bound.
    struct Case {
        // With range 0.5 the box runs from 37 to 38 and from -123 to -122, and the accepted cases
        // lie a sixteenth of a degree inside. It is a box, not a circle: the last case is about
        // 0.56 degrees of arc away and qualifies, while (37.5, -122.0) is only about 0.40 away and
        // does not.
        double latitude, longitude;
        bool found;
    } const cases[] = {
        {38.0, -122.5, false},    {37.0, -122.5, false},    {37.5, -122.0, false},    {37.5, -123.0, false},
        {37.9375, -122.5, true},  {37.0625, -122.5, true},  {37.5, -122.0625, true},  {37.5, -122.9375, true},
        {37.9375, -122.0625, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.latitude) + "," + std::to_string(c.longitude));
        Start({{"KBOX", "Box Field", c.latitude, c.longitude}}, {"KBOX"});
        settings.FindAirportRange = 0.5f;
        UserAt(37.5, -122.5);
        FindNearestAirport();
        if (c.found) {
            ExpectFound("KBOX", "Box Field");
        } else {
            ExpectNotFound();
            EXPECT_STREQ(current_airport, "");
        }
    }
}

TEST_F(NearestAirportTest, OnEqualDistancesTheFirstInTheDatabaseWins) {
    // KZED is first in the database but last by name, so taking the order of the filter list would
    // give KAAA.
    Start({{"KZED", "Zed Field", 37.6, -122.4}, {"KAAA", "Alpha Field", 37.6, -122.4}}, {"KAAA", "KZED"});
    UserAt(37.5, -122.5);
    FindNearestAirport();
    ExpectFound("KZED", "Zed Field");
}

TEST_F(NearestAirportTest, OutOfRangeOfEveryAirportKeepsTheCurrentOne) {
    Start({kSfo, kOak}, {"KSFO", "KOAK"});
    UserAt(kSfo.latitude, kSfo.longitude);
    FindNearestAirport();
    ASSERT_STREQ(current_airport, "KSFO");
    // Far outside the box of both airports, with KSFO still current from the first search.
    UserAt(40.0, -100.0);
    FindNearestAirport();
    ExpectNotFound();
    EXPECT_STREQ(current_airport, "KSFO");
    EXPECT_STREQ(current_airport_name, "San Francisco Intl");
}

TEST_F(NearestAirportTest, AnAirportWithoutASetInRangeFindsNothing) {
    Start({kSfo, kOak}, {"KOAK"});
    // Oakland is about 0.102 degrees north and 0.155 east of the user, just outside this range,
    // and San Francisco, at distance zero, has no set.
    settings.FindAirportRange = 0.1f;
    UserAt(kSfo.latitude, kSfo.longitude);
    FindNearestAirport();
    ExpectNotFound();
    EXPECT_STREQ(current_airport, "");
}

TEST_F(NearestAirportTest, AnEmptyDatabaseFindsNothing) {
    // The csv file holds just its header line, while the filter list still has an entry.
    Start({}, {"KSFO"});
    UserAt(kSfo.latitude, kSfo.longitude);
    FindNearestAirport();
    ExpectNotFound();
    EXPECT_STREQ(current_airport, "");
}

TEST_F(NearestAirportTest, DebuggerLinesOnlyAtViewLevelTwo) {
    // Level 1 is included to show that a nonzero level is not enough. The one pass that expects
    // the lines comes last, so text from an earlier pass cannot cause a false match.
    for (const int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        Start({kSfo, kOak}, {"KSFO", "KOAK"});
        settings.DebugViewLevel = level;
        UserAt(kSfo.latitude, kSfo.longitude);
        FindNearestAirport();
        const std::string log = simulatorLog();
        const bool shown = level == 2;
        // The user stands on KSFO; six printed zeros need a distance below 0.0000005, much tighter
        // than the tolerance in the distance test.
        EXPECT_EQ(log.find("Distance to KSFO (San Francisco Intl) Airport = 0.000000\n") != std::string::npos, shown)
            << log;
        EXPECT_EQ(log.find("Distance to KOAK (Metropolitan Oakland Intl) Airport = ") != std::string::npos, shown);
        EXPECT_EQ(log.find("*** Nearest Airport is KSFO (San Francisco Intl) [0.000000] ***\n") != std::string::npos,
                  shown);
    }
}

}  // namespace
