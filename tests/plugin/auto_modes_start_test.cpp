// Automatic start: the default set plays one second after start, with only the control panel.
#include "auto_modes_fixture.h"

namespace {

using namespace auto_modes_test;

// It opens a section of its own, so the tests put it behind their last [CONFIG] key; a [CONFIG]
// key placed after it would be read as a [DEBUG] key. Level 3 is needed for the "Auto Start :: Set
// Loaded" line, which level 2 leaves out.
constexpr const char *kLogging = "[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 3\n";

class AutoStartTest : public AutoModesTest {
protected:
    // The base SetUp comes first because it copies the module into the plug-in folder and points
    // config_ at the root. The set puts its tracks in slots 1 and 2, so the tests watch planes 1
    // and 2.
    void SetUp() override {
        AutoModesTest::SetUp();
        WriteTrack("evening-1.vld", 37.61, -122.37);
        WriteTrack("evening-2.vld", 37.62, -122.36);
        WriteSet("evening.vls", {{1, "evening-1.vld"}, {2, "evening-2.vld"}});
    }
};

TEST_F(AutoStartTest, PlaysTheDefaultSetOneSecondAfterStartWithOnlyTheControlPanel) {
    root_.writeSettings(std::string("[CONFIG]\nAutoStart = 1\nDefaultSetFileName = evening.vls\n") + kLogging);
    xpsim::Simulator sim(config_, false);
    sim.runSeconds(0.9);
    // nullopt says that the window is not built yet; false would mean built but hidden.
    EXPECT_EQ(Shown(sim, Window::ControlPanel), std::nullopt);
    EXPECT_EQ(CountInLog("Auto Start Set"), 0);

    sim.runSeconds(0.3);
    EXPECT_EQ(CountInLog("Auto Start :: Set Loaded :- " + folder() + "evening.vls\n"), 1) << log();
    EXPECT_EQ(CountInLog("Auto Start Set evening.vls\n"), 1);
    EXPECT_EQ(Shown(sim, Window::ControlPanel), true);
    EXPECT_EQ(Shown(sim, Window::FlightData), false);
    EXPECT_EQ(Shown(sim, Window::MultiTrack), false);
    EXPECT_EQ(Shown(sim, Window::AirportData), false);
    // All slots selected, both aircraft on the move from the clock's next tick.
    EXPECT_NE(sim.findWidget("All Aircraft"), nullptr);
    sim.runSeconds(1.0);
    EXPECT_TRUE(Moving(sim, 1));
    EXPECT_TRUE(Moving(sim, 2));

    // Once only.
    sim.runSeconds(3.0);
    // The search text is only the common beginning of the notice, so a second start would be
    // counted whatever set it named. Moving lets time pass too, 0.2 s a call.
    EXPECT_EQ(CountInLog("Auto Start Set"), 1);
}

TEST_F(AutoStartTest, HideControlPanelHidesEveryWindowAndStillPlays) {
    root_.writeSettings(std::string("[CONFIG]\nAutoStart = 1\nDefaultSetFileName = evening.vls\n"
                                    "HideControlPanel = 1\n") +
                        kLogging);
    xpsim::Simulator sim(config_, false);
    sim.runSeconds(2.2);
    // The windows must be built and hidden: for one that was not built Shown gives nullopt, which
    // is not equal to false.
    for (const Window w : {Window::ControlPanel, Window::FlightData, Window::MultiTrack, Window::AirportData})
        EXPECT_EQ(Shown(sim, w), false) << static_cast<int>(w);
    EXPECT_TRUE(Moving(sim, 1));
}

TEST_F(AutoStartTest, AMissingDefaultSetIsLoggedAndThePanelStillOpens) {
    root_.writeSettings(std::string("[CONFIG]\nAutoStart = 1\nDefaultSetFileName = morning.vls\n") + kLogging);
    xpsim::Simulator sim(config_, false);
    sim.runSeconds(2.2);
    EXPECT_EQ(CountInLog("Message 1 = Unable to Load Set File"), 1) << log();
    // The two searches match different lines: one has the message number in front of the text, the
    // other the full path behind it.
    EXPECT_EQ(CountInLog("Unable to Load Set File :: " + (root_.pluginFolder() / "morning.vls").string() + "\n"), 1);
    EXPECT_EQ(CountInLog("Auto Start :: Set Loaded"), 0);
    // The notice names the set even though the load failed, so it is no proof of a load; the "Set
    // Loaded" line is.
    EXPECT_EQ(CountInLog("Auto Start Set morning.vls\n"), 1);
    EXPECT_EQ(Shown(sim, Window::ControlPanel), true);
    EXPECT_FALSE(Moving(sim, 1));
}

// A set outside the plug-in folder is refused like any other name that leaves it, even when it
// is a readable set file.
TEST_F(AutoStartTest, ADefaultSetOutsideThePluginFolderIsRefused) {
    // The copy is a valid set, so the refusal has to come from where the file lies and not from
    // what it holds.
    fs::copy_file(root_.pluginFolder() / "evening.vls", fs::path(root_.path()) / "outside.vls");
    for (const std::string &name : {std::string("../../../outside.vls"), root_.path() + "outside.vls"}) {
        SCOPED_TRACE(name);
        // The counts expect 1 in each pass, so the log of the pass before has to go. If there is
        // no log yet, fs::remove just returns false.
        fs::remove(root_.pluginFolder() / "VolantraLog.txt");
        root_.writeSettings("[CONFIG]\nAutoStart = 1\nDefaultSetFileName = " + name + "\n" + kLogging);
        xpsim::Simulator sim(config_, false);
        sim.runSeconds(2.2);
        EXPECT_EQ(CountInLog("File name outside the Volantra folder :: " + name + "\n"), 1) << log();
        EXPECT_EQ(CountInLog("Invalid File Name"), 1);
        EXPECT_EQ(CountInLog("Auto Start :: Set Loaded"), 0);
        EXPECT_EQ(Shown(sim, Window::ControlPanel), true);
        EXPECT_FALSE(Moving(sim, 1));
    }
}

// Starting the set is a notice, the path it was read from a detail.
TEST_F(AutoStartTest, ThePathOfTheSetReadIsLoggedOnlyAtLevelThree) {
    root_.writeSettings("[CONFIG]\nAutoStart = 1\nDefaultSetFileName = evening.vls\n"
                        "[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 2\n");
    xpsim::Simulator sim(config_, false);
    sim.runSeconds(1.2);
    EXPECT_EQ(CountInLog("Auto Start Set evening.vls\n"), 1) << log();
    EXPECT_EQ(CountInLog("Auto Start :: Set Loaded"), 0);
}

// Loading by airport wins: the default set is never started.
TEST_F(AutoStartTest, NeverRunsWithAutoLoad) {
    root_.writeSettings(std::string("[CONFIG]\nAutoStart = 1\nDefaultSetFileName = evening.vls\n"
                                    "AutoLoadSet = 1\n") +
                        kLogging);
    xpsim::Simulator sim(config_, false);
    sim.runSeconds(3.0);
    // The echo line proves that AutoStart was read. Its name has no blank, so the search for "Auto
    // Start", which must find nothing, does not match it.
    EXPECT_EQ(CountInLog("AutoStart = 1\n"), 1);
    EXPECT_EQ(CountInLog("Auto Start"), 0) << log();
    EXPECT_EQ(Shown(sim, Window::ControlPanel), std::nullopt);
    EXPECT_FALSE(Moving(sim, 1));
}

}  // namespace
