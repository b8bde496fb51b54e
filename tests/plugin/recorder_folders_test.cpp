// Where recordings go: Volantra's folder found by its module, the default folder without it,
// and a clear refusal when there is no folder to write into.
#include <XPLMPlugin.h>
#include <gtest/gtest.h>

#include <string>

#include "host/plugins.h"
#include "recorder_scenario.h"

namespace {

using namespace recorder_scenario;

class RecorderFolders : public RecorderScenario {
protected:
    void RecordOneSecond() {
        ASSERT_TRUE(PickRecorder("Start Recording"));
        sim().runSeconds(1.0);
        PickRecorder("Stop Recording");
    }
};

TEST_F(RecorderFolders, RecordingsGoWhereVolantrasModuleIs) {
    StartBoth("", 20, false, "Traffic Replay");
    RecordOneSecond();
    EXPECT_EQ(Recordings(".vld", root_.pluginFolder().parent_path() / "Traffic Replay").size(), 1u);
    EXPECT_TRUE(Recordings(".vld").empty());
}

TEST_F(RecorderFolders, WithoutVolantraLoadedRecordingsGoIntoItsDefaultFolder) {
    StartBoth("", 20, false, "");
    ASSERT_EQ(sim().plugins().size(), 1u);
    RecordOneSecond();
    EXPECT_EQ(Recordings(".vld").size(), 1u);
}

// Its folders are only found with native paths on a Mac, where the simulator's own are HFS.
TEST_F(RecorderFolders, TheRecorderAsksForNativePaths) {
    StartBoth("", 20, false, "");
    xpsim::plugins::CallingPlugin as_recorder(sim().plugins()[0].id);
    EXPECT_EQ(XPLMIsFeatureEnabled("XPLM_USE_NATIVE_PATHS"), 1);
}

TEST_F(RecorderFolders, NoFolderToWriteIntoRefusesToStartAndSaysWhere) {
    StartBoth("[DEBUG]\nLogFile = 1\n", 20, false, "");
    fs::remove_all(root_.pluginFolder());
    ASSERT_TRUE(PickRecorder("Start Recording"));
    EXPECT_EQ(RecorderMenu().at(0), "Start Recording");
    const std::string expected = "Cannot record: cannot create " + root_.pluginFolder().string() + "/REC_KSFO_";
    EXPECT_NE(RecorderLog().find(expected), std::string::npos) << RecorderLog();
}

}  // namespace
