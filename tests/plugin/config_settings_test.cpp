/*
 * Checks how the text of Volantra.ini becomes the global settings, and what is logged on the way.
 * Most tests write a file, run ParseSettingsFile or LoadSettings on it, and compare the return
 * value, the fields of settings and the log text. Settings and log outlive a single parse, so a
 * test that parses several files calls SetDefaultSettings and StartLog again wherever an earlier
 * result could show through. ReadSettingsLine and EchoSettings are also called directly, for input
 * that cannot be read and for the exact wording of the echo.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "config/settings.h"
#include "file_test_support.h"

namespace {

using namespace file_test_support;

class SettingsTest : public PluginFilesTest {
protected:
    // settings is a global, so values left by an earlier test in the same process would otherwise
    // be taken for defaults.
    void SetUp() override {
        PluginFilesTest::SetUp();
        SetDefaultSettings();
        StartLog();
    }
    // The log lines between the parsing line and the outcome line.
    std::string parse(const std::string &text) {
        // The parser is called directly because LoadSettings adds the parsing line and the outcome
        // line. The text returned is everything logged since the last StartLog, so a second parse
        // without a new StartLog would return the first one's lines as well.
        root_.writeSettings(text);
        code_ = ParseSettingsFile(plugin_folder_path);
        return log();
    }
    // Result of the latest parse: -1 when the file was read without an error, 1 for a bad section
    // name, 2 for a bad [CONFIG] key, 3 for a bad [DEBUG] key. A missing file gives 0, which is
    // also the value before the first parse.
    int code_ = 0;
};

// One file text and what must follow from it. holds captures nothing and reads the global
// settings, so it has to be called before the next case resets them.
struct ParseCase {
    const char *name;
    const char *file;
    int code;
    const char *logged;  // everything the parse wrote, in order
    std::function<bool()> holds;
};

// Lines ahead of the first error stay applied and those behind it are not: in "wrong case"
// AutoStart becomes 1, frameRate stops the parse with code 2, and HideControlPanel stays 0.
TEST_F(SettingsTest, ParserAppliesLinesUpToTheFirstInvalidSectionOrKey) {
    // The names in the messages show how a line is cut. The key is what stands before "=" less one
    // character, so "FrameRate=30" yields "FrameRat" and two blanks leave one at the end. A "]"
    // anywhere makes a section line whose name starts at the second character, hence
    // "efaultSetFileName = a". An absent value and an unusable one can differ:
    // FindAirportUpdateSeconds is 1 when absent but 60 when given as 0 or nan.
    const ParseCase cases[] = {
        {"empty file", "", -1, "", [] { return settings.FrameRate == 25.0f && settings.DebugLoggingLevel == 2; }},
        {"comments and blanks", "; comment\n\n   \nfree text\n", -1, "", [] { return settings.AutoStart == 0; }},
        {"frame rate 0", "[CONFIG]\nFrameRate = 0\n", -1, "", [] { return settings.FrameRate == 25.0f; }},
        {"negative frame rate", "[CONFIG]\nFrameRate = -2\n", -1, "", [] { return settings.FrameRate == -2.0f; }},
        {"infinite frame rate", "[CONFIG]\nFrameRate = 1e999\n", -1, "", [] { return settings.FrameRate == 25.0f; }},
        {"NaN frame rate", "[CONFIG]\nFrameRate = nan\n", -1, "", [] { return settings.FrameRate == 25.0f; }},
        {"range above 5", "[CONFIG]\nFindAirportRange = 7.5\n", -1,
         "Maximum setting for FindAirportRange is 5\nFindAirportRange has been set to 5\n",
         [] { return settings.FindAirportRange == 5.0f; }},
        {"range 0", "[CONFIG]\nFindAirportRange = 0\n", -1, "", [] { return settings.FindAirportRange == 1.0f; }},
        {"update seconds 0", "[CONFIG]\nFindAirportUpdateSeconds = 0\n", -1, "",
         [] { return settings.FindAirportUpdateSeconds == 60.0f; }},
        {"update seconds NaN", "[CONFIG]\nFindAirportUpdateSeconds = nan\n", -1, "",
         [] { return settings.FindAirportUpdateSeconds == 60.0f; }},
        {"replay at recorded speed", "[CONFIG]\nReplayAtRecordedSpeed = 1\n", -1, "",
         [] { return settings.ReplayAtRecordedSpeed == 1; }},
        {"replay at recorded speed absent", "[CONFIG]\nFrameRate = 10\n", -1, "",
         [] { return settings.ReplayAtRecordedSpeed == 0; }},
        {"day settings", "[CONFIG]\nAutoLoadDay = 1\nDayLabelCallsign = 1\n", -1, "",
         [] { return settings.AutoLoadDay == 1 && settings.DayLabelCallsign == 1; }},
        {"day settings absent", "[CONFIG]\nFrameRate = 10\n", -1, "",
         [] { return settings.AutoLoadDay == 0 && settings.DayLabelCallsign == 0; }},
        {"update seconds absent", "[CONFIG]\nAutoStart = 1\n", -1, "",
         [] { return settings.FindAirportUpdateSeconds == 1.0f && settings.AutoStart == 1; }},
        {"negative levels", "[DEBUG]\nDebugLoggingLevel = -1\nDebugViewLevel = -3\nLogFile = 1\n", -1, "",
         [] { return settings.DebugLoggingLevel == 0 && settings.DebugViewLevel == 0 && settings.LogFile == 1; }},
        {"set name blanks skipped", "[CONFIG]\nDefaultSetFileName =    evening.vls\n", -1, "",
         [] { return std::strcmp(settings.DefaultSetFileName, "evening.vls") == 0; }},
        {"semicolon skips the line", "[CONFIG]\nDefaultSetFileName = a;b\nAutoStart = 1\n", -1, "",
         [] { return settings.DefaultSetFileName[0] == '\0' && settings.AutoStart == 1; }},
        {"bracket makes a section", "[CONFIG]\nDefaultSetFileName = a]b\nAutoStart = 1\n", 1,
         "efaultSetFileName = a is an invalid section name\n", [] { return settings.AutoStart == 0; }},
        {"sections in any order and repeated",
         "[DEBUG]\nLogFile = 1\n[CONFIG]\nAutoStart = 1\n[CONFIG]\nHideControlPanel = 1\n[DEBUG]\nDebugView = 1\n", -1, "",
         [] { return settings.LogFile == 1 && settings.AutoStart == 1 && settings.HideControlPanel == 1 &&
                     settings.DebugView == 1; }},
        {"key before any section ends the reading", "AutoStart = 1\n[CONFIG]\nHideControlPanel = 1\n", -1, "",
         [] { return settings.AutoStart == 0 && settings.HideControlPanel == 0; }},
        {"wrong case", "[CONFIG]\nAutoStart = 1\nframeRate = 30\nHideControlPanel = 1\n", 2,
         "frameRate is an invalid field\n", [] { return settings.AutoStart == 1 && settings.HideControlPanel == 0; }},
        {"no blank before =", "[CONFIG]\nFrameRate=30\n", 2, "FrameRat is an invalid field\n",
         [] { return settings.FrameRate == 25.0f; }},
        {"two blanks before =", "[CONFIG]\nFrameRate  = 30\n", 2, "FrameRate  is an invalid field\n",
         [] { return settings.FrameRate == 25.0f; }},
        {"unknown section", "[BOGUS]\nX = 1\n", 1, "BOGUS is an invalid section name\n", [] { return true; }},
        {"unknown debug key", "[DEBUG]\nLogFile = 1\nVerbose = 1\nDebugView = 1\n", 3, "Verbose is an invalid field\n",
         [] { return settings.LogFile == 1 && settings.DebugView == 0; }},
        {"deprecated key", "[CONFIG]\nUseLastLoadedSet = 1\nAutoStart = 1\n", -1,
         "UseLastLoadedSet is a deprecated field\nPlease remove it from the INI file\n",
         [] { return settings.AutoStart == 1; }},
        {"bracket alone gives an empty section", "[CONFIG]\nAutoStart = 1\n]\nHideControlPanel = 1\n", -1, "",
         [] { return settings.AutoStart == 1 && settings.HideControlPanel == 0; }},
        {"equals first gives an empty key", "[CONFIG]\n=5\n", 2, " is an invalid field\n", [] { return true; }},
        {"carriage returns and line feeds", "[CONFIG]\r\nAutoStart = 1\r\nHideControlPanel = 1\rDisplayAircraftID = 1\n\r"
                                            "AutoLoadSet = 1",
         -1, "",
         [] { return settings.AutoStart == 1 && settings.HideControlPanel == 1 && settings.DisplayAircraftID == 1 &&
                     settings.AutoLoadSet == 1; }},
        {"100-digit number saturates",
         "[CONFIG]\nExtrapolation = 1000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000\nAutoStart = -99999999999999999999\n",
         -1, "", [] { return settings.Extrapolation == INT32_MAX && settings.AutoStart == INT32_MIN; }},
        {"lenient integers", "[CONFIG]\nAutoStart =   7 apples\nHideControlPanel = none\n", -1, "",
         [] { return settings.AutoStart == 7 && settings.HideControlPanel == 0; }},
    };
    for (const ParseCase &c : cases) {
        // A parse changes only the fields its file names, so without the reset an AutoStart = 1
        // from one case would still stand in the next.
        SetDefaultSettings();
        StartLog();
        // parse has to run before the other two checks, since it fills code_ and settings.
        EXPECT_EQ(parse(c.file), c.logged) << c.name;
        EXPECT_EQ(code_, c.code) << c.name;
        EXPECT_TRUE(c.holds()) << c.name;
    }
}

TEST_F(SettingsTest, LongLinesAreCutIntoPiecesOf255Characters) {
    // The second piece of the long comment-free line is a key line of its own.
    const std::string filler(255, 'x');
    // The first piece is the 255 x's, which hold neither "=" nor "]" and are passed over as free
    // text; the second starts exactly at "AutoStart = 4". With 254 x's the cut would fall after
    // the "A" and leave the unknown key "utoStart".
    parse("[CONFIG]\n" + filler + "AutoStart = 4\n");
    EXPECT_EQ(code_, -1);
    EXPECT_EQ(settings.AutoStart, 4);
}

// The table holds 1024 key lines: the rest are dropped, and the log says how many, where from.
TEST_F(SettingsTest, KeyLinesBeyondTheTableAreDroppedAndLogged) {
    std::string text = "[CONFIG]\n";
    for (int n = 0; n < 1100; ++n) text += "AutoStart = " + std::to_string(n) + "\n; a comment is no setting\n";
    root_.writeSettings(text);
    // The result is false although the first 1024 key lines were applied. Of repeated keys the
    // last one counts, so AutoStart ends at 1023.
    EXPECT_FALSE(LoadSettings());
    EXPECT_EQ(settings.AutoStart, 1023);
    EXPECT_TRUE(log().ends_with("Volantra.ini holds more than 1024 settings: 76 lines from line 2050 on were not read\n"))
        << log();
    EXPECT_EQ(log().find("successful"), std::string::npos);
    EXPECT_EQ(ParseSettingsFile(plugin_folder_path), kSettingsTooManyLines);

    // A bad key within the table is still the error reported.
    text.replace(text.find("AutoStart = 5\n"), 9, "AutoStort");
    // The line break in the search text keeps it from matching 50 or 500, and only the nine
    // letters of the key are replaced. The file is still too long, so both errors are present and
    // the bad key takes precedence.
    root_.writeSettings(text);
    EXPECT_EQ(ParseSettingsFile(plugin_folder_path), kSettingsBadConfigKey);
}

TEST_F(SettingsTest, LoadSettingsLogsTheParsingLineAndTheOutcome) {
    const struct {
        const char *file;  // nullptr: no file
        const char *outcome;
    } cases[] = {
        {nullptr, "No Volantra.ini file found."},
        {"[CONFIG]\nAutoStart = 0\n", "Parsing of Volantra.ini file successful"},
        {"[X]\nA = 1\n", "Parse Error in Section Name"},
        {"[CONFIG]\nA = 1\n", "Parse Error in Config data"},
        {"[DEBUG]\nA = 1\n", "Parse Error in Debug data"},
    };
    for (const auto &c : cases) {
        // Without this the case that has no file could find one, and the parse would not report it
        // missing.
        fs::remove(folder() / "Volantra.ini");
        if (c.file != nullptr) root_.writeSettings(c.file);
        StartLog();
        // True is expected for the successful parse alone; a missing file gives false just as a
        // parse error does.
        EXPECT_EQ(LoadSettings(), c.file != nullptr && std::strcmp(c.outcome, "Parsing of Volantra.ini file successful") == 0);
        const std::string text = log();
        // rfind with position 0 can match only at the very start, so this tests that the log
        // begins with the parsing line.
        EXPECT_EQ(text.rfind("Parsing Volantra.ini file\n", 0), 0u) << text;
        EXPECT_TRUE(text.ends_with(std::string(c.outcome) + "\n")) << text;
    }
}

TEST_F(SettingsTest, SettingsFileThatIsNotARegularFileCountsAsMissing) {
    fs::create_directory(folder() / "Volantra.ini");
    EXPECT_EQ(ParseSettingsFile(plugin_folder_path), 0);

    // Reading a folder fails at once: the reader answers nothing instead of looping.
    FILE *file = std::fopen((folder() / "Volantra.ini").c_str(), "r");
    // On Linux fopen opens a folder for reading without complaint and only the read itself fails,
    // so the handle is valid here and the reader has to notice the error.
    ASSERT_NE(file, nullptr);
    char line[256];
    EXPECT_EQ(ReadSettingsLine(line, sizeof line, file), nullptr);
    std::fclose(file);
}

TEST_F(SettingsTest, EchoWritesTheTwelveLinesInOrderAndThenTheLaterSettings) {
    SetDefaultSettings();
    settings.LogFile = 1;
    settings.FrameRate = 12.5f;
    std::strcpy(settings.DefaultSetFileName, "KSFO.vls");
    // The range and the seconds are echoed with two decimals, so 2.25 stays as it is and 123.456
    // is rounded to 123.46; the frame rate gets six.
    settings.FindAirportRange = 2.25f;
    settings.FindAirportUpdateSeconds = 123.456f;
    // Extrapolation has no line in the expected text. As the whole log is compared, an echo of it
    // would fail the test.
    settings.Extrapolation = 1;
    settings.ReplayAtRecordedSpeed = 1;
    settings.AutoLoadDay = 1;
    StartLog();
    // The twelve lines include the heading. AircraftOutput is still multiplayer here, so no line
    // about it or the model folders may follow DayLabelCallsign.
    EchoSettings();
    EXPECT_EQ(log(),
              "Volantra is using the following configuration settings :-\n"
              "DebugLogEnabled = 1\n"
              "DebugLoggingLevel = 2\n"
              "FrameRate = 12.500000\n"
              "AutoStart = 0\n"
              "DefaultSetFileName = KSFO.vls\n"
              "HideControlPanel = 0\n"
              "DisplayAircraftID = 0\n"
              "AutoLoadSet = 0\n"
              "FindAirportRange = 2.25\n"
              "FindAirportUpdateSeconds = 123.46\n"
              "ConversionOverwritesExistingFile = 1\n"
              "ReplayAtRecordedSpeed = 1\n"
              "AutoLoadDay = 1\n"
              "DayLabelCallsign = 0\n");
}

}  // namespace

namespace {

TEST_F(SettingsTest, AircraftOutputAndModelFoldersAreReadAndEchoedOnlyForInstances) {
    EXPECT_EQ(settings.AircraftOutput, kOutputMultiplayer);
    const struct {
        const char *value;
        int32_t output;
        bool complaint;
    } cases[] = {{"instances", kOutputInstances, false},
                 {"multiplayer", kOutputMultiplayer, false},
                 {"objects", kOutputMultiplayer, true}};
    // An unknown word such as "objects" leaves the output at multiplayer and is logged. The
    // complaint is compared both ways, so a valid word must not cause one.
    for (const auto &c : cases) {
        SetDefaultSettings();
        StartLog();
        const std::string text = parse(std::string("[CONFIG]\nAircraftOutput = ") + c.value + "\n");
        EXPECT_EQ(settings.AircraftOutput, c.output) << c.value;
        EXPECT_EQ(text.find("AircraftOutput is neither multiplayer nor instances") != std::string::npos, c.complaint)
            << text;
    }

    SetDefaultSettings();
    // A repeated CSLFolders adds to the list with "|" between, where a repeated AutoStart replaces
    // the value. The second line brings two folders of its own, which makes three in all. Because
    // the key adds up, the defaults are restored first.
    parse("[CONFIG]\nAircraftOutput = instances\nCSLFolders = Custom Data/CSL\nCSLFolders = /opt/csl|Other\n");
    EXPECT_STREQ(settings.CSLFolders, "Custom Data/CSL|/opt/csl|Other");
    StartLog();
    EchoSettings();
    EXPECT_TRUE(log().ends_with("DayLabelCallsign = 0\nAircraftOutput = instances\n"
                                "CSLFolders = Custom Data/CSL|/opt/csl|Other\n"))
        << log();
}

}  // namespace
