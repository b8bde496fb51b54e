// The airport database of the root's airports.csv, through the navigation functions.
#include <XPLMNavigation.h>

#include <string>
#include <vector>

#include "host/navigation.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

class NavigationTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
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
        char id[32] = "?";
        XPLMGetNavAidInfo(ref, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, id, nullptr,
                          nullptr);
        return id;
    }
    static XPLMNavRef nearest(float lat, float lon, XPLMNavType type = xplm_Nav_Airport) {
        return XPLMFindNavAid(nullptr, nullptr, &lat, &lon, nullptr, type);
    }
};

TEST_F(NavigationTest, TheWalkListsEveryAirportInFileOrderAndEndsAtNotFound) {
    std::vector<std::string> ids;
    for (XPLMNavRef r = XPLMGetFirstNavAid(); r != XPLM_NAV_NOT_FOUND; r = XPLMGetNextNavAid(r))
        ids.push_back(idOf(r));
    EXPECT_EQ(ids, (std::vector<std::string>{"KSFO", "KOAK", "KSQL", "NEAR", "WEST"}));
    EXPECT_EQ(XPLMGetNextNavAid(XPLM_NAV_NOT_FOUND), XPLM_NAV_NOT_FOUND);
    EXPECT_EQ(XPLMGetNextNavAid(99), XPLM_NAV_NOT_FOUND);
    EXPECT_EQ(idOf(XPLMFindFirstNavAidOfType(xplm_Nav_Airport)), "KSFO");
    EXPECT_EQ(idOf(XPLMFindLastNavAidOfType(xplm_Nav_Airport)), "WEST");
    EXPECT_EQ(XPLMFindFirstNavAidOfType(xplm_Nav_VOR), XPLM_NAV_NOT_FOUND);
}

TEST_F(NavigationTest, InfoGivesEveryFieldAndAcceptsNullOutputs) {
    XPLMNavType type = 0;
    float lat = 0, lon = 0, height = 0, heading = -1;
    int frequency = -1;
    char id[32], name[256], reg = 0;
    XPLMGetNavAidInfo(2, &type, &lat, &lon, &height, &frequency, &heading, id, name, &reg);
    EXPECT_EQ(type, xplm_Nav_Airport);
    EXPECT_FLOAT_EQ(lat, 37.511944f);
    EXPECT_FLOAT_EQ(lon, -122.249444f);
    EXPECT_FLOAT_EQ(height, 2.0f);
    EXPECT_EQ(frequency, 0);
    EXPECT_STREQ(id, "KSQL");
    EXPECT_STREQ(name, "San Carlos, the county airport") << "commas in a name stay";
    EXPECT_EQ(reg, 1);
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
        EXPECT_EQ(idOf(nearest(c.lat, c.lon)), c.id);
    }
    EXPECT_EQ(nearest(37.6f, -122.3f, xplm_Nav_NDB), XPLM_NAV_NOT_FOUND);
}

TEST_F(NavigationTest, FindWithoutAPositionAnswersTheLastMatchOfTheFragments) {
    EXPECT_EQ(idOf(XPLMFindNavAid(nullptr, nullptr, nullptr, nullptr, nullptr, xplm_Nav_Airport)),
              "WEST");
    EXPECT_EQ(idOf(XPLMFindNavAid("Oakland", nullptr, nullptr, nullptr, nullptr, xplm_Nav_Airport)),
              "WEST");
    EXPECT_EQ(idOf(XPLMFindNavAid(nullptr, "OA", nullptr, nullptr, nullptr, xplm_Nav_Airport)),
              "KOAK");
    EXPECT_EQ(XPLMFindNavAid("Heathrow", nullptr, nullptr, nullptr, nullptr, xplm_Nav_Airport),
              XPLM_NAV_NOT_FOUND);
    float lat = 37.72f, lon = -122.1f;
    EXPECT_EQ(idOf(XPLMFindNavAid("Oakland", "W", &lat, &lon, nullptr, xplm_Nav_Airport)), "WEST")
        << "the nearest among the matches only";
}

TEST_F(NavigationTest, EqualDistancesGoToTheAirportMetFirst) {
    writeFile("airports.csv", "BBBB,b,0.0,20.0,0\nAAAA,a,0.0,20.5,0\n");
    resetHost();
    EXPECT_EQ(idOf(nearest(0.0f, 20.25f)), "BBBB");
}

TEST_F(NavigationTest, AMissingFileGivesAnEmptyDatabase) {
    std::filesystem::remove(root_ / "airports.csv");
    resetHost();
    EXPECT_TRUE(navigation::airports().empty());
    EXPECT_EQ(XPLMGetFirstNavAid(), XPLM_NAV_NOT_FOUND);
    EXPECT_EQ(nearest(37.6f, -122.3f), XPLM_NAV_NOT_FOUND);
}

}  // namespace
}  // namespace xpsim::testing
