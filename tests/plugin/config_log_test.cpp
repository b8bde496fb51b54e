/*
 * Checks where log lines end up: in the plug-in's own file, in the simulator's log, or nowhere.
 * The tests write through LogAlways or LogAtLevel, in part after changing the global settings, and
 * then compare the whole text of the file. StartLog empties that file where earlier lines would
 * disturb the comparison.
 */
#include <gtest/gtest.h>

#include "config/log.h"
#include "file_test_support.h"

namespace {

using namespace file_test_support;

class LogTest : public PluginFilesTest {
protected:
    // What XPLMDebugString received: the simulator's own log in its root.
    std::string debuggerOutput() const { return ReadBytes(fs::path(xpsim::rootFolder()) / "Log.txt"); }
};

TEST_F(LogTest, StartEmptiesTheFileAndEveryWriteAppendsOneLine) {
    LogAlways("first");
    StartLog();
    EXPECT_EQ(log(), "");
    LogAlways("one");
    LogAlways("two");
    EXPECT_EQ(log(), "one\ntwo\n");
}

TEST_F(LogTest, LevelsAndSwitchesDecideWhereALineGoes) {
    // A leveled line passes only if its level is at most DebugLoggingLevel and that setting is not
    // 0. LogFile then lets it into the file, DebugView and DebugViewLevel together into the
    // debugger output. In the last row level 2 gets out although DebugViewLevel is 1.
    const struct {
        const char *name;
        int32_t log_file, logging_level, debug_view, debug_view_level, level;
        bool to_file, to_debugger;
    } cases[] = {
        {"defaults write no leveled line", 0, 2, 0, 0, 1, false, false},
        {"level at the configured level", 1, 2, 0, 0, 2, true, false},
        {"level above the configured level", 1, 2, 1, 1, 3, false, false},
        {"level 0 silences everything", 1, 0, 1, 1, 0, false, false},
        {"negative level admitted", 1, 1, 0, 0, -5, true, false},
        {"debug view needs both switches", 1, 2, 1, 0, 1, true, false},
        {"debug view level is only a switch", 0, 2, 1, 1, 2, false, true},
    };
    for (const auto &c : cases) {
        settings.LogFile = c.log_file;
        settings.DebugLoggingLevel = c.logging_level;
        settings.DebugView = c.debug_view;
        settings.DebugViewLevel = c.debug_view_level;
        StartLog();
        // The simulator's log can hold earlier output, so each case is judged by what it adds.
        const std::string before = debuggerOutput();
        LogAtLevel("leveled line", c.level);
        EXPECT_EQ(log() == "leveled line\n", c.to_file) << c.name;
        EXPECT_EQ(debuggerOutput() == before + "leveled line\n", c.to_debugger) << c.name;
    }
}

TEST_F(LogTest, LogAlwaysReachesTheDebuggerOutputWhateverTheSettings) {
    settings.DebugLoggingLevel = 0;
    settings.LogFile = 0;
    LogAlways("always");
    EXPECT_TRUE(debuggerOutput().ends_with("always\n"));
    EXPECT_EQ(log(), "always\n");
}

TEST_F(LogTest, LongMessagesAreCutAt510CharactersAndNeverUsedAsFormats) {
    // 604 characters: the cut at 510 falls inside the run of a's and drops the format signs, so
    // the second message has to show that such signs are written as they stand.
    const std::string message = std::string(600, 'a') + "%s%n";
    LogAlways(message.c_str());
    LogAtLevel("%s%d%n", 1);
    EXPECT_EQ(log(), std::string(510, 'a') + "\n%s%d%n\n");
}

}  // namespace
