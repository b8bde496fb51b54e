// The search over the airports collected from the navigation database against the walk over
// the whole database that every search once made, on random databases and user positions.
#include <XPLMDataAccess.h>
#include <XPLMNavigation.h>
#include <XPLMPlugin.h>
#include <XPLMUtilities.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "host/navigation.h"
#include "host/world.h"
#include "playback/datarefs.h"
#include "plugin_test_support.h"
#include "sets/airports.h"

// Checks the plug-in's nearest-airport search, which works on airports collected beforehand,
// against a plain walk over the whole navigation database. Start writes the database and set
// files, restarts the simulator on them and rebuilds the filter list; SpecifiedWalk then computes
// the expected outcome from the plug-in's globals, and Search runs the real code and captures the
// same globals. The walk has to come first, because the search overwrites the state the walk
// starts from. A second test covers when the collected airports are replaced.
PLUGIN_API void XPluginReceiveMessage(XPLMPluginID from, int message, void *param);

namespace {

using namespace test_support;

// What a search leaves: the current airport and its name, the displays, the debugger lines.
struct Outcome {
    // The debugger text is compared too, so the order in which airports are visited and their
    // distances to six decimals must agree, not just the winner.
    std::string airport, name, id_display, name_display, debugger;
    bool operator==(const Outcome &) const = default;
};

// Has to stay in Outcome's namespace, where GoogleTest looks it up to print both sides of a failed
// comparison.
std::ostream &operator<<(std::ostream &out, const Outcome &o) {
    return out << o.airport << " (" << o.name << ") shown as " << o.id_display << " (" << o.name_display << ")\n"
               << o.debugger;
}

// The walk over the whole database, step by step as the search is specified.
Outcome SpecifiedWalk(const Outcome &before) {
    // Starts from the state before the search, since a search that finds nothing keeps the earlier
    // airport and name.
    Outcome o = before;
    o.debugger.clear();
    const float latitude = XPLMGetDataf(user_latitude), longitude = XPLMGetDataf(user_longitude);
    const double r = settings.FindAirportRange;
    // The range is applied in double and the bound rounded to float, so bounds and airport
    // coordinates are compared in single precision. Latitude 37.5 with range 0.5 gives exactly 37
    // and 38.
    const float south = static_cast<float>(latitude - r), north = static_cast<float>(latitude + r);
    const float west = static_cast<float>(longitude - r), east = static_cast<float>(longitude + r);
    auto inside = [&](float lat, float lon) { return lat > south && lat < north && lon > west && lon < east; };
    auto listed = [](const char *id) {
        for (int i = 0; i < airport_filter_count; ++i)
            if (std::strcmp(airport_filter_list[i], id) == 0) return true;
        return false;
    };
    // Both formats used with this take two strings and a double, in that order. The text is kept
    // only at view level 2.
    auto line = [&](const char *format, const char *id, const char *name, double d) {
        char text[600];
        std::snprintf(text, sizeof text, format, id, name, d);
        if (settings.DebugViewLevel == 2) o.debugger += text;
    };
    float lat = latitude, lon = longitude;
    // Null name and identifier put no condition on the airport, so this finds the closest one
    // whether or not it has a set. If it lies outside the box, the walk is skipped and the result
    // is "Not Found".
    const XPLMNavRef quick = XPLMFindNavAid(nullptr, nullptr, &lat, &lon, nullptr, xplm_Nav_Airport);
    XPLMNavType type = 0;
    float quick_lat = 0, quick_lon = 0;
    if (quick != XPLM_NAV_NOT_FOUND)
        XPLMGetNavAidInfo(quick, &type, &quick_lat, &quick_lon, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    bool found = false;
    if (quick != XPLM_NAV_NOT_FOUND && type == xplm_Nav_Airport && inside(quick_lat, quick_lon)) {
        // Above any distance on the globe (180 degrees come to about 12,428 at 60 * 1.150779 a
        // degree), so the first listed airport in the box is taken.
        double best = 99999999999.0;
        for (XPLMNavRef aid = XPLMGetFirstNavAid(); aid != XPLM_NAV_NOT_FOUND; aid = XPLMGetNextNavAid(aid)) {
            float aid_lat = 0, aid_lon = 0;
            char id[256] = {}, name[256] = {};
            XPLMGetNavAidInfo(aid, &type, &aid_lat, &aid_lon, nullptr, nullptr, nullptr, id, name, nullptr);
            // The type has to be tested as well as the identifier, because the random VORs and
            // fixes share identifiers with the airports.
            if (!inside(aid_lat, aid_lon) || type != xplm_Nav_Airport || !listed(id)) continue;
            const double d = AirportDistance(latitude, longitude, aid_lat, aid_lon);
            // Strictly less, so of several airports at the same distance the first in the database
            // stays.
            if (d < best) {
                o.airport = id;
                o.name = name;
                best = d;
            }
            // Written for each listed airport in the box, also when it does not improve on the
            // best.
            line("Distance to %s (%s) Airport = %f\n", id, name, d);
            found = true;
        }
        if (found) line("*** Nearest Airport is %s (%s) [%f] ***\n", o.airport.c_str(), o.name.c_str(), best);
    }
    // Only the displays report a failure; o.airport and o.name still hold the previous airport.
    o.id_display = found ? o.airport : "Not Found";
    o.name_display = found ? o.name : "Out Of Range";
    return o;
}

class CollectedAirportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulator(root_, 12100);
        BuildPluginFolderPath();
        SetDefaultSettings();
    }
    // The list, the current airport and the settings are globals that outlive the fixture, so they
    // are put back for the next test.
    void TearDown() override {
        ClearAirportFilterList();
        ClearCurrentAirport();
        SetDefaultSettings();
    }
    // The database files and the set files, then the plug-in's view of them as at start.
    void Start(const std::string &airports, const std::string &navaids, const std::vector<std::string> &sets) {
        // Start runs many times on one root; set files of the previous database would otherwise
        // stay in the filter list.
        for (const auto &entry : fs::directory_iterator(root_.pluginFolder())) fs::remove(entry.path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // ResetSimulator runs.
        std::ofstream(root_.path() + "airports.csv") << airports;
        std::ofstream(root_.path() + "navaids.csv") << navaids;
        for (const std::string &name : sets) std::ofstream(root_.pluginFolder() / name) << "set";
        ResetSimulator(root_, 12100);
        XPLMDebugString("");  // the simulator's log starts afresh now, not at the first search
        BindUserPosition();
        BuildAirportFilterList(plugin_folder_path);
    }
    // The plug-in's search, with what it sent to the debugger output.
    Outcome Search() {
        // The length of the log before the search marks where the new text begins. The log may
        // only grow in between: were it shorter afterwards, substr would throw.
        const std::string before = SimulatorLog();
        FindNearestAirport();
        return {current_airport, current_airport_name, airport_id_display, airport_name_display,
                SimulatorLog().substr(before.size())};
    }
    std::string SimulatorLog() const {
        std::ifstream in(root_.path() + "Log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The debugger text is left empty; SpecifiedWalk fills in its own.
    static Outcome Current() {
        return {current_airport, current_airport_name, airport_id_display, airport_name_display, ""};
    }

    SimulatorRoot root_;
};

TEST_F(CollectedAirportsTest, SearchesGiveWhatTheWalkOverTheWholeDatabaseGives) {
    // The fixed seed repeats the same databases on each run with a given standard library.
    std::mt19937 random(15);
    // Few identifiers, so that airports share them and the non-airports take them too.
    const std::vector<std::string> identifiers = {"KSFO", "KOAK", "EGL", "LFPG", "ABC", "KS", "KSFOX", "K1"};
    // Coordinates on a grid of exact single-precision values: equal distances and airports on
    // the box's edges are common.
    std::uniform_int_distribution<int> grid(-8, 8), count(0, 25), pick(0, static_cast<int>(identifiers.size()) - 1);
    std::bernoulli_distribution half(0.5);
    const float ranges[] = {0.5f, 1.0f, 1.25f};
    // Grid steps of -8 to 8 spread points up to 2 degrees from the centre, latitudes 35.5 to 39.5.
    // The ranges are whole multiples of the step, which is what puts airports exactly on the
    // edges.
    constexpr double kStep = 0.25;
    const double centre_lat = 37.5, centre_lon = -122.5;
    auto point = [&](double centre) { return centre + kStep * grid(random); };

    int searches = 0, found = 0;
    for (int database = 0; database < 300; ++database) {
        std::ostringstream airports, navaids;
        airports << std::setprecision(12) << "identifier,name,latitude,longitude,elevation\n";
        navaids << std::setprecision(12);
        for (int i = count(random); i > 0; --i)
            airports << identifiers[static_cast<size_t>(pick(random))] << ",Field " << database << "-" << i << ","
                     << point(centre_lat) << "," << point(centre_lon) << ",0\n";
        for (int i = count(random); i > 0; --i)
            navaids << (half(random) ? "VOR," : "FIX,") << identifiers[static_cast<size_t>(pick(random))]
                    << ",Aid " << i << "," << point(centre_lat) << "," << point(centre_lon) << ",0,11000\n";
        // Neither name may enter the list: one has a further ending, the other only two characters
        // before it.
        std::vector<std::string> sets = {"KSFO.vls.bak", "AB.vls"};
        if (database % 10 != 0) {  // every tenth database with an empty filter list
            // KS, K1 and KSFOX can get a file here too, but have the wrong length for the list.
            for (const std::string &id : identifiers)
                if (half(random)) sets.push_back(id + ".vls");
        }
        Start(airports.str(), navaids.str(), sets);

        // Ten searches share one database without a new Start, so the later ones run on airports
        // collected earlier and inherit the current airport of the search before.
        for (int position = 0; position < 10; ++position, ++searches) {
            SCOPED_TRACE("database " + std::to_string(database) + ", position " + std::to_string(position));
            settings.FindAirportRange = ranges[position % 3];
            settings.DebugViewLevel = position % 4 == 0 ? 1 : 2;
            xpsim::world::setUserPosition(point(centre_lat), point(centre_lon), 0.0, 0.0);
            // An airport that is in no database, so that a failed first search shows whether the
            // current airport was kept.
            if (position == 0) std::snprintf(current_airport, sizeof current_airport, "PREV");
            const Outcome expected = SpecifiedWalk(Current());
            const Outcome searched = Search();
            ASSERT_EQ(searched, expected) << "airports:\n" << airports.str() << "navaids:\n" << navaids.str();
            found += searched.id_display != "Not Found";
        }
    }
    // The cases cover both outcomes well.
    EXPECT_GT(found, searches / 5);
    // With 300 * 10 = 3000 searches, between 601 and 2399 must find an airport. Multiplying before
    // dividing matters, as 4 / 5 alone is 0 in integers.
    EXPECT_LT(found, searches * 4 / 5);
}

TEST_F(CollectedAirportsTest, NewSceneryIsCollectedWhenTheSimulatorReportsIt) {
    // KNEW has a set from the start but is not yet in the database, so the filter list needs no
    // rebuilding later.
    Start("KOLD,Old Field,37.5,-122.5,0\n", "", {"KOLD.vls", "KNEW.vls"});
    xpsim::world::setUserPosition(37.5, -122.5, 0.0, 0.0);
    FindNearestAirport();
    ASSERT_STREQ(current_airport, "KOLD");

    std::ofstream(root_.path() + "airports.csv") << "KNEW,New Field,37.5,-122.5,0\nKOLD,Old Field,38.5,-122.5,0\n";
    // Replaces the simulator's database without telling the plug-in.
    xpsim::navigation::load(root_.path() + "airports.csv", "");
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        XPluginReceiveMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_AIRPORT_LOADED, nullptr);
    }
    FindNearestAirport();
    // The display is checked because current_airport would still read KOLD after a search that
    // found nothing.
    EXPECT_STREQ(airport_id_display, "KOLD") << "other messages leave the airports collected before";
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        XPluginReceiveMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_SCENERY_LOADED, nullptr);
    }
    FindNearestAirport();
    EXPECT_STREQ(current_airport, "KNEW");
    EXPECT_STREQ(current_airport_name, "New Field");
}

}  // namespace
