// Aircraft count, models, AI and exclusive access.
#include <XPLMPlanes.h>

#include <string>

#include "host/plugins.h"
#include "host/world.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

using PlanesTest = HostTest;

// Kept outside the tests because the callback is a plain function. The fixture doesn't set it
// back.
int availableCalls = 0;
// Takes the planes from inside the callback, so a release has to free them before it calls. The
// refcon points to the id of the plug-in that waited, which must also be the current one.
void planesAvailable(void *refcon) {
    ++availableCalls;
    EXPECT_EQ(XPLMAcquirePlanes(nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(plugins::current(), *static_cast<XPLMPluginID *>(refcon));
}

TEST_F(PlanesTest, CountsAndModelsFollowTheConfiguration) {
    config().totalAircraft = 7;
    resetHost();
    int total = 0, active = 0;
    XPLMPluginID controller = 0;
    XPLMCountAircraft(&total, &active, &controller);
    EXPECT_EQ(total, 7);
    EXPECT_EQ(active, 7);
    EXPECT_EQ(controller, XPLM_NO_PLUGIN_ID);

    char file[256], path[512];
    // The first and last of the seven aircraft. Index 7 below is one too many and gives an empty
    // path.
    for (int index : {0, 6}) {
        XPLMGetNthAircraftModel(index, file, path);
        EXPECT_EQ(std::string(path), root_.string() + "/Aircraft/Default/Default.acf");
        EXPECT_STREQ(file, "Default.acf");
    }
    XPLMGetNthAircraftModel(7, file, path);
    EXPECT_STREQ(path, "");
}

TEST_F(PlanesTest, OnlyTheHolderSetsModelsAndOthersWaitForTheRelease) {
    const std::string model = root_.string() + "/Aircraft/Jet/jet.acf";
    XPLMPluginID first = 1, second = 2;
    {
        plugins::CallingPlugin calling(first);
        EXPECT_EQ(XPLMAcquirePlanes(nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(XPLMAcquirePlanes(nullptr, nullptr, nullptr), 1) << "the holder may ask again";
        XPLMSetAircraftModel(3, model.c_str());
        // Index 0 is refused even to the holder, while index 3 above is accepted.
        XPLMSetAircraftModel(0, model.c_str());  // the user's aircraft is not the plug-in's
    }
    EXPECT_EQ(world::aircraftModel(3), model);
    EXPECT_NE(world::aircraftModel(0), model);
    {
        plugins::CallingPlugin calling(second);
        // The refusal also puts the callback on the waiting list, where it stays until the holder
        // lets go.
        EXPECT_EQ(XPLMAcquirePlanes(nullptr, planesAvailable, &second), 0);
        XPLMSetAircraftModel(4, model.c_str());
        XPLMReleasePlanes();  // not the holder: nothing happens
    }
    EXPECT_NE(world::aircraftModel(4), model);
    EXPECT_EQ(world::planesHolder(), first);
    // Neither the refused request nor the release by a plug-in that isn't the holder may have run
    // the callback.
    EXPECT_EQ(availableCalls, 0);
    {
        plugins::CallingPlugin calling(first);
        // Runs the callback before it returns. As the callback acquires the planes, they pass
        // straight to the second plug-in.
        XPLMReleasePlanes();
    }
    EXPECT_EQ(availableCalls, 1);
    EXPECT_EQ(world::planesHolder(), second);
    int total, active;
    XPLMPluginID controller;
    XPLMCountAircraft(&total, &active, &controller);
    EXPECT_EQ(controller, second);
}

// A waiting plug-in that is disabled, or asked again, hears of the release at most once.
TEST_F(PlanesTest, TheReleaseReachesEachEnabledWaiterOnce) {
    availableCalls = 0;
    XPLMPluginID holder = 1, waiter = 2, disabled = 3;
    // Added but not enabled in this test, so its callback must be left out. If it ran, the count
    // below would be 2.
    plugins::add(disabled, {});
    {
        plugins::CallingPlugin calling(holder);
        ASSERT_EQ(XPLMAcquirePlanes(nullptr, nullptr, nullptr), 1);
    }
    // The waiter asks twice and is refused twice, but is to be called only once.
    for (XPLMPluginID id : {waiter, waiter, disabled}) {
        plugins::CallingPlugin calling(id);
        EXPECT_EQ(XPLMAcquirePlanes(nullptr, planesAvailable, &waiter), 0);
    }
    // Releases for the id it is given, with no calling plug-in set.
    world::releasePlanesHeldBy(holder);
    EXPECT_EQ(availableCalls, 1);
    EXPECT_EQ(world::planesHolder(), waiter);
}

TEST_F(PlanesTest, AcquiringWithModelsLoadsThemAndAIIsDisabledPerPlane) {
    const std::string jet = root_.string() + "/Aircraft/Jet/jet.acf";
    char empty[] = "";
    // The SDK takes writable strings, so the path is copied. The copy has to live until the call
    // returns.
    std::string copy = jet;
    // The position in the list is the aircraft index, and a null pointer ends it. An empty string
    // leaves that aircraft's model alone, so only aircraft 2 gets the jet.
    char *models[] = {empty, empty, copy.data(), nullptr};
    plugins::CallingPlugin calling(1);
    EXPECT_EQ(XPLMAcquirePlanes(models, nullptr, nullptr), 1);
    EXPECT_EQ(world::aircraftModel(2), jet);
    EXPECT_NE(world::aircraftModel(1), jet);
    XPLMDisableAIForPlane(5);
    EXPECT_TRUE(world::aiDisabled(5));
    EXPECT_FALSE(world::aiDisabled(4));
    // More than the simulator has is cut down to its 20 aircraft.
    XPLMSetActiveAircraftCount(50);
    EXPECT_EQ(world::activeAircraft(), 20);
    world::releasePlanesHeldBy(1);
    EXPECT_EQ(world::planesHolder(), XPLM_NO_PLUGIN_ID);
}

}  // namespace
}  // namespace xpsim::testing
