// The multiplayer aircraft as another plug-in may hold them, and a plug-in the user disables
// and enables again: the built module on the stand-in beside the plane holder fixture.
#include "host/world.h"
#include "today_scenario.h"

namespace today_scenario {
namespace {

class PlaneAccessScenario : public TodayScenario {
protected:
    std::string ModelOf(int n) const { return xpsim::world::aircraftModel(n); }
    std::string TrackModel() const { return root_.path() + kAircraftPath; }
};

TEST_F(PlaneAccessScenario, HeldByAnotherPlugInTheTracksWaitAndPlayOnceItLetsGo) {
    InstallPlaneHolder();
    Start(12100);
    const XPLMPluginID holder = sim().pluginNamed("Plane Holder");
    ASSERT_EQ(xpsim::world::planesHolder(), holder);
    sim().runSeconds(3.0);  // the set is loaded and plays, but not on the holder's aircraft

    const std::string log = Log();
    const std::string held = "Aircraft held by the plug-in Plane Holder: Volantra waits until it lets go\n";
    EXPECT_TRUE(Contains(log, held)) << log;
    EXPECT_EQ(log.find(held), log.rfind(held)) << "told once, not once a track";
    // Automatic start: the message box goes to the log.
    EXPECT_TRUE(Contains(log, "Aircraft held by Plane Holder")) << log;
    EXPECT_EQ(Plane(1, "x"), 0.0);
    EXPECT_EQ(Plane(2, "x"), 0.0);
    EXPECT_EQ(Override(1), 0);
    EXPECT_FALSE(xpsim::world::aiDisabled(1));
    EXPECT_NE(ModelOf(1), TrackModel());

    ASSERT_TRUE(sim().pickMenu({"Plugins", "Plane Holder", "Release Aircraft"}));
    EXPECT_EQ(xpsim::world::planesHolder(), volantra_);
    EXPECT_TRUE(Contains(Log(), "Aircraft free again: Volantra takes them\n"));
    EXPECT_EQ(ModelOf(1), TrackModel());
    EXPECT_EQ(ModelOf(2), TrackModel());
    EXPECT_EQ(Override(1), 1);
    EXPECT_TRUE(xpsim::world::aiDisabled(1));
    sim().runSeconds(0.5);
    EXPECT_GT(Plane(1, "x"), kMovingStartX) << "playing, with no reload";
    EXPECT_DOUBLE_EQ(Plane(2, "x"), kParked[0]);
}

TEST_F(PlaneAccessScenario, DisableHandsTheAircraftBackAndEnablePlaysOnWhereItStood) {
    Start(11500, xpsim::Renderer::OpenGL);
    sim().runSeconds(3.0);
    ASSERT_EQ(xpsim::world::planesHolder(), volantra_);
    const auto windows = sim().widgetList().size();

    ASSERT_TRUE(sim().disablePlugin(volantra_));
    EXPECT_EQ(xpsim::world::planesHolder(), XPLM_NO_PLUGIN_ID);
    EXPECT_EQ(Override(1), 0);
    EXPECT_EQ(Override(2), 0);
    const double stood = Plane(1, "x");
    sim().runSeconds(2.0);
    EXPECT_EQ(Plane(1, "x"), stood) << "nothing plays while disabled";

    ASSERT_TRUE(sim().enablePlugin(volantra_));
    EXPECT_EQ(xpsim::world::planesHolder(), volantra_);
    EXPECT_EQ(Override(1), 1);
    EXPECT_EQ(ModelOf(1), TrackModel());
    sim().runSeconds(0.5);
    const double now = Plane(1, "x");
    // Two or three ticks on from where it stood: on, not back to the start nor skipped ahead.
    EXPECT_GT(now, stood + kMovingStep);
    EXPECT_LT(now, stood + 4 * kMovingStep);
    EXPECT_EQ(sim().widgetList().size(), windows) << "every window is still there";
    EXPECT_DOUBLE_EQ(Plane(2, "x"), kParked[0]);
}

}  // namespace
}  // namespace today_scenario
