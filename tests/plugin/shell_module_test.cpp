// The built module as the simulator loads it: what it exports and what it needs.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kModule = std::string(VOLANTRA_TEST_BINARY_DIR) + "/plugin/lin.xpl";

std::string RunCommand(const std::string &command) {
    std::string output;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    pclose(pipe);
    return output;
}

TEST(ShellModuleTest, ExportsExactlyTheFiveEntryPoints) {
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

TEST(ShellModuleTest, NeedsNoSimulatorLibrary) {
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

TEST(ShellModuleTest, LeavesTheSdkFunctionsForTheSimulatorToProvide) {
    const std::string undefined = RunCommand("nm -D --undefined-only '" + kModule + "'");
    for (const char *function : {"XPLMFindDataRef", "XPLMRegisterFlightLoopCallback", "XPLMSetDatavf"}) {
        EXPECT_NE(undefined.find(function), std::string::npos) << function;
    }
}

}  // namespace
