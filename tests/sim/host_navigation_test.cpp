// The navigation database of the root's airports.csv and navaids.csv, through the navigation
// functions.
#include <XPLMNavigation.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "host/navigation.h"
#include "host/nearest_index.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

// Starts each test with five airports, whose references are 0 to 4 in file order. The file also
// holds a heading, a remark, a blank line, stray spaces and a name with a comma, so the tests
// cover the reading of the file as well as the lookups.
class NavigationTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Has to follow the base SetUp, which makes the root folder. That call also resets the
        // host before this file exists, so a second reset is needed to load it.
        writeFile("airports.csv",
                  "identifier,name,latitude,longitude,elevation\n"
                  "# Bay area\n"
                  "KSFO, San Francisco Intl ,37.618806,-122.375417,4\n"
                  "\n"
                  "KOAK,Metropolitan Oakland Intl,37.721278,-122.220722,3\n"
                  "KSQL,San Carlos, the county airport,37.511944,-122.249444,2\n"
                  "NEAR,East of Oakland,37.721278,-122.120722,10\n"
                  "WEST,West of Oakland,37.721278,-122.320722,10\n");
        resetHost();
    }

    static std::string idOf(XPLMNavRef ref) {
        // Begins as a valid string, so a call that writes nothing gives "?" and fails the
        // comparison with a readable value.
        char id[32] = "?";
        XPLMGetNavAidInfo(ref, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, id, nullptr,
                          nullptr);
        return id;
    }
    // Searches by position and type alone. Both coordinates must be given as pointers: without
    // them the SDK call answers the last match instead of the nearest.
    static XPLMNavRef nearest(float lat, float lon, XPLMNavType type = xplm_Nav_Airport) {
        return XPLMFindNavAid(nullptr, nullptr, &lat, &lon, nullptr, type);
    }
};

TEST_F(NavigationTest, TheWalkListsEveryAirportInFileOrderAndEndsAtNotFound) {
    std::vector<std::string> ids;
    for (XPLMNavRef r = XPLMGetFirstNavAid(); r != XPLM_NAV_NOT_FOUND; r = XPLMGetNextNavAid(r))
        ids.push_back(idOf(r));
    EXPECT_EQ(ids, (std::vector<std::string>{"KSFO", "KOAK", "KSQL", "NEAR", "WEST"}));
    // Stepping on from the end stays at the end, and a reference past the five airports gives the
    // same answer.
    EXPECT_EQ(XPLMGetNextNavAid(XPLM_NAV_NOT_FOUND), XPLM_NAV_NOT_FOUND);
    EXPECT_EQ(XPLMGetNextNavAid(99), XPLM_NAV_NOT_FOUND);
    EXPECT_EQ(idOf(XPLMFindFirstNavAidOfType(xplm_Nav_Airport)), "KSFO");
    EXPECT_EQ(idOf(XPLMFindLastNavAidOfType(xplm_Nav_Airport)), "WEST");
    // There is no navaids.csv at this point, so no type but airports has a first entry.
    EXPECT_EQ(XPLMFindFirstNavAidOfType(xplm_Nav_VOR), XPLM_NAV_NOT_FOUND);
}

TEST_F(NavigationTest, InfoGivesEveryFieldAndAcceptsNullOutputs) {
    XPLMNavType type = 0;
    float lat = 0, lon = 0, height = 0, heading = -1;
    // Starts at -1 because 0 is the expected answer for an airport, and a field left unwritten
    // would otherwise pass.
    int frequency = -1;
    char id[32], name[256], reg = 0;
    // Reference 2 is the third airport, KSQL. Its name holds an unquoted comma, so its line has
    // one comma more than the others, and the numbers still have to come out right.
    XPLMGetNavAidInfo(2, &type, &lat, &lon, &height, &frequency, &heading, id, name, &reg);
    EXPECT_EQ(type, xplm_Nav_Airport);
    EXPECT_FLOAT_EQ(lat, 37.511944f);
    EXPECT_FLOAT_EQ(lon, -122.249444f);
    EXPECT_FLOAT_EQ(height, 2.0f);
    EXPECT_EQ(frequency, 0);
    EXPECT_STREQ(id, "KSQL");
    EXPECT_STREQ(name, "San Carlos, the county airport") << "commas in a name stay";
    EXPECT_EQ(reg, 1);
    // Asks for the name only. The file has spaces on both sides of this name, and they must be
    // gone.
    XPLMGetNavAidInfo(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, name,
                      nullptr);
    EXPECT_STREQ(name, "San Francisco Intl") << "fields are trimmed";
}

TEST_F(NavigationTest, FindWithAPositionAnswersTheNearestAirport) {
    struct Case {
        const char *what;
        float lat, lon;
        const char *id;
    } cases[] = {
        {"on the field", 37.6188f, -122.3754f, "KSFO"},
        {"just north of San Carlos", 37.53f, -122.25f, "KSQL"},
        {"far away still gives the nearest", 48.0f, -120.0f, "NEAR"},
        {"between Oakland and the airport east of it, nearer Oakland", 37.7213f, -122.19f, "KOAK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // In the last case KOAK is about 0.03 degrees of longitude away and NEAR about 0.07.
        EXPECT_EQ(idOf(nearest(c.lat, c.lon)), c.id);
    }
    // With no aid of the type asked for, the search finds nothing and doesn't fall back on
    // airports.
    EXPECT_EQ(nearest(37.6f, -122.3f, xplm_Nav_NDB), XPLM_NAV_NOT_FOUND);
}

TEST_F(NavigationTest, FindWithoutAPositionAnswersTheLastMatchOfTheFragments) {
    EXPECT_EQ(idOf(XPLMFindNavAid(nullptr, nullptr, nullptr, nullptr, nullptr, xplm_Nav_Airport)),
              "WEST");
    // The name fragment fits KOAK, NEAR and WEST, and the last of them in the database is the
    // answer.
    EXPECT_EQ(idOf(XPLMFindNavAid("Oakland", nullptr, nullptr, nullptr, nullptr, xplm_Nav_Airport)),
              "WEST");
    EXPECT_EQ(idOf(XPLMFindNavAid(nullptr, "OA", nullptr, nullptr, nullptr, xplm_Nav_Airport)),
              "KOAK");
    EXPECT_EQ(XPLMFindNavAid("Heathrow", nullptr, nullptr, nullptr, nullptr, xplm_Nav_Airport),
              XPLM_NAV_NOT_FOUND);
    // This point is right beside NEAR, but only WEST has a W in its identifier, so the fragments
    // must be applied before distances are compared.
    float lat = 37.72f, lon = -122.1f;
    EXPECT_EQ(idOf(XPLMFindNavAid("Oakland", "W", &lat, &lon, nullptr, xplm_Nav_Airport)), "WEST")
        << "the nearest among the matches only";
}

TEST_F(NavigationTest, EqualDistancesGoToTheAirportMetFirst) {
    // Replaces the five airports. The query at 20.25 is 0.25 degrees from both, and the names run
    // against the alphabet, so that only file order can explain the answer.
    writeFile("airports.csv", "BBBB,b,0.0,20.0,0\nAAAA,a,0.0,20.5,0\n");
    resetHost();
    EXPECT_EQ(idOf(nearest(0.0f, 20.25f)), "BBBB");
}

TEST_F(NavigationTest, AMissingFileGivesAnEmptyDatabase) {
    std::filesystem::remove(root_ / "airports.csv");
    // The five airports loaded in SetUp must go as well: a reset reads the root again and keeps
    // nothing from before.
    resetHost();
    EXPECT_TRUE(navigation::database().empty());
    EXPECT_EQ(XPLMGetFirstNavAid(), XPLM_NAV_NOT_FOUND);
    EXPECT_EQ(nearest(37.6f, -122.3f), XPLM_NAV_NOT_FOUND);
}

TEST_F(NavigationTest, OtherAidsFollowTheAirportsGroupedByTypeInFileOrder) {
    writeFile("navaids.csv",
              "type,identifier,name,latitude,longitude,elevation,frequency\n"
              "VOR,SFO,San Francisco, the VOR,37.619,-122.374,4,11580\n"
              "NDB,OA,Oakland beacon,37.7,-122.2,0,362\n"
              "FIX,ARCHI,,37.49,-121.87,0,0\n"
              "VOR,OAK,Oakland,37.726,-122.224,3,11680\n"
              "BOGUS,X,unknown type,1,2,3,4\n");
    resetHost();
    std::vector<std::string> ids;
    for (XPLMNavRef r = XPLMGetFirstNavAid(); r != XPLM_NAV_NOT_FOUND; r = XPLMGetNextNavAid(r))
        ids.push_back(idOf(r));
    // The file mixes the types, but the database puts the NDB before the VORs and the fix last,
    // with SFO before OAK as in the file. The unknown type is dropped, so the references run from
    // 0 to 8.
    EXPECT_EQ(ids, (std::vector<std::string>{"KSFO", "KOAK", "KSQL", "NEAR", "WEST", "OA", "SFO", "OAK", "ARCHI"}));
    XPLMNavType type = 0;
    int frequency = 0;
    char name[256];
    // Reference 6 is SFO: five airports take 0 to 4 and the NDB takes 5.
    XPLMGetNavAidInfo(6, &type, nullptr, nullptr, nullptr, &frequency, nullptr, nullptr, name, nullptr);
    EXPECT_EQ(type, xplm_Nav_VOR);
    EXPECT_EQ(frequency, 11580);
    EXPECT_STREQ(name, "San Francisco, the VOR");
    EXPECT_EQ(idOf(XPLMFindFirstNavAidOfType(xplm_Nav_VOR)), "SFO");
    EXPECT_EQ(idOf(XPLMFindLastNavAidOfType(xplm_Nav_VOR)), "OAK");
    EXPECT_EQ(idOf(XPLMFindLastNavAidOfType(xplm_Nav_Airport)), "WEST");

    EXPECT_EQ(idOf(nearest(37.6188f, -122.3754f)), "KSFO") << "airports only";
    EXPECT_EQ(idOf(nearest(37.6188f, -122.3754f, xplm_Nav_VOR)), "SFO");
    // A mask of several types is one search over all of them: OAK is about 0.013 degrees away and
    // the NDB about 0.02.
    EXPECT_EQ(idOf(nearest(37.72f, -122.21f, xplm_Nav_VOR | xplm_Nav_NDB)), "OAK");
    EXPECT_EQ(idOf(nearest(37.5f, -121.9f, xplm_Nav_VOR | xplm_Nav_Fix)), "ARCHI");
    float lat = 37.62f, lon = -122.37f;
    int oakland = 11680, beacon = 362;
    // SFO is the nearer VOR, but its 11580 isn't the 11680 asked for.
    EXPECT_EQ(idOf(XPLMFindNavAid(nullptr, nullptr, &lat, &lon, &oakland, xplm_Nav_VOR)), "OAK")
        << "a frequency drops the beacons on others";
    // The NDB has the right frequency, yet KSFO is much nearer and isn't ruled out by its own
    // frequency of 0.
    EXPECT_EQ(idOf(XPLMFindNavAid(nullptr, nullptr, &lat, &lon, &beacon, xplm_Nav_Airport | xplm_Nav_NDB)), "KSFO")
        << "but leaves airports alone";
}

// The indexed nearest search against a walk over every aid in database order.
TEST_F(NavigationTest, IndexedNearestIsTheNearestOfAWalkOverEveryAid) {
    // The fixed seed gives the same sequence of draws on each run with a given library, so a
    // failing round can be repeated.
    std::mt19937 random(15);
    // Queries ask for airports or for VOR and FIX together, so the NDB and DME entries are there
    // to be passed over.
    const char *types[] = {"VOR", "NDB", "FIX", "DME"};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Points on a coarse grid, so that many lie at equal distances from a grid point.
        std::uniform_int_distribution<int> grid(-20, 20), pick(0, 3), count(0, 300);
        // Grid values run from -20 to 20, so the steps span 5 degrees each way or the full 90.
        // Counts may be 0, which covers empty files too.
        const double step = round % 2 ? 0.25 : 4.5;  // a small area, and one reaching the poles
        auto coordinate = [&](double limit) { return std::clamp(grid(random) * step, -limit, limit); };
        std::string airports, navaids;
        for (int i = count(random); i > 0; --i)
            airports += "A" + std::to_string(i) + ",n," + std::to_string(coordinate(90)) + "," +
                        std::to_string(coordinate(180)) + ",0\n";
        // Identifiers repeat from N0 to N6, so the fragment "3" fits many aids, among them A3, A13
        // and N3.
        for (int i = count(random); i > 0; --i)
            navaids += std::string(types[pick(random)]) + ",N" + std::to_string(i % 7) + ",n," +
                       std::to_string(coordinate(90)) + "," + std::to_string(coordinate(180)) + ",0,0\n";
        writeFile("airports.csv", airports);
        writeFile("navaids.csv", navaids);
        resetHost();
        // Fetched after the reset, since each round loads a new database.
        const std::vector<navigation::NavAid> &aids = navigation::database();
        for (int query = 0; query < 50; ++query) {
            float lat = static_cast<float>(coordinate(90)), lon = static_cast<float>(coordinate(180));
            // Every fifth query is moved off the grid, to cover points without exact ties.
            if (query % 5 == 0) lat += 0.1f;
            // Types go by threes and fragments by fours, so twelve queries in a row cover each
            // combination.
            const XPLMNavType type = query % 3 == 0 ? xplm_Nav_Airport : (xplm_Nav_VOR | xplm_Nav_Fix);
            const char *idFragment = query % 4 == 0 ? "3" : nullptr;
            XPLMNavRef walked = XPLM_NAV_NOT_FOUND;
            double best = INFINITY;
            for (int ref = 0; ref < static_cast<int>(aids.size()); ++ref) {
                const navigation::NavAid &aid = aids[static_cast<size_t>(ref)];
                if (!(aid.type & type) || (idFragment && aid.id.find(idFragment) == std::string::npos)) continue;
                const double d = navigation::angleBetween(lat, lon, aid.latitude, aid.longitude);
                // Strictly less, so that on equal distances the aid met first is kept. The indexed
                // search must settle ties the same way, by the lowest reference.
                if (d < best) {
                    best = d;
                    walked = ref;
                }
            }
            ASSERT_EQ(XPLMFindNavAid(nullptr, idFragment, &lat, &lon, nullptr, type), walked)
                << lat << "," << lon << " type " << type;
        }
    }
}

}  // namespace
}  // namespace xpsim::testing
