// The built modules, the plug-in's and the recorder's, as the simulator loads them: what they
// export and what they need.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <malloc.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string RunCommand(const std::string &command) {
    std::string output;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    pclose(pipe);
    return output;
}

class ShellModuleTest : public ::testing::TestWithParam<const char *> {
protected:
    const std::string kModule = std::string(VOLANTRA_TEST_BINARY_DIR) + "/" + GetParam();
};

TEST_P(ShellModuleTest, ExportsExactlyTheFiveEntryPoints) {
    std::istringstream lines(RunCommand("nm -D --defined-only '" + kModule + "'"));
    std::set<std::string> exported;
    for (std::string line; std::getline(lines, line);) {
        const std::string name = line.substr(line.rfind(' ') + 1);
        exported.insert(name.substr(0, name.find('@')));
    }
    const std::set<std::string> entry_points = {"XPluginStart", "XPluginStop", "XPluginEnable", "XPluginDisable",
                                                "XPluginReceiveMessage"};
    EXPECT_EQ(exported, entry_points);
}

TEST_P(ShellModuleTest, NeedsNoSimulatorLibrary) {
    std::istringstream lines(RunCommand("readelf -d '" + kModule + "'"));
    int needed = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("(NEEDED)") == std::string::npos) continue;
        ++needed;
        EXPECT_EQ(line.find("XPLM"), std::string::npos) << line;
        EXPECT_EQ(line.find("XPWidgets"), std::string::npos) << line;
        EXPECT_EQ(line.find("xpsim"), std::string::npos) << line;
    }
    EXPECT_GT(needed, 0);  // the C library at least: the listing was read
}

TEST_P(ShellModuleTest, LeavesTheSdkFunctionsForTheSimulatorToProvide) {
    const std::string undefined = RunCommand("nm -D --undefined-only '" + kModule + "'");
    for (const char *function : {"XPLMFindDataRef", "XPLMRegisterFlightLoopCallback", "XPLMGetDatavf"}) {
        EXPECT_NE(undefined.find(function), std::string::npos) << function;
    }
}

// The simulator's "reload plug-ins" unloads and loads the module again: the C++ runtime linked
// into it must give back what it allocated at load (its emergency exception pool, 70 KB).
TEST_P(ShellModuleTest, UnloadingGivesBackWhatLoadingAllocated) {
    const auto load_and_unload = [this] {
        void *module = dlopen(kModule.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        dlclose(module);
    };
    load_and_unload();  // the loader's own first-time allocations
    const size_t before = mallinfo2().uordblks;
    for (int reload = 0; reload < 5; ++reload) load_and_unload();
    EXPECT_LT(mallinfo2().uordblks - before, 16384u);
}

INSTANTIATE_TEST_SUITE_P(Modules, ShellModuleTest, ::testing::Values("plugin/lin.xpl", "recorder/lin.xpl"));

}  // namespace
