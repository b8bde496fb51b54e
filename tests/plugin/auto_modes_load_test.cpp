// Automatic loading: the set of the nearest airport that has one plays as the user flies.
#include "auto_modes_fixture.h"

namespace {

using namespace auto_modes_test;

class AutoLoadTest : public AutoModesTest {
protected:
    void SetUp() override {
        AutoModesTest::SetUp();
        // Hayward has no set: near it the nearest airport with a set is still one of the others.
        WriteAirports({kSfo, kOak, kHayward});
        WriteTrack("sfo-circuit.vld", kSfo.latitude, kSfo.longitude);
        WriteTrack("oak-arrival.vld", kOak.latitude, kOak.longitude);
        WriteSet("KSFO.vls", {{1, "sfo-circuit.vld"}});
        WriteSet("KOAK.vls", {{2, "oak-arrival.vld"}});
        root_.writeSettings(
            "[CONFIG]\nAutoLoadSet = 1\nFindAirportUpdateSeconds = 1\n[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 3\n");
    }
    static void UserAt(xpsim::Simulator &sim, const AirportAt &airport) {
        sim.setUserPosition(airport.latitude, airport.longitude, 5.0, 280.0);
    }
    int Loads(const std::string &id) const { return CountInLog("Auto Load Set For " + id + "\n"); }
};

TEST_F(AutoLoadTest, SwitchesSetsAsTheUserMovesBetweenAirports) {
    xpsim::Simulator sim(config_, false);
    UserAt(sim, kSfo);
    sim.runSeconds(1.2);
    ASSERT_EQ(Loads("KSFO"), 1) << log();
    EXPECT_EQ(CountInLog("Auto Load Set :: Set Loaded :- " + folder() + "KSFO.vls\n"), 1);
    EXPECT_EQ(Shown(sim, Window::ControlPanel), true);
    EXPECT_EQ(Shown(sim, Window::AirportData), false);
    EXPECT_EQ(AirportValue(sim, "Last Loaded Set"), "KSFO.vls");
    EXPECT_EQ(AirportValue(sim, "Nearest Valid Airport ID"), "KSFO");
    EXPECT_EQ(AirportValue(sim, "Nearest Valid Airport Name"), "San Francisco Intl");
    // The clock, stopped until now, takes it up at its next call.
    sim.runSeconds(1.0);
    EXPECT_TRUE(Moving(sim, 1));

    // Out of range of every airport: the set plays on, the window says so.
    sim.setUserPosition(39.5, -120.0, 3000.0, 45.0);
    sim.runSeconds(2.0);
    EXPECT_EQ(AirportValue(sim, "Nearest Valid Airport ID"), "Not Found");
    EXPECT_EQ(AirportValue(sim, "Nearest Valid Airport Name"), "Out Of Range");
    EXPECT_EQ(AirportValue(sim, "Last Loaded Set"), "KSFO.vls");
    EXPECT_TRUE(Moving(sim, 1));

    // Back at San Francisco, whose set is still loaded: not read again.
    UserAt(sim, kSfo);
    sim.runSeconds(2.0);
    EXPECT_EQ(Loads("KSFO"), 1);
    EXPECT_TRUE(Moving(sim, 1));

    // Near Hayward, which has no set, Oakland is the nearest with one.
    UserAt(sim, kHayward);
    sim.runSeconds(2.0);
    EXPECT_EQ(Loads("KOAK"), 1);
    EXPECT_EQ(AirportValue(sim, "Last Loaded Set"), "KOAK.vls");
    EXPECT_EQ(AirportValue(sim, "Nearest Valid Airport ID"), "KOAK");
    EXPECT_TRUE(Moving(sim, 2));
    EXPECT_FALSE(Moving(sim, 1));

    UserAt(sim, kSfo);
    sim.runSeconds(2.0);
    EXPECT_EQ(Loads("KSFO"), 2);
    EXPECT_TRUE(Moving(sim, 1));
    EXPECT_FALSE(Moving(sim, 2));
}

// Switching auto load off and on forgets the airport, but the set of the airport the user is
// at is the one still loaded: it is not read again.
TEST_F(AutoLoadTest, SwitchingItOnAgainKeepsTheLoadedSet) {
    xpsim::Simulator sim(config_, false);
    UserAt(sim, kSfo);
    sim.runSeconds(1.2);
    ASSERT_EQ(Loads("KSFO"), 1);
    int x = 0, y = 0;
    const auto widgets = sim.widgetList();
    for (size_t i = 0; i + 1 < widgets.size(); ++i)
        if (widgets[i].descriptor == "Enable Auto Load Set") {
            x = (widgets[i + 1].left + widgets[i + 1].right) / 2;
            y = (widgets[i + 1].top + widgets[i + 1].bottom) / 2;
        }
    ASSERT_NE(x, 0);

    // Off: Oakland's set is not loaded.
    sim.click(x, y);
    UserAt(sim, kOak);
    sim.runSeconds(2.0);
    EXPECT_EQ(Loads("KOAK"), 0);

    UserAt(sim, kSfo);
    sim.click(x, y);
    sim.runSeconds(2.0);
    EXPECT_EQ(Loads("KSFO"), 1) << log();
    EXPECT_EQ(AirportValue(sim, "Nearest Valid Airport ID"), "KSFO");
    EXPECT_TRUE(Moving(sim, 1));
}

// The load is a notice, the path it was read from a detail.
TEST_F(AutoLoadTest, ThePathOfTheSetReadIsLoggedOnlyAtLevelThree) {
    root_.writeSettings(
        "[CONFIG]\nAutoLoadSet = 1\nFindAirportUpdateSeconds = 1\n[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 2\n");
    xpsim::Simulator sim(config_, false);
    UserAt(sim, kSfo);
    sim.runSeconds(1.2);
    EXPECT_EQ(Loads("KSFO"), 1) << log();
    EXPECT_EQ(CountInLog("Auto Load Set :: Set Loaded"), 0);
}

// A set file removed after the list was built: nothing is loaded, the set playing goes on, and
// that airport is tried again only once another airport has been the current one.
TEST_F(AutoLoadTest, AnAirportSetThatHasGoneIsNotTriedAgainUntilAnotherAirport) {
    xpsim::Simulator sim(config_, false);
    UserAt(sim, kSfo);
    sim.runSeconds(1.2);
    ASSERT_EQ(Loads("KSFO"), 1);
    const fs::path oakland_set = root_.pluginFolder() / "KOAK.vls";
    const fs::path kept = root_.pluginFolder() / "KOAK.kept";
    fs::rename(oakland_set, kept);

    UserAt(sim, kOak);
    sim.runSeconds(2.0);
    EXPECT_EQ(Loads("KOAK"), 0);
    EXPECT_EQ(CountInLog("Unable"), 0) << log();
    EXPECT_EQ(AirportValue(sim, "Nearest Valid Airport ID"), "KOAK");
    EXPECT_EQ(AirportValue(sim, "Last Loaded Set"), "KSFO.vls");
    EXPECT_TRUE(Moving(sim, 1));

    // Back in place, but Oakland is still the current airport.
    fs::rename(kept, oakland_set);
    sim.runSeconds(2.0);
    EXPECT_EQ(Loads("KOAK"), 0);

    UserAt(sim, kSfo);
    sim.runSeconds(2.0);
    UserAt(sim, kOak);
    sim.runSeconds(2.0);
    EXPECT_EQ(Loads("KSFO"), 1);
    EXPECT_EQ(Loads("KOAK"), 1);
    EXPECT_TRUE(Moving(sim, 2));
}

// A new airport brings a closed control panel back, unless every window is to stay hidden.
TEST_F(AutoLoadTest, AnAirportChangeShowsTheClosedControlPanelUnlessHidden) {
    struct Case {
        int hide;
        bool shown;
    } const cases[] = {{0, true}, {1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hide);
        root_.writeSettings("[CONFIG]\nAutoLoadSet = 1\nFindAirportUpdateSeconds = 1\nHideControlPanel = " +
                            std::to_string(c.hide) + "\n");
        xpsim::Simulator sim(config_, false);
        UserAt(sim, kSfo);
        sim.runSeconds(1.2);
        ASSERT_EQ(Shown(sim, Window::ControlPanel), c.shown);
        sim.click(20, 592);  // the control panel's close box
        ASSERT_EQ(Shown(sim, Window::ControlPanel), false);

        UserAt(sim, kOak);
        sim.runSeconds(2.0);
        EXPECT_EQ(Shown(sim, Window::ControlPanel), c.shown);
        EXPECT_TRUE(Moving(sim, 2));
    }
}

// The aircraft are taken again at every search, also when nothing changes.
TEST_F(AutoLoadTest, RetakesTheAircraftAtEverySearch) {
    xpsim::Simulator sim(config_, false);
    UserAt(sim, kSfo);
    sim.runSeconds(1.2);
    const std::string override_path = "sim/operation/override/override_planepath";
    ASSERT_EQ(sim.dataref(override_path, 5), 1);
    sim.setDataref(override_path, 0, 5);
    sim.runSeconds(1.1);
    EXPECT_EQ(sim.dataref(override_path, 5), 1);
}

}  // namespace
