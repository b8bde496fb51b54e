// Paths, versions, folder listings with caller buffers, and the log.
#include <XPLMPlugin.h>
#include <XPLMUtilities.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/plugins.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

class UtilitiesTest : public HostTest {
protected:
    // A folder with two files, a subfolder and a hidden file.
    std::string makeFolder() {
        // The folder counts as four entries. inner.txt must not appear, because a listing does not
        // go down into subfolders.
        writeFile("list/b.vld", "x");
        writeFile("list/a.vls", "x");
        writeFile("list/sub/inner.txt", "x");
        writeFile("list/.hidden", "x");
        return root_.string() + "/list";
    }
};

struct Listing {
    int result;
    std::vector<std::string> names;  // read through the index array
    int total, returned;
};

Listing list(const std::string &folder, int first, int bufferSize, int indexCount) {
    std::vector<char> buffer(bufferSize + 8, '#');
    // The value 1 is neither NULL nor a name, so an entry the host did not write can be told from
    // the closing NULL. Both arrays have eight spare elements that act as guards.
    std::vector<char *> indices(indexCount + 8, reinterpret_cast<char *>(1));
    Listing l{};
    l.result = XPLMGetDirectoryContents(folder.c_str(), first, buffer.data(), bufferSize,
                                        indices.data(), indexCount, &l.total, &l.returned);
    for (int i = 0; i < indexCount && indices[i]; ++i) l.names.push_back(indices[i]);
    EXPECT_EQ(buffer[bufferSize], '#') << "wrote past the name buffer";
    EXPECT_EQ(indices[indexCount], reinterpret_cast<char *>(1)) << "wrote past the index array";
    return l;
}

TEST_F(UtilitiesTest, DirectoryContentsHonoursBuffersAndIndexArrays) {
    const std::string folder = makeFolder();
    // Sorted by byte value: the dot comes before the letters, and the subfolder is not set apart
    // from the files.
    const std::vector<std::string> all = {".hidden", "a.vls", "b.vld", "sub"};
    struct Case {
        const char *what;
        int first, bufferSize, indexCount;
        // 1 when the names run to the end of the folder, 0 when one of the buffers cut them short.
        int result;
        std::vector<std::string> names;
    } cases[] = {
        {"everything fits", 0, 128000, 20000, 1, all},
        {"skipping the first two", 2, 100, 10, 1, {"b.vld", "sub"}},
        {"skipping past the end", 9, 100, 10, 1, {}},
        // ".hidden\0a.vls\0" is 14 bytes; the closing empty string needs one more.
        {"buffer for two names and the closing empty string", 0, 15, 10, 0, {".hidden", "a.vls"}},
        {"buffer one byte short of that", 0, 14, 10, 0, {".hidden"}},
        {"index array for two names and the closing NULL", 0, 100, 3, 0, {".hidden", "a.vls"}},
        {"index array with room for the NULL only", 0, 100, 1, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Listing l = list(folder, c.first, c.bufferSize, c.indexCount);
        EXPECT_EQ(l.result, c.result);
        EXPECT_EQ(l.names, c.names);
        // The total counts the whole folder, also when names are skipped or do not fit.
        EXPECT_EQ(l.total, 4);
        EXPECT_EQ(l.returned, static_cast<int>(c.names.size()));
    }
}

TEST_F(UtilitiesTest, DirectoryContentsWritesConsecutiveNamesClosedByAnEmptyString) {
    const std::string folder = makeFolder();
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    int total = 0;
    // Starting at 1 skips .hidden. A NULL index array with a count of 0 and a NULL returned count
    // are accepted.
    ASSERT_EQ(XPLMGetDirectoryContents(folder.c_str(), 1, buffer, sizeof buffer, nullptr, 0,
                                       &total, nullptr),
              1);
    // The names with their zeros take 6 + 6 + 4 bytes, and the closing empty string makes 17. The
    // four '#' behind them show that the rest is untouched. The lengths are given explicitly
    // because the text contains zeros.
    EXPECT_EQ(std::string(buffer, 21), std::string("a.vls\0b.vld\0sub\0\0", 17) + "####");
}

TEST_F(UtilitiesTest, DirectoryContentsOfOtherPaths) {
    const std::string folder = makeFolder();
    const Listing trailing = list(folder + "/", 0, 1000, 100);
    EXPECT_EQ(trailing.result, 0) << "the folder is given without a trailing separator";
    EXPECT_TRUE(trailing.names.empty());

    const Listing missing = list(root_.string() + "/nowhere", 0, 1000, 100);
    EXPECT_EQ(missing.result, 0);
    EXPECT_TRUE(missing.names.empty());
    EXPECT_EQ(missing.total, 0);
}

TEST_F(UtilitiesTest, ExtractFileAndPathCutsAtTheLastSeparator) {
    struct Case {
        const char *path, *folder, *file;
    } cases[] = {
        {"/sim/Aircraft/Jet/jet.acf", "/sim/Aircraft/Jet", "jet.acf"},
        {"/sim/Aircraft/", "/sim/Aircraft", ""},
        {"plain.acf", "plain.acf", "plain.acf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // The function cuts the path in place, so it needs a writable copy, and the file name is
        // read before the buffer goes away. "/sim/Aircraft/" leaves an empty file name; without a
        // separator nothing is cut and both results are the whole text.
        char buffer[256];
        std::strcpy(buffer, c.path);
        const char *file = XPLMExtractFileAndPath(buffer);
        EXPECT_STREQ(buffer, c.folder);
        EXPECT_STREQ(file, c.file);
    }
}

TEST_F(UtilitiesTest, SystemPathVersionsAndSeparator) {
    // Changed without a reset, so the host has to look the version up when it is asked.
    config().xplaneVersion = 849;
    char path[512];
    XPLMGetSystemPath(path);
    EXPECT_EQ(std::string(path), root_.string() + "/");
    EXPECT_STREQ(XPLMGetDirectorySeparator(), "/");
    int xplane = 0, xplm = 0;
    XPLMHostApplicationID host = 0;
    XPLMGetVersions(&xplane, &xplm, &host);
    EXPECT_EQ(xplane, 849);
    // The XPLM version does not follow the simulator version set above.
    EXPECT_EQ(xplm, 421);
    EXPECT_EQ(host, xplm_Host_XPlane);
}

TEST_F(UtilitiesTest, DebugStringsAppendToTheLogWithoutNewlines) {
    writeFile("Log.txt", "last run\n");
    resetHost();
    XPLMDebugString("one ");
    XPLMDebugString("two\n");
    // The log is read while the host is still running, so each string must have reached the file
    // by the time its call returns.
    std::ifstream log(root_ / "Log.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str(), "one two\n") << "a new run starts a new log";
}

// Each plug-in switches its own features; a name the simulator does not know stays off.
TEST_F(UtilitiesTest, FeaturesAreKnownByNameAndEnabledPerPlugin) {
    EXPECT_EQ(XPLMHasFeature("XPLM_USE_NATIVE_PATHS"), 1);
    EXPECT_EQ(XPLMHasFeature("XPLM_NO_SUCH_FEATURE"), 0);
    {
        plugins::CallingPlugin first(1);
        XPLMEnableFeature("XPLM_USE_NATIVE_PATHS", 1);
        XPLMEnableFeature("XPLM_NO_SUCH_FEATURE", 1);
        EXPECT_EQ(XPLMIsFeatureEnabled("XPLM_USE_NATIVE_PATHS"), 1);
        EXPECT_EQ(XPLMIsFeatureEnabled("XPLM_NO_SUCH_FEATURE"), 0);
    }
    {
        plugins::CallingPlugin second(2);
        EXPECT_EQ(XPLMIsFeatureEnabled("XPLM_USE_NATIVE_PATHS"), 0);
    }
    plugins::CallingPlugin first(1);
    XPLMEnableFeature("XPLM_USE_NATIVE_PATHS", 0);
    EXPECT_EQ(XPLMIsFeatureEnabled("XPLM_USE_NATIVE_PATHS"), 0);
    // Switched on again, so that the off state after the reset comes from the reset and not from
    // the call above.
    XPLMEnableFeature("XPLM_USE_NATIVE_PATHS", 1);
    resetHost();
    EXPECT_EQ(XPLMIsFeatureEnabled("XPLM_USE_NATIVE_PATHS"), 0) << "a new run starts with every feature off";
}

}  // namespace
}  // namespace xpsim::testing
