// The airport filter list: which set files are named after an airport.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "config/log.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "plugin_test_support.h"
#include "sets/airports.h"

namespace {

using namespace test_support;

// Tests how set file names in the plug-in folder become the list of airport identifiers, and how
// identifiers are looked up in it. Each test writes files whose names alone matter, builds the
// list from the folder and inspects the global array or IsFilteredAirport. The list is a snapshot:
// changes on disk count only after another build. A separate test covers the folder path handed to
// the directory listing.
class AirportFilterListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulator(root_, 12100);
        BuildPluginFolderPath();
        SetDefaultSettings();
        // Set after SetDefaultSettings, which would undo them, and before the log is started.
        settings.LogFile = 1;
        settings.DebugLoggingLevel = 1;
        StartLog();
    }
    void TearDown() override {
        ClearAirportFilterList();
        SetDefaultSettings();
    }
    void WriteFiles(const std::vector<std::string> &names) const {
        for (const std::string &name : names) std::ofstream(root_.pluginFolder() / name) << "set";
    }
    // The two pointers form a range, so the strings are copied out; a count of 0 gives an empty
    // vector.
    static std::vector<std::string> List() {
        return {airport_filter_list, airport_filter_list + airport_filter_count};
    }

    SimulatorRoot root_;
};

TEST_F(AirportFilterListTest, TakesThreeOrFourCharactersBeforeExactlyVls) {
    // KSFO.vls and KSFO.VLS are two files only on a case-sensitive file system.
    WriteFiles({"KSFO.vls", "EGL.vls", "LFPG.vls", "AB.vls", "ABCDE.vls", "KSFO.vls.bak", "KSFO.VLS", "KS.FO.vls",
                "KOAK.vld", "evening.vls"});
    BuildAirportFilterList(plugin_folder_path);
    // In the order of the listing, which the stand-in sorts by name.
    EXPECT_EQ(List(), (std::vector<std::string>{"EGL", "KSFO", "LFPG"}));
    const std::string log = root_.log();
    EXPECT_NE(log.find("Nearest Airport Filter List :-\nEGL\nKSFO\nLFPG\n"), std::string::npos) << log;
}

TEST_F(AirportFilterListTest, IdentifiersMatchExactlyWithCase) {
    WriteFiles({"KSFO.vls"});
    BuildAirportFilterList(plugin_folder_path);
    struct Case {
        const char *identifier;
        // KSF and KSFOX rule out a comparison by prefix in either direction.
        int32_t listed;
    } const cases[] = {{"KSFO", 1}, {"ksfo", 0}, {"KSF", 0}, {"KSFOX", 0}, {"", 0}};
    for (const Case &c : cases) EXPECT_EQ(IsFilteredAirport(c.identifier), c.listed) << c.identifier;
}

TEST_F(AirportFilterListTest, RebuildingForgetsSetFilesThatAreGone) {
    WriteFiles({"KSFO.vls"});
    BuildAirportFilterList(plugin_folder_path);
    ASSERT_EQ(IsFilteredAirport("KSFO"), 1);
    std::filesystem::remove(root_.pluginFolder() / "KSFO.vls");
    // A build that only appended would still list KSFO here.
    BuildAirportFilterList(plugin_folder_path);
    EXPECT_EQ(airport_filter_count, 0);
    EXPECT_EQ(IsFilteredAirport("KSFO"), 0);
}

TEST(DirectoryListingPathTest, DropsTrailingSeparators) {
    // The double slash shows that more than one separator is dropped, while a lone "/" has to
    // stay, since stripping it would leave an empty path.
    struct Case {
        const char *folder;
        const char *listed;
    } const cases[] = {
        {"sim/Resources/plugins/Volantra/", "sim/Resources/plugins/Volantra"},
        {"sim/Resources/plugins/Volantra", "sim/Resources/plugins/Volantra"},
        {"sim/Resources/plugins/Volantra//", "sim/Resources/plugins/Volantra"},
        {"/", "/"},
    };
    for (const Case &c : cases) {
        char out[512];
        DirectoryListingPath(c.folder, out, sizeof out);
        EXPECT_STREQ(out, c.listed) << c.folder;
    }
}

}  // namespace
