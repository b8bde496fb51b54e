// The loader: which files it loads, the entry points in order, failures reported by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <XPLMPlugin.h>

#include "driver/loader.h"
#include "driver/simulator.h"
#include "driver_test_root.h"
#include "host/menus.h"
#include "host/world.h"

namespace xpsim {
namespace {

using testing::TestRoot;

// Only the root differs from the defaults, so the loader looks for plug-ins under the test's own
// folder.
HostConfig configFor(const TestRoot &root) {
    HostConfig config;
    config.root = root.root();
    return config;
}

// The lines of the log that start with the prefix, with the prefix removed.
std::vector<std::string> logLines(const TestRoot &root, const std::string &prefix) {
    std::vector<std::string> found;
    for (const std::string &line : testing::lines(root.log()))
        if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
    return found;
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST(LoaderFindModules, TakesTheFatLayoutFirstInSortedFolderOrder) {
    TestRoot root;
    // Beta is written before Alpha, yet Alpha comes first in the result, and with one entry
    // although it has both layouts. Gamma has no lin.xpl and loose.xpl has no folder of its own,
    // so neither is listed. The files are empty and still found: the search goes by path, not by
    // content.
    root.write("Resources/plugins/Beta/lin.xpl", "");
    root.write("Resources/plugins/Alpha/64/lin.xpl", "");
    root.write("Resources/plugins/Alpha/lin.xpl", "");
    root.write("Resources/plugins/Gamma/win.xpl", "");
    root.write("Resources/plugins/Gamma/64/mac.xpl", "");
    root.write("Resources/plugins/loose.xpl", "");
    const std::vector<std::string> expected = {(root.pluginFolder("Alpha") / "64" / "lin.xpl").string(),
                                               (root.pluginFolder("Beta") / "lin.xpl").string()};
    EXPECT_EQ(loader::findModules(root.root()), expected);
}

TEST(LoaderFindModules, ARootWithoutPluginFolderHasNoModules) {
    TestRoot root;
    // A missing folder has to give an empty list rather than an exception.
    std::filesystem::remove_all(root.path() / "Resources");
    EXPECT_TRUE(loader::findModules(root.root()).empty());
}

TEST(Loader, StartsAndEnablesAGoodModuleAndReportsTheBadOnesByName) {
    TestRoot root;
    root.write("Resources/plugins/Broken/64/lin.xpl", "this is not a shared object\n");
    root.install("Incomplete", "Incomplete");
    // With false the module goes straight into its folder as lin.xpl instead of into the 64
    // subfolder.
    root.install("Refusing", "Refusing", false);
    root.install("Test", "Test");
    Simulator simulator(configFor(root), false);

    // Four folders hold a module file, but one that fails to load or refuses to start is not kept
    // and takes no number, so Test is plug-in 1.
    ASSERT_EQ(simulator.plugins().size(), 1u);
    const LoadedPlugin &plugin = simulator.plugins()[0];
    EXPECT_EQ(plugin.id, 1);
    EXPECT_EQ(plugin.name, "Test Module");
    EXPECT_EQ(plugin.signature, "volantra.tests.module");
    EXPECT_EQ(plugin.description, "A module of the tests: a window with a button.");
    EXPECT_TRUE(plugin.enabled);
    EXPECT_EQ(plugin.path, (root.pluginFolder("Test") / "64" / "lin.xpl").string());

    const std::vector<std::string> &report = simulator.loadReport();
    ASSERT_EQ(report.size(), 3u);
    // Only the start is compared, because the rest is the error text for a file that is not a
    // shared object.
    EXPECT_EQ(report[0].rfind("Broken: failed to load: ", 0), 0u) << report[0];
    EXPECT_EQ(report[1], "Incomplete: failed to load: missing entry point XPluginReceiveMessage");
    EXPECT_EQ(report[2], "Refusing: XPluginStart answered 0, the module is not used");

    simulator.stop();
    const std::string log = root.log();
    for (const std::string &line : report) EXPECT_TRUE(contains(log, "xpsim: " + line)) << line;
    // A module that answers 0 from XPluginStart gets no later call that it would log, neither
    // enable nor stop, even at shutdown.
    EXPECT_EQ(logLines(root, "Refusing Module: "), std::vector<std::string>{"start"});
    // The entry points are looked up before XPluginStart is called, so a module that lacks one
    // does not get to log its start.
    EXPECT_TRUE(logLines(root, "Incomplete Module: ").empty());
    EXPECT_EQ(logLines(root, "Test Module: ").front(), "start in Test");
}

TEST(Loader, EachPlugInIsKnownByIdPathAndSignature) {
    TestRoot root;
    root.install("PlaneHolder", "PlaneHolder");
    root.install("Test", "Test", false);
    Simulator simulator(configFor(root), false);
    ASSERT_EQ(simulator.plugins().size(), 2u);
    const XPLMPluginID holder = XPLMFindPluginBySignature("volantra.tests.plane_holder");
    const XPLMPluginID test = XPLMFindPluginBySignature("volantra.tests.module");
    EXPECT_EQ(holder, simulator.pluginNamed("Plane Holder"));
    EXPECT_EQ(test, simulator.pluginNamed("Test Module"));
    EXPECT_EQ(XPLMFindPluginBySignature("nobody.has.this"), XPLM_NO_PLUGIN_ID);

    char name[256], path[256], signature[256], description[256];
    XPLMGetPluginInfo(test, name, path, signature, description);
    EXPECT_STREQ(name, "Test Module");
    // Test was installed without the 64 subfolder, and the path shows the layout it was found in.
    EXPECT_EQ(std::string(path), (root.pluginFolder("Test") / "lin.xpl").string());
    EXPECT_STREQ(signature, "volantra.tests.module");
    EXPECT_STREQ(description, "A module of the tests: a window with a button.");
    XPLMGetPluginInfo(holder, nullptr, path, nullptr, nullptr);
    EXPECT_EQ(std::string(path), (root.pluginFolder("PlaneHolder") / "64" / "lin.xpl").string());
    // The buffers still hold the answers of the calls above, so an unknown id has to clear them.
    XPLMGetPluginInfo(99, name, path, nullptr, nullptr);
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(path, "");
}

// The simulator answers the module's absolute path, however its folder was named to it.
TEST(Loader, ModulePathsAreAbsoluteForARelativeRoot) {
    TestRoot root;
    root.install("Test", "Test");
    HostConfig config = configFor(root);
    config.root = std::filesystem::relative(root.path()).string() + "/";
    // Makes sure the root really is relative; with an absolute one the test would prove nothing.
    ASSERT_NE(config.root.front(), '/');
    Simulator simulator(config, false);
    char path[256];
    XPLMGetPluginInfo(XPLMFindPluginBySignature("volantra.tests.module"), nullptr, path, nullptr, nullptr);
    EXPECT_EQ(std::string(path), (root.pluginFolder("Test") / "64" / "lin.xpl").string());
    EXPECT_EQ(simulator.plugins().at(0).path, std::string(path));
}

// Disabled, a plug-in gets no callbacks and loses the aircraft; enabled again, it goes on.
TEST(Loader, DisablingTakesCallbacksAndPlaneAccessAway) {
    TestRoot root;
    root.install("PlaneHolder", "PlaneHolder");
    root.install("Test", "Test");
    Simulator simulator(configFor(root), false);
    const XPLMPluginID holder = simulator.pluginNamed("Plane Holder");
    const XPLMPluginID test = simulator.pluginNamed("Test Module");
    // PlaneHolder takes the aircraft in its enable, which has already run when the constructor
    // returns.
    EXPECT_EQ(world::planesHolder(), holder);

    simulator.runFrames(10);
    ASSERT_TRUE(simulator.disablePlugin(test));
    ASSERT_TRUE(simulator.disablePlugin(holder));
    // The host takes the aircraft away itself: the plug-in's log gets no "released" line for this.
    EXPECT_EQ(world::planesHolder(), XPLM_NO_PLUGIN_ID);
    // Index 0 is Plane Holder, because its folder sorts before Test.
    EXPECT_FALSE(simulator.plugins()[0].enabled);
    simulator.runFrames(30);  // the test module's flight loop is not called
    ASSERT_TRUE(simulator.enablePlugin(test));
    ASSERT_TRUE(simulator.enablePlugin(holder));
    EXPECT_EQ(world::planesHolder(), holder) << "its enable takes them again";
    ASSERT_TRUE(menus::pick({"Plugins", "Plane Holder", "Release Aircraft"}));
    EXPECT_EQ(world::planesHolder(), XPLM_NO_PLUGIN_ID);
    simulator.runFrames(5);
    EXPECT_FALSE(simulator.disablePlugin(42));
    simulator.stop();
    // The second enable brings "enable" and "window created" again, but no second start and no
    // second message 104. The loop count is the 10 frames before the disable plus the 5 after the
    // enable, 15; the 30 in between do not count.
    EXPECT_EQ(logLines(root, "Test Module: "),
              (std::vector<std::string>{"start in Test", "enable", "window created", "message 104 from 0",
                                        "disable in Test", "enable", "window created", "disable in Test",
                                        "stop in Test after 15 flight loops"}));
    // One "holding" line for each enable; the "released" line comes from the menu pick.
    EXPECT_EQ(logLines(root, "Plane Holder: "),
              (std::vector<std::string>{"holding the aircraft", "holding the aircraft", "released the aircraft"}));
}

TEST(Loader, CallsTheEntryPointsInTheSimulatorsOrder) {
    TestRoot root;
    root.install("Test", "Test");
    {
        Simulator simulator(configFor(root), false);
        simulator.runFrames(30);
    }
    // The simulator has gone out of scope, and its destructor has disabled and stopped the module,
    // so the log is complete here.
    const std::vector<std::string> calls = logLines(root, "Test Module: ");
    ASSERT_EQ(calls.size(), 6u) << root.log();
    EXPECT_EQ(calls[0], "start in Test");
    EXPECT_EQ(calls[1], "enable");
    EXPECT_EQ(calls[2], "window created");
    EXPECT_EQ(calls[3], "message 104 from 0") << "scenery loaded, from the simulator";
    EXPECT_EQ(calls[4], "disable in Test");
    // The loop count is left open here, and the next check only rules out zero.
    EXPECT_EQ(calls[5].rfind("stop in Test after ", 0), 0u);
    EXPECT_NE(calls[5], "stop in Test after 0 flight loops");
}

TEST(Loader, NumbersModulesInLoadOrderAndShutsThemDownInReverse) {
    TestRoot root;
    // Second is installed first, so the order checked below comes from the sorted folder names and
    // not from the order of installing.
    root.install("Test", "Second", false);
    root.install("Test", "First");
    {
        Simulator simulator(configFor(root), false);
        ASSERT_EQ(simulator.plugins().size(), 2u);
        EXPECT_EQ(simulator.plugins()[0].id, 1);
        EXPECT_EQ(simulator.plugins()[1].id, 2);
        EXPECT_EQ(simulator.plugins()[1].path, (root.pluginFolder("Second") / "lin.xpl").string());
    }
    std::vector<std::string> order;
    // Lines with " in " name the folder, so this drops the enable, window and message lines. The
    // cut at " after" turns a line such as "stop in Second after 0 flight loops" into "stop in
    // Second", so the loop count does not matter.
    for (const std::string &line : logLines(root, "Test Module: "))
        if (line.find(" in ") != std::string::npos) order.push_back(line.substr(0, line.find(" after")));
    // Second is both disabled and stopped before First is touched.
    const std::vector<std::string> expected = {"start in First", "start in Second", "disable in Second",
                                               "stop in Second", "disable in First", "stop in First"};
    EXPECT_EQ(order, expected);
}

TEST(Loader, StopRunsOnceAndLeavesTheSimulatorStill) {
    TestRoot root;
    root.install("Test", "Test");
    Simulator simulator(configFor(root), false);
    simulator.stop();
    // The second stop must not call an entry point again. The six log lines counted below are
    // start, enable, window created, message, disable and stop, one of each.
    simulator.stop();
    simulator.runFrames(5);
    EXPECT_FALSE(simulator.pickMenu({"Plugins", "Test Module", "Show Window"}));
    EXPECT_EQ(frameNumber(), 0);
    EXPECT_FALSE(simulator.plugins()[0].enabled);
    EXPECT_EQ(logLines(root, "Test Module: ").size(), 6u) << root.log();
}

// The symbols a module leaves undefined (without the C library's versioned ones), or defines.
std::set<std::string> dynamicSymbols(const std::filesystem::path &file, bool defined) {
    std::string output;
    const std::string command =
        std::string("nm -D ") + (defined ? "--defined-only " : "--undefined-only ") + testing::quoted(file);
    EXPECT_EQ(testing::runCommand(command, output), 0) << output;
    std::set<std::string> names;
    for (const std::string &line : testing::lines(output)) {
        std::istringstream fields(line);
        // A defined symbol has three fields, address, type and name, and an undefined one has two,
        // so type and name are taken from the end. For "U XPLMDebugString" the type is words[0].
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        if (words.size() < 2) continue;
        const std::string &type = words[words.size() - 2], &name = words.back();
        // A lower-case w marks a weak symbol without a definition, which may stay unresolved. A
        // name with '@' carries a library version.
        if (type == "w" || name.find('@') != std::string::npos) continue;
        names.insert(name);
    }
    return names;
}

TEST(LoaderSymbols, TheHostProvidesEverySdkFunctionTheModuleCalls) {
    const std::set<std::string> imported = dynamicSymbols(testing::fixtureModule("Test"), false);
    // Without this list a module with no imports at all would pass the loop at the end.
    for (const char *expected : {"XPLMDebugString", "XPLMFindPluginsMenu", "XPLMAppendMenuItem", "XPLMCreateMenu",
                                 "XPLMDestroyMenu", "XPLMRegisterFlightLoopCallback",
                                 "XPLMUnregisterFlightLoopCallback", "XPCreateWidget", "XPDestroyWidget",
                                 "XPSetWidgetProperty", "XPSetWidgetDescriptor", "XPGetWidgetDescriptor",
                                 "XPAddWidgetCallback", "XPShowWidget", "XPHideWidget"})
        EXPECT_EQ(imported.count(expected), 1u) << expected;

    const std::set<std::string> provided = dynamicSymbols(testing::buildDir() / "sim" / "libxpsim.so", true);
    // A sanitized build's modules also call the sanitizer runtime, which the process carries.
    std::set<std::string> from_sanitizer;
    std::string libraries;
    EXPECT_EQ(testing::runCommand("ldd " + testing::quoted(testing::fixtureModule("Test")), libraries), 0);
    for (const std::string &line : testing::lines(libraries)) {
        // ldd writes "name => path (address)". The path starts three characters after the arrow
        // and ends before " (", so its length is that position minus arrow minus 3.
        const size_t arrow = line.find("=> ");
        if (arrow == std::string::npos || (line.find("libasan") == std::string::npos && line.find("libubsan") == std::string::npos))
            continue;
        const std::string path = line.substr(arrow + 3, line.find(" (") - arrow - 3);
        from_sanitizer.merge(dynamicSymbols(path, true));
    }
    // Without a sanitizer library among the module's dependencies the set above is empty, and each
    // import is checked against libxpsim.so.
    for (const std::string &name : imported) {
        if (from_sanitizer.contains(name)) continue;
        EXPECT_EQ(provided.count(name), 1u) << name << " is not provided";
    }
}

TEST(LoaderSymbols, TheModuleExportsOnlyTheFiveEntryPoints) {
    const std::set<std::string> exported = dynamicSymbols(testing::fixtureModule("Test"), true);
    const std::set<std::string> expected = {"XPluginStart", "XPluginStop", "XPluginEnable", "XPluginDisable",
                                            "XPluginReceiveMessage"};
    // The sets must be equal, so an extra export fails the test just as a missing one does.
    EXPECT_EQ(exported, expected);
}

}  // namespace
}  // namespace xpsim
