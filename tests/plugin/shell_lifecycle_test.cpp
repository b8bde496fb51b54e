// Start-up and shut-down: the built module in the stand-in, and the same sequences in-process.
#include <XPLMPlugin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "driver/simulator.h"
#include "host/datarefs.h"
#include "host/display.h"
#include "host/menus.h"
#include "host/plugins.h"
#include "host/world.h"
#include "playback/datarefs.h"
#include "playback/extrapolation.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"

namespace {

using namespace test_support;

// The built module itself, which ModuleTest loads through the simulator; LifecycleTest calls the
// plug-in's code linked into the test program.
const std::filesystem::path kModule = std::filesystem::path(VOLANTRA_TEST_BINARY_DIR) / "plugin/lin.xpl";

// Without a newline find returns npos, and substr then gives the whole text.
std::string FirstLine(const std::string &text) { return text.substr(0, text.find('\n')); }

bool Contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// Each test gets its own simulator root with a copy of the module in the plug-in folder. The
// simulator is created in the test body, so settings and config_ can still be changed before the
// module starts.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(kModule, root_.pluginFolder() / "lin.xpl");
        config_.root = root_.path();
    }
    SimulatorRoot root_;
    xpsim::HostConfig config_;
};

TEST_F(ModuleTest, StartAnswersItsIdentityAndWritesTheLog) {
    root_.writeSettings("[CONFIG]\nFrameRate = 30\n");
    std::filesystem::create_directories(root_.pluginFolder());
    {
        // The block closes the stream, so the old line is on disk before the module starts and has
        // to be replaced, not added to.
        std::ofstream stale(root_.pluginFolder() / "VolantraLog.txt");
        stale << "a line of the previous run\n";
    }
    xpsim::Simulator sim(config_, false);
    ASSERT_EQ(sim.plugins().size(), 1u);
    EXPECT_EQ(sim.plugins()[0].name, "Volantra");
    EXPECT_EQ(sim.plugins()[0].signature, "corvelstrand.projects.volantra");
    EXPECT_EQ(sim.plugins()[0].description, "A plug-in that displays traffic.");
    EXPECT_TRUE(sim.plugins()[0].enabled);

    const std::string log = root_.log();
    // rfind with position 0 can match only at the very start, so a result of 0 means the line
    // begins with this text.
    EXPECT_EQ(FirstLine(log).rfind(std::string("Volantra ") + kProductVersion + " ", 0), 0u) << log;
    EXPECT_FALSE(Contains(log, "previous run"));
    EXPECT_TRUE(Contains(log, "Parsing Volantra.ini file\n"));
    EXPECT_TRUE(Contains(log, "Volantra is using the following configuration settings :-\n"));
    EXPECT_TRUE(Contains(log, "FrameRate = 30.000000\n"));
    // The settings must be echoed after the file is parsed; a value logged earlier could only be a
    // default.
    EXPECT_LT(log.find("Parsing Volantra.ini file"), log.find("FrameRate = 30.000000"));

    // The start-up and settings lines reach the simulator's own log as well.
    std::ifstream simulator_log(root_.path() + "Log.txt");
    const std::string simulator_lines{std::istreambuf_iterator<char>(simulator_log), {}};
    EXPECT_EQ(FirstLine(simulator_lines), FirstLine(log));
    EXPECT_TRUE(Contains(simulator_lines, "FrameRate = 30.000000\n")) << simulator_lines;

    // The simulator keeps features per plug-in, so the question has to be asked under the module's
    // id.
    xpsim::plugins::CallingPlugin as_module(sim.plugins()[0].id);
    EXPECT_EQ(XPLMIsFeatureEnabled("XPLM_USE_NATIVE_PATHS"), 1);
}

// A folder renamed by the user keeps its settings and its log; the fixed name is not needed.
TEST_F(ModuleTest, ARenamedPluginFolderKeepsItsSettingsAndLog) {
    // VOLANTRA_VERSION has to be a string literal, as it is joined to the text before it at
    // compile time.
    const std::filesystem::path renamed = root_.pluginFolder().parent_path() / ("Volantra-" VOLANTRA_VERSION);
    std::filesystem::create_directories(renamed / "64");
    // The module now sits one level deeper, in a 64 folder, while its settings and log belong in
    // the folder above that.
    std::filesystem::rename(root_.pluginFolder() / "lin.xpl", renamed / "64/lin.xpl");
    std::filesystem::remove_all(root_.pluginFolder());
    // The temporary stream is closed at the end of the statement, so the settings are complete
    // when the simulator starts.
    std::ofstream(renamed / "Volantra.ini") << "[CONFIG]\nFrameRate = 30\n";
    {
        // The simulator is destroyed at the end of the block, before the log is read.
        xpsim::Simulator sim(config_, false);
        ASSERT_EQ(sim.plugins().size(), 1u);
    }
    std::ifstream in(renamed / "VolantraLog.txt");
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(FirstLine(log).rfind(std::string("Volantra ") + kProductVersion + " ", 0), 0u) << log;
    EXPECT_TRUE(Contains(log, "FrameRate = 30.000000\n")) << log;
    // The old folder was removed above, so finding it here would mean that something had written
    // to the fixed name.
    EXPECT_FALSE(std::filesystem::exists(root_.pluginFolder()));
}

TEST_F(ModuleTest, MenuHasFiveItemsWithTheTogglesDisabledAndStopRemovesIt) {
    xpsim::Simulator sim(config_, false);
    const auto plugins_menu = xpsim::menus::items({"Plugins"});
    const auto entry = std::find_if(plugins_menu.begin(), plugins_menu.end(),
                                    [](const auto &item) { return item.name == "Volantra"; });
    ASSERT_NE(entry, plugins_menu.end());
    EXPECT_TRUE(entry->hasSubmenu);

    const auto items = xpsim::menus::items({"Plugins", "Volantra"});
    struct Expected {
        const char *name;
        bool enabled;
    } const expected[] = {{"Run", true},
                          {"Multi Track Display Toggle", false},
                          {"Flight Data Display Toggle", false},
                          {"Airport Data Display Toggle", false},
                          {"Quit", true}};
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].name, expected[i].name);
        EXPECT_EQ(items[i].enabled, expected[i].enabled) << expected[i].name;
    }

    sim.stop();
    EXPECT_TRUE(xpsim::menus::items({"Plugins", "Volantra"}).empty());
}

// Index 0 is the user's own aircraft, whose path is never overridden, so Run sets elements 1 to
// 19. Quit must bring them back to 0, or the simulator would not move those aircraft again.
TEST_F(ModuleTest, RunTakesTheAircraftAndQuitHandsThemBack) {
    xpsim::Simulator sim(config_, false);
    const std::string override_path = "sim/operation/override/override_planepath";
    ASSERT_TRUE(sim.pickMenu({"Plugins", "Volantra", "Run"}));
    sim.runFrames(2);
    EXPECT_EQ(sim.dataref(override_path, 0), 0);
    for (int n = 1; n < 20; ++n) EXPECT_EQ(sim.dataref(override_path, n), 1) << n;
    EXPECT_TRUE(xpsim::world::aiDisabled(19));
    ASSERT_TRUE(sim.pickMenu({"Plugins", "Volantra", "Quit"}));
    for (int n = 0; n < 20; ++n) EXPECT_EQ(sim.dataref(override_path, n), 0) << n;
}

// The total of 12 includes the user's aircraft, which leaves 11. The line is absent at 0.9 seconds
// and present after 4.9, and equal results from find and rfind mean it was written once, so the
// callback does not repeat.
TEST_F(ModuleTest, AircraftCountIsLoggedOnceAfterOneSecond) {
    root_.writeSettings("[DEBUG]\nLogFile = 1\n");
    config_.totalAircraft = 12;
    xpsim::Simulator sim(config_, false);
    sim.runSeconds(0.9);
    EXPECT_FALSE(Contains(root_.log(), "XPlane Aircraft Number Setting"));
    sim.runSeconds(4.0);
    const std::string log = root_.log();
    const std::string line = "XPlane Aircraft Number Setting = 12\nThis means that 11 Volantra Aircraft can be used\n";
    ASSERT_TRUE(Contains(log, line)) << log;
    EXPECT_EQ(log.find(line), log.rfind(line));
}

// Runs the plug-in in the test's own process, where its globals outlive a test. The track table is
// therefore cleared afterwards, and tests reset by hand any other global whose old value could
// mislead them.
class LifecycleTest : public ::testing::Test {
protected:
    void TearDown() override { ClearTrackTable(); }
    SimulatorRoot root_;
};

TEST_F(LifecycleTest, PluginFolderIsBuiltWithTheHostSeparator) {
    ResetSimulator(root_, 1200);
    StartPlugin();
    EXPECT_STREQ(plugin_folder_path, (root_.path() + "Resources/plugins/Volantra/").c_str());
    StopPlugin();

    char path[kPluginFolderPathSize];
    // The root already ends in a separator, and the one passed in is used between and after the
    // folders that are added.
    ComposePluginFolderPath(path, sizeof path, "C:\\X-Plane 12\\", "\\");
    EXPECT_STREQ(path, "C:\\X-Plane 12\\Resources\\plugins\\Volantra\\");
}

TEST_F(LifecycleTest, SimulatorVersionDecidesSlotsPagesAndBoundBlocks) {
    // 849 and 850 lie on either side of the change: 10 slots and 2 pages below it, 20 slots and 4
    // pages from it on.
    struct Case {
        int version, slots, pages;
    } const cases[] = {{849, 10, 2}, {850, 20, 4}, {12100, 20, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        // The references are globals; without this, blocks bound by an earlier start would pass
        // for bound ones in the case with 10 slots.
        for (auto &block : dataref_blocks) block.fill(nullptr);
        ResetSimulator(root_, c.version);
        StartPlugin();
        EXPECT_EQ(simulator_version, c.version);
        EXPECT_EQ(slot_count, c.slots);
        EXPECT_EQ(multi_track_pages, c.pages);
        for (int block = 1; block < kMaxAircraft; ++block) {
            // The slots include block 0, so 10 slots mean that blocks 1 to 9 are bound in full and
            // the rest stay null.
            for (XPLMDataRef ref : dataref_blocks[block]) EXPECT_EQ(ref != nullptr, block < c.slots) << block;
        }
        // Block 0 is the user's own aircraft, heading before roll.
        EXPECT_EQ(dataref_blocks[0][kRefHeading], XPLMFindDataRef("sim/flightmodel/position/psi"));
        EXPECT_EQ(dataref_blocks[0][kRefRoll], XPLMFindDataRef("sim/flightmodel/position/phi"));
        EXPECT_EQ(dataref_blocks[7][kRefHeading], XPLMFindDataRef("sim/multiplayer/position/plane7_psi"));
        EXPECT_EQ(dataref_blocks[7][kRefTaxiLight], XPLMFindDataRef("sim/multiplayer/position/plane7_taxi_light_on"));
        StopPlugin();
    }
}

// With both switched on, AutoStart is turned off in the settings, but only after they have been
// logged. The log therefore shows what the user wrote, and settings.AutoStart what is in force.
TEST_F(LifecycleTest, AutoLoadWinsOverAutoStartAfterTheEcho) {
    ResetSimulator(root_, 1200);
    root_.writeSettings("[CONFIG]\nAutoStart = 1\nAutoLoadSet = 1\n");
    StartPlugin();
    EXPECT_EQ(auto_load_active, 1);
    EXPECT_EQ(settings.AutoStart, 0);
    EXPECT_TRUE(Contains(root_.log(), "AutoStart = 1\n"));
    StopPlugin();
}

TEST_F(LifecycleTest, ExtrapolationTimeIsBoundOnlyWhenSwitchedOn) {
    for (int on : {0, 1}) {
        ResetSimulator(root_, 1200);
        // A reference bound by an earlier start would otherwise look as if this one had bound it.
        zulu_time = nullptr;
        root_.writeSettings("[CONFIG]\nExtrapolation = " + std::to_string(on) + "\n");
        StartPlugin();
        EXPECT_EQ(zulu_time != nullptr, on == 1);
        StopPlugin();
    }
}

// The legacy renderer's airplanes phase and the modern one's per-frame hook and window phase.
TEST_F(LifecycleTest, StopLeavesNoCallbackBehind) {
    for (int version : {1200, 12100}) {
        SCOPED_TRACE(version);
        ResetSimulator(root_, version);
        root_.writeSettings(
            "[CONFIG]\nExtrapolation = 1\nFrameRate = -1\n[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 3\n");
        StartPlugin();
        ClearTrackTable();
        EXPECT_FALSE(xpsim::display::drawCallbacks().empty());
        WriteTrackFile(root_.pluginFolder() / "flight.vld", 2, NumberedRecords(100));
        {
            // Loading a track asks for the aircraft, which the simulator grants to the calling
            // plug-in; the block ends that role before time runs on.
            xpsim::plugins::CallingPlugin calling(kPluginId);
            ASSERT_EQ(LoadTrackIntoSlot("flight.vld", 1), 1);
        }
        selected_slot = 1;
        playing = 1;
        // Less than the second after which the aircraft count is logged, so that callback is still
        // pending when the plug-in stops. The 3 seconds further down would let it run if it had
        // been left registered.
        RunSeconds(0.5);
        StopPlugin();
        EXPECT_TRUE(xpsim::display::drawCallbacks().empty());
        const std::string log = root_.log();
        // The state is recorded after the stop, so anything that changes during the next 3 seconds
        // comes from a callback left behind.
        const double x = Multiplayer(1, "x");
        const int32_t index = slots[1].record_index;
        RunSeconds(3.0);
        EXPECT_EQ(root_.log(), log);  // no aircraft count, no extrapolated position
        EXPECT_EQ(slots[1].record_index, index);
        EXPECT_EQ(Multiplayer(1, "x"), x);
    }
}

// A run without a track yet has the plane paths but not the aircraft: the disable hands the
// paths back, the enable takes them again.
TEST_F(LifecycleTest, DisableDuringARunHandsThePlanePathsBack) {
    ResetSimulator(root_, 12100);
    StartPlugin();
    ClearTrackTable();
    const std::string override_path = "sim/operation/override/override_planepath";
    ASSERT_TRUE(xpsim::menus::pick({"Plugins", "Volantra", "Run"}));
    ASSERT_EQ(xpsim::datarefs::get(override_path, 5), 1);
    // Stays in force to the end of the test, because the entry points are called directly here and
    // not by the simulator, which would set the calling plug-in itself.
    xpsim::plugins::CallingPlugin calling(kPluginId);
    XPluginDisable();
    EXPECT_EQ(xpsim::datarefs::get(override_path, 5), 0);
    EXPECT_EQ(XPluginEnable(), 1);
    EXPECT_EQ(xpsim::datarefs::get(override_path, 5), 1);
    EXPECT_EQ(xpsim::world::planesHolder(), XPLM_NO_PLUGIN_ID) << "no track asked for the aircraft yet";
    StopPlugin();
}

TEST_F(LifecycleTest, PluginFolderIsTheFolderOfTheModule) {
    // The file name is cut off first and then a last folder named 64: "Volantra-2.65/64/lin.xpl"
    // gives "Volantra-2.65/". The name of the plug-in folder does not matter, as Traffic shows. A
    // module directly in plugins/64 gives the plugins folder itself.
    struct Case {
        const char *module, *separator, *folder;
    } const cases[] = {
        {"/sim/Resources/plugins/Volantra-2.65/64/lin.xpl", "/", "/sim/Resources/plugins/Volantra-2.65/"},
        {"/sim/Resources/plugins/Volantra/lin.xpl", "/", "/sim/Resources/plugins/Volantra/"},
        {"C:\\X-Plane 12\\Resources\\plugins\\Traffic\\64\\win.xpl", "\\",
         "C:\\X-Plane 12\\Resources\\plugins\\Traffic\\"},
        {"/sim/Resources/plugins/64/lin.xpl", "/", "/sim/Resources/plugins/"},
        {"Macintosh HD:X-Plane 12:Resources:plugins:Volantra:64:mac.xpl", ":",
         "Macintosh HD:X-Plane 12:Resources:plugins:Volantra:"},
    };
    for (const Case &c : cases) {
        char folder[kPluginFolderPathSize] = "unchanged";
        ASSERT_TRUE(PluginFolderOfModule(c.module, c.separator, folder, sizeof folder)) << c.module;
        EXPECT_STREQ(folder, c.folder);
    }
    // No module path: empty, cut short by the simulator's buffer, or without a folder.
    for (const char *module : {"", "/sim/Resources/plugins/Volantra/64/lin.x", "lin.xpl", "/lin.xpl"}) {
        char folder[kPluginFolderPathSize] = "unchanged";
        EXPECT_FALSE(PluginFolderOfModule(module, "/", folder, sizeof folder)) << module;
        EXPECT_STREQ(folder, "unchanged");
    }
    // Far too small for the folder, which must be refused and not cut to fit.
    char small[8];
    EXPECT_FALSE(PluginFolderOfModule("/sim/Resources/plugins/Volantra/64/lin.xpl", "/", small, sizeof small));
}

// The names the simulator does not know are logged once each; the aircraft they belong to is
// left alone, the others play, and extrapolation without its time waits.
TEST_F(LifecycleTest, MissingDatarefsAreLoggedOnceAndTheirFeaturesSkipThem) {
    ResetSimulator(root_, 12100);
    // Removed after the reset and before the start, because the plug-in looks up its references
    // while starting.
    xpsim::datarefs::remove("sim/multiplayer/position/plane3_psi");
    xpsim::datarefs::remove("sim/time/zulu_time_sec");
    root_.writeSettings("[CONFIG]\nExtrapolation = 1\nFrameRate = 10\n[DEBUG]\nLogFile = 1\n");
    StartPlugin();
    ClearTrackTable();
    const std::string log = root_.log();
    for (const char *name : {"sim/multiplayer/position/plane3_psi", "sim/time/zulu_time_sec"}) {
        const std::string line = std::string("Dataref not found: ") + name + "\n";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ(log.find(line), log.rfind(line));
    }
    EXPECT_FALSE(Contains(log, "plane2_")) << log;

    WriteTrackFile(root_.pluginFolder() / "flight.vld", 2, NumberedRecords(100));
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot("flight.vld", 2), 1);
        ASSERT_EQ(LoadTrackIntoSlot("flight.vld", 3), 1);
    }
    // With slot 0 selected, playback is not confined to one of the two loaded slots.
    selected_slot = 0;
    playing = 1;
    RunSeconds(2.0);
    // Slot 3 still moves through its track although its aircraft is not placed.
    EXPECT_GT(slots[3].record_index, 5);
    EXPECT_NE(Multiplayer(2, "x"), 0.0);
    // Only the heading is missing, yet x stays at 0 too: an aircraft lacking one reference is
    // skipped as a whole and not moved in part.
    EXPECT_EQ(Multiplayer(3, "x"), 0.0);
    StopPlugin();
}

}  // namespace
