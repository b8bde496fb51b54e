// The recorder's settings file: the plug-in's strict grammar with the recorder's keys, their
// corrections, and the lines the log shows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config/log.h"
#include "host/host.h"
#include "recorder/config/recorder_settings.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a simulator root of its own in the temporary folder, so neither the settings
// file nor the log of one test can be seen by another.
class RecorderSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so it needs a writable string
        // rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "recorder-settings-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::create_directories(folder());
        xpsim::config() = xpsim::HostConfig{};
        xpsim::config().root = root_.string() + "/";
        xpsim::resetHost();
        // The log target is chosen before StartLog, because Log() below reads the recorder's own
        // log file in this folder.
        UseLogTarget(RecorderLogTarget);
        SetDefaultRecorderSettings();
        StartLog();
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path folder() const { return root_ / "Resources/plugins/VolantraRecorder"; }
    // Replaces the whole file, so nothing of an earlier Load remains in it. The stream is a
    // temporary that closes at the end of its statement, which puts the text on disk before the
    // loader opens it.
    bool Load(const std::string &text) {
        std::ofstream(folder() / "VolantraRecorder.ini") << text;
        return LoadRecorderSettings((folder().string() + "/").c_str());
    }
    std::string Log() const {
        std::ifstream in(folder() / "VolantraRecorderLog.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root_;
};

// Each row sets one key and checks four, so a key that spills into another shows up. The rate is
// held to the range 1 to 50 (-4 becomes 1, 75 becomes 50), while a radius of zero or less goes
// back to the default 10 instead of to a limit. Blanks before a path are dropped.
TEST_F(RecorderSettingsTest, ValuesAreStoredOrCorrected) {
    struct Case {
        const char *line;
        int32_t rate;
        float radius;
        const char *model;
        int32_t status;
    } cases[] = {
        {"RecordRate = 25", 25, 10.0f, "", 1},
        {"RecordRate = 0", 1, 10.0f, "", 1},
        {"RecordRate = -4", 1, 10.0f, "", 1},
        {"RecordRate = 75", 50, 10.0f, "", 1},
        {"TrafficRadiusNm = 2.5", 10, 2.5f, "", 1},
        {"TrafficRadiusNm = -3", 10, 10.0f, "", 1},
        {"TrafficRadiusNm = 0", 10, 10.0f, "", 1},
        {"TrafficAircraftPath =   Aircraft/Jets/jet.acf", 10, 10.0f, "Aircraft/Jets/jet.acf", 1},
        {"ShowStatusLine = 0", 10, 10.0f, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // Without this the 50 left by the row with 75 could reach the next row, which expects 10.
        SetDefaultRecorderSettings();
        EXPECT_TRUE(Load(std::string("[CONFIG]\n") + c.line + "\n"));
        EXPECT_EQ(recorder_settings.RecordRate, c.rate);
        EXPECT_EQ(recorder_settings.TrafficRadiusNm, c.radius);
        EXPECT_STREQ(recorder_settings.TrafficAircraftPath, c.model);
        EXPECT_EQ(recorder_settings.ShowStatusLine, c.status);
    }
    // The log gathers the lines of all the loads above, so the correction is searched for anywhere
    // in it.
    EXPECT_NE(Log().find("Maximum setting for RecordRate is 50\nRecordRate has been set to 50\n"), std::string::npos)
        << Log();
}

// Keys are case-sensitive: recordRate is refused although RecordRate was just accepted. What came
// before the bad key stays applied, so a failed load can leave the settings partly changed.
TEST_F(RecorderSettingsTest, AnInvalidKeyStopsTheReadingAndTheLogSaysWhy) {
    EXPECT_FALSE(Load("[CONFIG]\nRecordRate = 20\nrecordRate = 5\nShowStatusLine = 0\n"));
    EXPECT_EQ(recorder_settings.RecordRate, 20);
    EXPECT_EQ(recorder_settings.ShowStatusLine, 1) << "after the invalid key nothing is applied";
    EXPECT_NE(Log().find("Parsing VolantraRecorder.ini file\nrecordRate is an invalid field\nParse Error in Config data\n"),
              std::string::npos)
        << Log();
}

TEST_F(RecorderSettingsTest, DebugSectionFollowsTheRulesOfThePlugIn) {
    EXPECT_TRUE(Load("[DEBUG]\nLogFile = 1\nDebugLoggingLevel = -2\n"));
    EXPECT_EQ(recorder_settings.LogFile, 1);
    EXPECT_EQ(recorder_settings.DebugLoggingLevel, 0);
    // LogFile is still 1 here, so it is the level, corrected from -2 to 0, that keeps this message
    // out.
    LogAtLevel("never", 1);
    EXPECT_EQ(Log().find("never"), std::string::npos) << "level 0 silences the log";
    // RecordRate is a good key under [CONFIG] but not here, as each section has its own keys. The
    // error lines are expected even though the load before left the level at 0.
    EXPECT_FALSE(Load("[DEBUG]\nRecordRate = 5\n"));
    EXPECT_NE(Log().find("RecordRate is an invalid field\nParse Error in Debug data\n"), std::string::npos);
}

TEST_F(RecorderSettingsTest, NoFileKeepsTheDefaults) {
    // Calls the loader directly, since Load() would create the file. The result is false as for a
    // parse error; the log line tells the two apart.
    EXPECT_FALSE(LoadRecorderSettings((folder().string() + "/").c_str()));
    EXPECT_EQ(recorder_settings.RecordRate, 10);
    EXPECT_EQ(recorder_settings.TrafficRadiusNm, 10.0f);
    EXPECT_EQ(recorder_settings.ShowStatusLine, 1);
    EXPECT_NE(Log().find("No VolantraRecorder.ini file found.\n"), std::string::npos);
}

}  // namespace
