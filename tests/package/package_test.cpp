// The installable zip that ./volantra package made, unpacked as a user would into the
// simulator's Resources/plugins/: its layout, its stripped modules, its texts and version, an
// update over an install, and its sample settings read by the plug-in's own parser.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "host/objects.h"
#include "playback/csl_library.h"
#include "playback/csl_matching.h"
#include "driver/simulator.h"
#include "volantra_version.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Every key of the settings file with its section and how the parsed value reads.
struct Key {
    const char *name;
    const char *section;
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
    {"AutoLoadDay", "CONFIG", [] { return std::to_string(settings.AutoLoadDay); }},
    {"DayLabelCallsign", "CONFIG", [] { return std::to_string(settings.DayLabelCallsign); }},
    {"AircraftOutput", "CONFIG", [] { return std::to_string(settings.AircraftOutput); }},
    {"CSLFolders", "CONFIG", [] { return std::string(settings.CSLFolders); }},
    {"LogFile", "DEBUG", [] { return std::to_string(settings.LogFile); }},
    {"DebugView", "DEBUG", [] { return std::to_string(settings.DebugView); }},
    {"DebugViewLevel", "DEBUG", [] { return std::to_string(settings.DebugViewLevel); }},
    {"DebugLoggingLevel", "DEBUG", [] { return std::to_string(settings.DebugLoggingLevel); }},
};

// The lines of packaging/contents.txt: where each file goes in the zip and where it comes from.
struct ContentsLine {
    std::string path, from, file;
};
std::vector<ContentsLine> ReadContents() {
    std::ifstream in(VOLANTRA_SOURCE_DIR "/packaging/contents.txt");
    std::vector<ContentsLine> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        ContentsLine entry;
        std::string target;
        if (!(fields >> entry.path) || entry.path[0] == '#') continue;
        fields >> entry.from >> target >> entry.file;
        lines.push_back(entry);
    }
    return lines;
}

std::string Unzip(const fs::path &zip, const fs::path &folder) {
    const std::string command = "unzip -q -o '" + zip.string() + "' -d '" + folder.string() + "'";
    return std::system(command.c_str()) == 0 ? "" : "unzip failed: " + command;
}

std::set<std::string> FilesBelow(const fs::path &folder) {
    std::set<std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).generic_string());
    return files;
}

bool Contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// The zip that ./volantra package wrote, unpacked once into an empty Resources/plugins/.
class PackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "volantra-package-XXXXXX").string();
        work_ = mkdtemp(pattern.data());
        plugins_ = work_ / "Resources" / "plugins";
        fs::create_directories(plugins_);
        unpacked_ = fs::is_regular_file(kPackage) && Unzip(kPackage, plugins_).empty();
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }

    void SetUp() override {
        ASSERT_TRUE(unpacked_) << kPackage << " was not found or did not unpack: make it with  ./volantra package";
    }
    static fs::path folder() { return plugins_ / "Volantra"; }

    static inline const fs::path kPackage = VOLANTRA_PACKAGE;
    static inline fs::path work_;
    static inline fs::path plugins_;
    static inline bool unpacked_ = false;
};

// Named with the version; holds what contents.txt lists, the six files of the plug-in's
// folder among them, and no file of the user's.
TEST_F(PackageTest, HoldsTheListedFilesInThe64BitLayoutAndNoUserFile) {
    EXPECT_EQ(kPackage.filename().string(), "Volantra-" VOLANTRA_VERSION ".zip");
    std::set<std::string> listed;
    for (const ContentsLine &line : ReadContents()) listed.insert(line.path);
    EXPECT_EQ(FilesBelow(plugins_), listed);
    for (const char *file : {"Volantra/64/lin.xpl", "Volantra/64/win.xpl", "Volantra/Volantra.sample.ini",
                             "Volantra/VolantraGuide.txt", "Volantra/LICENSE.txt", "Volantra/CHANGELOG.txt"})
        EXPECT_EQ(listed.count(file), 1u) << file;
    const std::set<std::string> users_files = {"Volantra.ini", "VolantraRecorder.ini", "aircraft_map.txt"};
    for (const std::string &file : listed) {
        const std::string name = fs::path(file).filename().string();
        const std::string extension = fs::path(file).extension().string();
        EXPECT_TRUE(users_files.count(name) == 0 && !name.ends_with("Log.txt") && extension != ".vld" &&
                    extension != ".vls")
            << file << " would replace a user's file";
    }
    EXPECT_EQ(ReadBytes(folder() / "64" / "lin.xpl").substr(0, 4), "\x7f" "ELF");
    EXPECT_EQ(ReadBytes(folder() / "64" / "win.xpl").substr(0, 2), "MZ");
}

// The modules users install carry no debug info; the copies beside the zip keep it.
TEST_F(PackageTest, BuiltFilesAreStrippedWithTheUnstrippedCopiesBesideTheZip) {
    const fs::path unstripped = kPackage.parent_path() / ("Volantra-" VOLANTRA_VERSION "-unstripped");
    for (const ContentsLine &line : ReadContents()) {
        if (line.from != "release" && line.from != "windows") continue;
        SCOPED_TRACE(line.path);
        const std::string shipped = ReadBytes(plugins_ / line.path);
        const std::string full = ReadBytes(unstripped / line.path);
        EXPECT_FALSE(Contains(shipped, ".debug_info"));
        EXPECT_TRUE(Contains(full, ".debug_info")) << "the unstripped copy has no debug info";
        EXPECT_LT(shipped.size(), full.size());
        const auto executable = [](const fs::path &file) {
            return (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
        };
        EXPECT_EQ(executable(plugins_ / line.path), executable(unstripped / line.path)) << "as built";
    }
}

// Texts with CR LF line ends; the version of the guide's title and of the change log's
// newest entry is the project's.
TEST_F(PackageTest, TextsCarryTheProjectVersionWithWindowsLineEnds) {
    for (const ContentsLine &line : ReadContents()) {
        if (line.from != "source") continue;
        const std::string text = ReadBytes(plugins_ / line.path);
        size_t line_feeds = 0, crlf = 0;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') ++line_feeds, crlf += i > 0 && text[i - 1] == '\r';
        EXPECT_TRUE(line_feeds > 0 && crlf == line_feeds) << line.path;
        EXPECT_FALSE(Contains(text, "@VERSION@")) << line.path;
    }
    const std::string guide = ReadBytes(folder() / "VolantraGuide.txt");
    EXPECT_EQ(guide.substr(0, guide.find('\r')), "Volantra v" VOLANTRA_VERSION " - traffic replay");
    std::istringstream changes(ReadBytes(folder() / "CHANGELOG.txt"));
    std::string newest;
    for (std::string line; std::getline(changes, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            newest = line.substr(0, line.find('\r'));
            break;
        }
    EXPECT_EQ(newest, VOLANTRA_VERSION);
}

// An update unpacked over an install replaces the plug-in's files and leaves the user's own
// settings, tracks, sets and log byte for byte.
TEST_F(PackageTest, UnpackingOverAnInstallKeepsTheUsersFiles) {
    const fs::path install = work_ / "install" / "Resources" / "plugins";
    const std::vector<std::pair<std::string, std::string>> users_files = {
        {"Volantra/Volantra.ini", "[CONFIG]\r\nFrameRate = 50.0\r\nAutoLoadSet = 1\r\n"},
        {"Volantra/VolantraLog.txt", "Volantra v2.64 - traffic replay\r\n"},
        {"Volantra/evening.vls", std::string(300, '\x01')},
        {"Volantra/KSFO.vls", std::string(600, '\x02')},
        {"Volantra/KSFO_28R_arrival.vld", std::string(280 + 144, '\x03')},
        {"VolantraRecorder/VolantraRecorder.ini", "[CONFIG]\r\nRecordRate = 25\r\n"},
        {"VolantraRecorder/aircraft_map.txt", "B738 Aircraft/Mine/b738.acf\r\n"},
        {"VolantraRecorder/VolantraRecorderLog.txt", "Volantra Recorder v2.64\r\n"},
    };
    for (const auto &[file, bytes] : users_files) {
        fs::create_directories((install / file).parent_path());
        std::ofstream(install / file, std::ios::binary) << bytes;
    }
    fs::create_directories(install / "Volantra" / "64");
    std::ofstream(install / "Volantra" / "64" / "win.xpl", std::ios::binary) << "an older win.xpl";

    ASSERT_EQ(Unzip(kPackage, install), "");
    for (const auto &[file, bytes] : users_files) EXPECT_EQ(ReadBytes(install / file), bytes) << file;
    EXPECT_EQ(ReadBytes(install / "Volantra" / "64" / "win.xpl"), ReadBytes(folder() / "64" / "win.xpl"));
}

// A line the parser drops without a word (free text, a key line holding a ";", a key line
// before any section) would leave its setting at whatever it was: the sample has none.
TEST_F(PackageTest, EverySampleSettingsLineIsACommentASectionOrAKnownKey) {
    const std::string text = ReadBytes(folder() / "Volantra.sample.ini");
    ASSERT_FALSE(text.empty());
    std::multiset<std::string> keys_seen;
    std::string section;
    size_t from = 0;
    for (int number = 1; from < text.size(); ++number) {
        const size_t end = text.find('\n', from);
        ASSERT_NE(end, std::string::npos) << "line " << number << " has no line end";
        EXPECT_TRUE(end > from && text[end - 1] == '\r') << "line " << number << " does not end in CR LF";
        const std::string line = text.substr(from, end - from - (end > from && text[end - 1] == '\r'));
        from = end + 1;
        if (line.empty()) continue;
        if (line.find(';') != std::string::npos) {
            EXPECT_EQ(line[0], ';') << "line " << number << " is skipped for its ';': " << line;
            continue;
        }
        if (line == "[CONFIG]" || line == "[DEBUG]") {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find(" =");
        const Key *key = nullptr;
        for (const Key &candidate : kKeys)
            if (equals != std::string::npos && line.compare(0, equals, candidate.name) == 0 &&
                std::strlen(candidate.name) == equals)
                key = &candidate;
        if (key == nullptr || line.find('=') != equals + 1 || line.find(']') != std::string::npos) {
            ADD_FAILURE() << "line " << number << " is neither a comment, a section nor a key line: " << line;
            continue;
        }
        EXPECT_EQ(section, key->section) << "line " << number << ": " << line;
        keys_seen.insert(key->name);
    }
    for (const Key &key : kKeys) EXPECT_EQ(keys_seen.count(key.name), 1u) << key.name;
}

// The sample shows the defaults but turns replay at the recorded speed on: copied to
// Volantra.ini as the guide says, it changes that setting and no other.
TEST_F(PackageTest, SampleSettingsCopiedToTheSettingsFileParseCompletelyAndKeepTheOtherDefaults) {
    SetDefaultSettings();
    std::vector<std::string> expected;
    for (const Key &key : kKeys) expected.push_back(key.name == std::string("ReplayAtRecordedSpeed") ? "1" : key.value());

    const fs::path copied = work_ / "copied";
    fs::create_directories(copied);
    fs::copy_file(folder() / "Volantra.sample.ini", copied / "Volantra.ini");
    EXPECT_EQ(ParseSettingsFile((copied.string() + "/").c_str()), kSettingsApplied);
    for (size_t i = 0; i < kKeys.size(); ++i) EXPECT_EQ(kKeys[i].value(), expected[i]) << kKeys[i].name;
}

// The line the guide's update section shows, added to an older Volantra.ini as it says, turns
// replay at the recorded speed on and keeps the user's other settings.
TEST_F(PackageTest, GuidesUpdateLineAddedToAnOlderSettingsFileTakesEffect) {
    std::istringstream guide(ReadBytes(folder() / "VolantraGuide.txt"));
    std::string shown;
    for (std::string line; std::getline(guide, line);)
        if (line.rfind("    ReplayAtRecordedSpeed", 0) == 0) shown = line.substr(4, line.find('\r') - 4);
    ASSERT_FALSE(shown.empty()) << "the guide shows no ReplayAtRecordedSpeed line to add";

    const fs::path older = work_ / "older";
    fs::create_directories(older);
    std::ofstream(older / "Volantra.ini", std::ios::binary)
        << "[CONFIG]\r\nFrameRate = 50.0\r\nAutoLoadSet = 1\r\n" << shown << "\r\n[DEBUG]\r\nLogFile = 1\r\n";
    SetDefaultSettings();
    EXPECT_EQ(ParseSettingsFile((older.string() + "/").c_str()), kSettingsApplied);
    EXPECT_EQ(settings.ReplayAtRecordedSpeed, 1);
    EXPECT_EQ(settings.FrameRate, 50.0f);
    EXPECT_EQ(settings.AutoLoadSet, 1);
}

// The unpacked recorder starts in the stand-in beside the plug-in; its samples copied to the
// files it reads, as the guide says, are read to the end and keep its defaults.
TEST_F(PackageTest, UnpackedRecorderReadsItsSamplesCopiedAndKeepsTheDefaults) {
    const fs::path root = work_ / "recorder-root";
    const fs::path recorder = root / "Resources" / "plugins" / "VolantraRecorder";
    fs::create_directories(root / "Resources" / "plugins");
    ASSERT_EQ(Unzip(kPackage, root / "Resources" / "plugins"), "");
    fs::copy_file(recorder / "VolantraRecorder.sample.ini", recorder / "VolantraRecorder.ini");
    fs::copy_file(recorder / "aircraft_map.sample.txt", recorder / "aircraft_map.txt");
    {
        xpsim::HostConfig config;
        config.root = root.string() + "/";
        xpsim::Simulator simulator(config, false);
        ASSERT_EQ(simulator.plugins().size(), 2u);
        EXPECT_EQ(simulator.plugins()[1].name, "Volantra Recorder");
    }
    const std::string log = ReadBytes(recorder / "VolantraRecorderLog.txt");
    for (const char *line : {"Parsing of VolantraRecorder.ini file successful", "RecordRate = 10",
                             "TrafficRadiusNm = 10.00", "TrafficAircraftPath = \n", "ShowStatusLine = 1",
                             "DebugLogEnabled = 0", "DebugLoggingLevel = 2"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
}

}  // namespace

namespace {

// The model library the zip carries: six models, every object an OBJ8 the stand-in reads with
// its texture beside it, and the class table.
TEST_F(PackageTest, TheShippedModelLibraryReadsWhole) {
    const CslLibrary library = ReadCslLibraries({(folder() / "CSL").string()});
    ASSERT_EQ(library.models.size(), 6u);
    for (const CslModel &model : library.models) {
        SCOPED_TRACE(model.name);
        xpsim::objects::Object object;
        std::string error;
        EXPECT_TRUE(xpsim::objects::parse(ReadBytes(model.object), fs::path(model.object).parent_path().string() + "/",
                                          object, error))
            << error;
        EXPECT_GT(object.batches.size(), 3u) << "the airframe, its gear, its lights";
        EXPECT_EQ(ReadBytes(object.texture).substr(1, 3), "PNG");
        EXPECT_GT(model.matches.size(), 10u) << "the common type codes of its class";
    }
    EXPECT_GT(ReadAircraftClasses((folder() / "CSL/aircraft_classes.txt").string()).size(), 100u);
}

}  // namespace
