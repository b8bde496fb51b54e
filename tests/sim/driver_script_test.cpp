// The scenario script: parsing with line numbers, and runs of the built xpsim command.
#include <gtest/gtest.h>

#include "driver/script.h"
#include "driver_test_root.h"
#include "render/render.h"

namespace xpsim {
namespace {

using testing::TestRoot;

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST(ScriptParse, ReadsVerbsQuotesAndComments) {
    const std::string text =
        "# a scenario\n"
        "\n"
        "menu Plugins/Volantra/Run   # the plug-in's menu\n"
        "click-caption \" Load File\"\n"
        "type \"say \\\"#1\\\" \\\\ done\"\n"
        "key return\n"
        "camera 0 150 600 0 0 0\n"
        "expect-dataref sim/multiplayer/position/plane1_gear_deploy[2] 1 0.01\n"
        "echo\n";
    std::vector<script::Command> commands;
    std::vector<std::string> errors;
    ASSERT_TRUE(script::parse(text, commands, errors)) << errors.front();
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].arguments, std::vector<std::string>{"Plugins/Volantra/Run"});
    // The quotes keep the blank at the start, which is part of the caption that is searched for.
    EXPECT_EQ(commands[1].arguments, std::vector<std::string>{" Load File"});
    EXPECT_EQ(commands[2].arguments, std::vector<std::string>{"say \"#1\" \\ done"});
    EXPECT_EQ(commands[4].arguments.size(), 6u);
    EXPECT_EQ(commands[6].line, 9);
    // echo is valid with nothing after it, unlike menu, which the next test refuses without an
    // argument.
    EXPECT_TRUE(commands[6].arguments.empty());
}

// Number parsing is strict: 10.5 is no whole number for click, and "nan" is refused although
// common conversion functions accept it.
TEST(ScriptParse, ReportsEachBadLineWithItsNumber) {
    struct Case {
        const char *line, *message;
    };
    const Case cases[] = {
        {"clik 10 20", "line 2: unknown verb \"clik\""},
        {"click 10", "line 2: click: wrong number of arguments, usage: click X Y"},
        {"click 10 20 30", "line 2: click: wrong number of arguments"},
        {"click 10.5 20", "line 2: click: \"10.5\" is not a whole number"},
        {"wait soon", "line 2: wait: \"soon\" is not a number"},
        {"wait nan", "line 2: wait: \"nan\" is not a number"},
        {"key hyperspace", "line 2: key: unknown key \"hyperspace\""},
        {"type \"unfinished", "line 2: unterminated quote"},
        {"user 37.6 -122.4 10", "line 2: user: wrong number of arguments, usage: user LAT LON ELEV HEADING"},
        {"camera 1 2 3 4 5 6 7 8", "line 2: camera: wrong number of arguments"},
        {"dataref name[x]", "line 2: dataref: \"name[x]\" is not a dataref name or NAME[INDEX]"},
        {"menu", "line 2: menu: wrong number of arguments"},
    };
    for (const Case &c : cases) {
        std::vector<script::Command> commands;
        std::vector<std::string> errors;
        EXPECT_FALSE(script::parse(std::string("frames 1\n") + c.line + "\nframes 2\n", commands, errors)) << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        // Tests for a match at the very start, so a row may leave out the end of a message, such
        // as the usage text.
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
        EXPECT_EQ(commands.size(), 2u) << "the good lines are still read";
    }
}

TEST(ScriptParse, TheDemoScriptIsValid) {
    // Goes up from this source file, past tests/sim and tests, to the folder that holds demo.
    const auto demo = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "demo" / "demo.script";
    std::vector<script::Command> commands;
    std::vector<std::string> errors;
    EXPECT_TRUE(script::parse(TestRoot::read(demo), commands, errors)) << (errors.empty() ? "" : errors.front());
    // An empty script has no errors either, so without this check an empty text would pass as a
    // valid demo.
    EXPECT_FALSE(commands.empty()) << demo;
}

// Looks for the verbs together with their arguments, so a change to a command's usage has to be
// made here as well.
TEST(ScriptHelp, ListsEveryVerb) {
    const std::string help = script::help();
    for (const char *verb : {"menu PATH", "click X Y", "click-caption TEXT", "press X Y", "drag X Y", "release X Y",
                             "type TEXT", "key NAME", "wait SECONDS", "frames N", "user LAT LON ELEV HEADING",
                             "fly-to LAT LON ELEV SECONDS", "fly-track FILE", "camera X Y Z", "screenshot NAME.png",
                             "trace-start FILE.csv", "trace-stop", "time-of-day HH:MM[:SS]", "echo TEXT", "disable-plugin NAME",
                             "enable-plugin NAME"})
        EXPECT_TRUE(contains(help, verb)) << verb;
}

// Runs the built xpsim on a root with the test module; answers its exit code.
class XpsimRun : public ::testing::Test {
protected:
    // The test module supplies the menu, the window and the log lines that the scenarios below
    // rely on.
    void SetUp() override { root_.install("Test", "Test"); }

    // Writes the script into the root and runs the command through the shell, keeping its output
    // in output_. Paths are quoted but options are not, so one string can carry several options.
    int run(const std::string &script, const std::string &options = "") {
        root_.write("scenario.script", script);
        const std::string command = testing::quoted(testing::buildDir() / "sim" / "xpsim") + " --root " +
                                    testing::quoted(root_.path()) + " --out " + testing::quoted(out()) + " " +
                                    options + " " + testing::quoted(root_.path() / "scenario.script");
        return testing::runCommand(command, output_);
    }
    std::filesystem::path out() const { return root_.path() / "out"; }

    TestRoot root_;
    std::string output_;
};

// Goes the whole way from the menu to the picture: the click must reach the module's button, and
// the module's answer must show in the caption before the screenshot is taken.
TEST_F(XpsimRun, ClicksTheModulesButtonAndTakesAScreenshot) {
    const int exit = run(
        "menu \"Plugins/Test Module/Show Window\"\n"
        "click-caption \" Press Me\"\n"
        "expect-caption \"Presses: 1\"\n"
        "screenshot pictures/window.png\n"
        "echo pressed once\n");
    ASSERT_EQ(exit, 0) << output_;
    EXPECT_TRUE(contains(output_, "pressed once\n"));
    EXPECT_TRUE(contains(output_, "xpsim: plug-in 1 \"Test Module\" (volantra.tests.module)"));
    EXPECT_TRUE(contains(output_, "xpsim: outputs in " + out().string() + "\n")) << output_;
    // The log is expected in the output folder too, next to the pictures; other tests here read it
    // from the root.
    EXPECT_TRUE(contains(TestRoot::read(out() / "Log.txt"), "Test Module: button pressed 1\n"));
    render::Image image;
    // The script names a subfolder that nothing in this test creates, so the run has to make it.
    // Reading the picture back shows that it is a complete PNG and not just a file.
    ASSERT_TRUE(render::readPng((out() / "pictures" / "window.png").string(), image)) << output_;
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
}

// The first line is good and would run if commands were carried out as they are read. The absent
// log shows that the whole script is parsed before the simulator starts.
TEST_F(XpsimRun, ABadLineFailsTheRunWithItsNumberBeforeAnythingRuns) {
    EXPECT_EQ(run("frames 1\n# fine\nclik 1 2\n"), 1);
    EXPECT_TRUE(contains(output_, "scenario.script: line 3: unknown verb \"clik\"")) << output_;
    EXPECT_FALSE(std::filesystem::exists(root_.path() / "Log.txt")) << "no module was loaded";
}

// This script parses well, since a missing widget can be found out only while running. The
// commands after the failure are skipped, but the module is still stopped in the ordinary way, as
// its log shows.
TEST_F(XpsimRun, AFailingCommandEndsTheRunWithItsNumber) {
    EXPECT_EQ(run("frames 1\nclick-caption \" Nowhere\"\necho not reached\n", "--no-render"), 1);
    EXPECT_TRUE(contains(output_, "line 2: click-caption: no visible widget with the caption \" Nowhere\""))
        << output_;
    EXPECT_FALSE(contains(output_, "not reached"));
    EXPECT_TRUE(contains(TestRoot::read(root_.path() / "Log.txt"), "Test Module: stop in Test after")) << "still shut down";
}

// 08:15 is 8 * 3600 + 15 * 60 = 29700 seconds, and two seconds later the clock reads 29702. A
// plain number is taken as seconds of the day. At four times the speed, one second of waiting
// moves the clock from 3600 to 3604.
TEST_F(XpsimRun, TimeOfDayJumpsTheClockWhichRunsOnFromThere) {
    const int exit = run(
        "time-of-day 08:15\n"
        "expect-dataref sim/time/zulu_time_sec 29700 0.02\n"
        "wait 2\n"
        "expect-dataref sim/time/zulu_time_sec 29702 0.04\n"
        "time-of-day 3600\n"
        "set-dataref sim/time/sim_speed 4\n"
        "wait 1\n"
        "expect-dataref sim/time/zulu_time_sec 3604 0.1\n",
        "--no-render");
    EXPECT_EQ(exit, 0) << output_;
    // The day ends before 86400, so that value is refused just like an hour of 25 or a minute of
    // 61.
    for (const char *bad : {"25:00", "12:61", "86400", "noon"}) {
        EXPECT_EQ(run(std::string("time-of-day ") + bad + "\n", "--no-render"), 1) << bad;
        EXPECT_TRUE(contains(output_, "time-of-day: the time of day is hh:mm[:ss]")) << output_;
    }
}

// At 20 frames a second a wait of 0.05 is one frame. The trace therefore has a heading, four lines
// and one more; the two frames after trace-stop must not be in it.
TEST_F(XpsimRun, WritesTheTraceOfTheFramesItRan) {
    ASSERT_EQ(run("trace-start trace.csv\nframes 4\nwait 0.05\ntrace-stop\nframes 2\n", "--no-render --fps 20"), 0)
        << output_;
    EXPECT_EQ(testing::lines(TestRoot::read(out() / "trace.csv")).size(), 1u + 4u + 1u);
}

// Builds its command itself because run() adds a script in any case. Here --seconds decides when
// the run ends.
TEST_F(XpsimRun, RunsSecondsWithoutAScript) {
    std::string output;
    const std::string xpsim = testing::quoted(testing::buildDir() / "sim" / "xpsim");
    ASSERT_EQ(testing::runCommand(xpsim + " --root " + testing::quoted(root_.path()) + " --seconds 2 --fps 30 --out " +
                                      testing::quoted(out()) + " --no-render",
                                  output),
              0)
        << output;
    const std::string log = root_.log();
    // The two lines have to follow each other directly: the module is disabled before it is
    // stopped, with nothing of its own logged between.
    EXPECT_TRUE(contains(log, "Test Module: disable in Test\nTest Module: stop in Test after")) << log;
    EXPECT_TRUE(contains(output, "xpsim: log ")) << output;
}

// OpenGL needs an older version, here 11500, as versions from 12000 on refuse it. The first
// command checks that the module sees the chosen renderer.
TEST_F(XpsimRun, DisablesAndEnablesAPlugInByNameOnTheChosenRenderer) {
    ASSERT_EQ(run("expect-dataref sim/graphics/view/using_modern_driver 0\n"
                  "disable-plugin \"Test Module\"\nframes 5\nenable-plugin \"Test Module\"\n",
                  "--no-render --version 11500 --renderer opengl"),
              0)
        << output_;
    const std::string log = root_.log();
    // Five frames pass between the two lines, and the module must log nothing in them while it is
    // disabled.
    EXPECT_TRUE(contains(log, "Test Module: disable in Test\nTest Module: enable\n")) << log;
    EXPECT_EQ(run("disable-plugin Nobody\n", "--no-render"), 1);
    EXPECT_TRUE(contains(output_, "line 1: disable-plugin: no plug-in named \"Nobody\" is loaded")) << output_;
}

// Exit code 2 stands for a wrong command line, apart from the 1 of a script that is bad or fails.
// No test module is installed in this root, as these runs end at their options.
TEST(XpsimOptions, BadOptionsGiveExitCode2WithAMessage) {
    TestRoot root;
    const std::string xpsim = testing::quoted(testing::buildDir() / "sim" / "xpsim");
    // Starts with a blank so that it can be joined to the command as it is. The first two rows do
    // without it, because the root itself is what they get wrong.
    const std::string rootOption = " --root " + testing::quoted(root.path());
    struct Case {
        std::string arguments, message;
    };
    const Case cases[] = {
        {"", "--root DIR is required"},
        {" --root " + testing::quoted(root.path() / "missing"), "is not a folder"},
        {rootOption + " --frobnicate", "unknown option --frobnicate"},
        {rootOption + " --seconds", "--seconds needs"},
        {rootOption + " --seconds -1", "--seconds needs"},
        {rootOption + " --aircraft 21", "--aircraft needs a number from 1 to 20"},
        {rootOption + " --fps 0", "--fps needs"},
        {rootOption + " --origin-shift -1", "--origin-shift needs a distance in metres"},
        {rootOption + " --version x", "--version needs"},
        {rootOption + " a.script b.script", "only one script"},
        {rootOption + " --renderer vulkan", "--renderer needs modern or opengl"},
        {rootOption + " --renderer opengl", "version 12000 and later always render with the modern back end"},
        {rootOption + " --version 11000 --renderer modern", "versions before 11500 have no modern back end"},
    };
    for (const Case &c : cases) {
        std::string output;
        // The row with --renderer opengl and no version expects the message for 12000 and later,
        // so the default version must be one of those.
        EXPECT_EQ(testing::runCommand(xpsim + c.arguments, output), 2) << c.arguments;
        EXPECT_TRUE(contains(output, c.message)) << c.arguments << ": " << output;
    }
    std::string help;
    // Help is answered without a root, although other runs require one, and it counts as success.
    EXPECT_EQ(testing::runCommand(xpsim + " --help", help), 0);
    for (const char *option : {"--root", "--seconds", "--out", "--version", "--aircraft", "--no-colour-datarefs",
                               "--fps", "--no-render", "--renderer", "fly-track FILE", "--origin-shift",
                               "origin-shift METRES"})
        EXPECT_TRUE(contains(help, option)) << option;
}

}  // namespace
}  // namespace xpsim
