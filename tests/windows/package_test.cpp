// The installable zip, made by the packaging script and unpacked as a user would into the
// simulator's Resources/plugins/: its layout, and its sample settings read by the plug-in's
// own parser.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "config/settings.h"
#include "driver/simulator.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF and module bytes as they are on disk. A file that cannot be opened reads
// as an empty string.
std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// %g drops trailing zeros, so 30.0 reads as "30". Both sides of each comparison pass through here.
std::string Text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Every key of the settings file with its section and how the parsed value reads.
struct Key {
    const char *name;
    const char *section;
    // Reads the global settings at the moment of the call, so the same entry gives the default
    // before parsing and the parsed value after it.
    std::function<std::string()> value;
};
const std::vector<Key> kKeys = {
    {"Extrapolation", "CONFIG", [] { return std::to_string(settings.Extrapolation); }},
    {"FrameRate", "CONFIG", [] { return Text(settings.FrameRate); }},
    {"AutoStart", "CONFIG", [] { return std::to_string(settings.AutoStart); }},
    {"DefaultSetFileName", "CONFIG", [] { return std::string(settings.DefaultSetFileName); }},
    {"HideControlPanel", "CONFIG", [] { return std::to_string(settings.HideControlPanel); }},
    {"DisplayAircraftID", "CONFIG", [] { return std::to_string(settings.DisplayAircraftID); }},
    {"AutoLoadSet", "CONFIG", [] { return std::to_string(settings.AutoLoadSet); }},
    {"FindAirportRange", "CONFIG", [] { return Text(settings.FindAirportRange); }},
    {"FindAirportUpdateSeconds", "CONFIG", [] { return Text(settings.FindAirportUpdateSeconds); }},
    {"ConversionOverwritesExistingFile", "CONFIG",
     [] { return std::to_string(settings.ConversionOverwritesExistingFile); }},
    {"ReplayAtRecordedSpeed", "CONFIG", [] { return std::to_string(settings.ReplayAtRecordedSpeed); }},
    {"LogFile", "DEBUG", [] { return std::to_string(settings.LogFile); }},
    {"DebugView", "DEBUG", [] { return std::to_string(settings.DebugView); }},
    {"DebugViewLevel", "DEBUG", [] { return std::to_string(settings.DebugViewLevel); }},
    {"DebugLoggingLevel", "DEBUG", [] { return std::to_string(settings.DebugLoggingLevel); }},
};

class PackageTest : public ::testing::Test {
protected:
    // Runs once for the suite: packing and unpacking are done a single time and the tests share
    // the resulting tree.
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "volantra-package-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, which is why the pattern is a
        // writable string and not a literal.
        work_ = mkdtemp(pattern.data());
        const fs::path zip = work_ / "Volantra.zip";
        plugins_ = work_ / "Resources" / "plugins";
        fs::create_directories(plugins_);
        // The macros are string literals joined at compile time, and the script takes its
        // arguments by position, with the zip to write last. Each is in single quotes, so a path
        // may hold spaces but no single quote.
        const std::string make = "bash '" VOLANTRA_SOURCE_DIR "/packaging/make_package.sh' '" LIN_XPL "' '" WIN_XPL
                                 "' '" LIN_VLD "' '" WIN_VLD "' '" RECORDER_LIN_XPL "' '" RECORDER_WIN_XPL "' '" +
                                 zip.string() + "' >/dev/null";
        // unzip runs only if the script succeeded. The result is kept in made_ and not asserted
        // here, so that SetUp can report it with a useful message.
        made_ = std::system(make.c_str()) == 0 &&
                std::system(("unzip -q '" + zip.string() + "' -d '" + plugins_.string() + "'").c_str()) == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running on a missing tree.
        ASSERT_TRUE(made_) << "the package was not made and unpacked; win.xpl comes from the windows "
                              "preset: cmake --preset windows && cmake --build --preset windows";
    }
    static fs::path folder() { return plugins_ / "Volantra"; }

    // Static because the suite's set-up fills them before any test object exists.
    static inline fs::path work_;
    static inline fs::path plugins_;
    static inline bool made_ = false;
};

TEST_F(PackageTest, UnpacksIntoOnePluginFolderWithBothModulesInThe64BitLayout) {
    std::set<std::string> files;
    // Paths are taken relative to the plug-ins folder with forward slashes, to match the list
    // below. Folders are left out, so an empty folder goes unnoticed.
    for (const auto &entry : fs::recursive_directory_iterator(plugins_))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), plugins_).generic_string());
    const std::set<std::string> expected = {"Volantra/64/lin.xpl",
                                            "Volantra/64/win.xpl",
                                            "Volantra/tools/vld",
                                            "Volantra/tools/vld.exe",
                                            "Volantra/Volantra.ini",
                                            "Volantra/VolantraGuide.txt",
                                            "VolantraRecorder/64/lin.xpl",
                                            "VolantraRecorder/64/win.xpl",
                                            "VolantraRecorder/VolantraRecorder.ini",
                                            "VolantraRecorder/aircraft_map.txt"};
    // Sets are compared whole: a stray file in the package fails the test just as a missing one
    // does.
    EXPECT_EQ(files, expected);
    EXPECT_EQ(ReadBytes(plugins_ / "VolantraRecorder/64/lin.xpl"), ReadBytes(RECORDER_LIN_XPL));
    EXPECT_EQ(ReadBytes(plugins_ / "VolantraRecorder/64/win.xpl"), ReadBytes(RECORDER_WIN_XPL));

    const std::string lin = ReadBytes(folder() / "64" / "lin.xpl");
    const std::string win = ReadBytes(folder() / "64" / "win.xpl");
    EXPECT_EQ(lin, ReadBytes(LIN_XPL));
    EXPECT_EQ(win, ReadBytes(WIN_XPL));
    // The literal is split because E is a hexadecimal digit: written as one, the escape would take
    // it in.
    EXPECT_EQ(lin.substr(0, 4), "\x7f" "ELF");
    EXPECT_EQ(win.substr(0, 2), "MZ");

    EXPECT_EQ(ReadBytes(folder() / "tools" / "vld"), ReadBytes(LIN_VLD));
    EXPECT_EQ(ReadBytes(folder() / "tools" / "vld.exe"), ReadBytes(WIN_VLD));
    EXPECT_NE(fs::status(folder() / "tools" / "vld").permissions() & fs::perms::owner_exec, fs::perms::none)
        << "the Linux tool runs as unpacked";
}

// A line the parser drops without a word (free text, a key line holding a ";", a key line
// before any section) would leave its setting at whatever it was: the sample has none.
TEST_F(PackageTest, EverySampleSettingsLineIsACommentASectionOrAKnownKey) {
    const std::string text = ReadBytes(folder() / "Volantra.ini");
    // An empty or absent file would pass through the loop below without a single line being
    // checked.
    ASSERT_FALSE(text.empty());
    std::multiset<std::string> keys_seen;
    std::string section;
    size_t from = 0;
    // The number serves only the messages; from carries the position and always stands at the
    // start of a line.
    for (int number = 1; from < text.size(); ++number) {
        const size_t end = text.find('\n', from);
        ASSERT_NE(end, std::string::npos) << "line " << number << " has no line end";
        EXPECT_TRUE(end > from && text[end - 1] == '\r') << "line " << number << " does not end in CR LF";
        // Cuts off the CR if there is one: "[DEBUG]" with CR LF has its line feed at offset 8, and
        // 8 - 1 leaves 7 characters. A line without CR is reported above but still checked in
        // full.
        const std::string line = text.substr(from, end - from - (end > from && text[end - 1] == '\r'));
        from = end + 1;
        if (line.empty()) continue;
        // A ";" anywhere makes the parser skip the line, so it may only stand in front, where the
        // line is meant as a comment.
        if (line.find(';') != std::string::npos) {
            EXPECT_EQ(line[0], ';') << "line " << number << " is skipped for its ';': " << line;
            continue;
        }
        if (line == "[CONFIG]" || line == "[DEBUG]") {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // The name must fill everything before " =". For "FrameRate = 30" that is at 9, the length
        // of FrameRate; a longer or shorter name finds no key.
        const size_t equals = line.find(" =");
        const Key *key = nullptr;
        for (const Key &candidate : kKeys)
            if (equals != std::string::npos && line.compare(0, equals, candidate.name) == 0 &&
                std::strlen(candidate.name) == equals)
                key = &candidate;
        // The first "=" must be the one just found, directly after the space. Without " =" the key
        // is still null and the test stops there.
        if (key == nullptr || line.find('=') != equals + 1 || line.find(']') != std::string::npos) {
            ADD_FAILURE() << "line " << number << " is neither a comment, a section nor a key line: " << line;
            continue;
        }
        EXPECT_EQ(section, key->section) << "line " << number << ": " << line;
        // Kept in a multiset so that a key given twice counts 2 and fails the check at the end, as
        // does a missing key with 0.
        keys_seen.insert(key->name);
    }
    for (const Key &key : kKeys) EXPECT_EQ(keys_seen.count(key.name), 1u) << key.name;
}

// The sample shows the defaults: installing it changes no setting but one, which plays every
// track at its recorded speed.
TEST_F(PackageTest, SampleSettingsParseCompletelyAndKeepEveryDefaultButReplayAtRecordedSpeed) {
    // The settings are global and may hold what an earlier test parsed, so they are reset first.
    SetDefaultSettings();
    std::vector<std::string> expected;
    // Taken before the file is parsed: the entries read the same global, and afterwards would only
    // compare the parsed values with themselves.
    for (const Key &key : kKeys) expected.push_back(std::strcmp(key.name, "ReplayAtRecordedSpeed") == 0 ? "1" : key.value());

    // The folder is passed with its closing slash.
    EXPECT_EQ(ParseSettingsFile((folder().string() + "/").c_str()), kSettingsApplied);
    for (size_t i = 0; i < kKeys.size(); ++i) EXPECT_EQ(kKeys[i].value(), expected[i]) << kKeys[i].name;
}

// The unpacked recorder starts in the stand-in beside the plug-in, reads its sample settings
// to the end and keeps its defaults.
TEST_F(PackageTest, UnpackedRecorderReadsItsSampleSettingsAndKeepsTheDefaults) {
    const fs::path recorder = plugins_ / "VolantraRecorder";
    {
        xpsim::HostConfig config;
        // The root is the folder that holds Resources/plugins, so the simulator finds the unpacked
        // package as an installed one.
        config.root = work_.string() + "/";
        xpsim::Simulator simulator(config, false);
        // Both plug-ins must load, with the recorder second. The simulator goes out of scope
        // before its log is read.
        ASSERT_EQ(simulator.plugins().size(), 2u);
        EXPECT_EQ(simulator.plugins()[1].name, "Volantra Recorder");
    }
    const std::string log = ReadBytes(recorder / "VolantraRecorderLog.txt");
    // The line end after "TrafficAircraftPath = " is part of the search text: it proves that the
    // value is empty.
    for (const char *line : {"Parsing of VolantraRecorder.ini file successful", "RecordRate = 10",
                             "TrafficRadiusNm = 10.00", "TrafficAircraftPath = \n", "ShowStatusLine = 1",
                             "DebugLogEnabled = 0", "DebugLoggingLevel = 2"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
}

}  // namespace
