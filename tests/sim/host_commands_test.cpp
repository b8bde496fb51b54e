// Commands, their handlers and the plug-ins' own information as the host answers it.
#include <XPLMPlugin.h>
#include <XPLMUtilities.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/commands.h"
#include "host/plugins.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

// Registers command handlers with the host, triggers the commands and checks which handlers ran,
// in what phase and on behalf of which plug-in. The handlers append to one list shared by the
// whole file, which the fixture empties before each test. The last test leaves commands aside and
// looks up plug-ins by signature and number.
struct Call {
    XPLMCommandPhase phase;
    XPLMPluginID plugin;
    int tag;
};
std::vector<Call> calls;

// The refcon is read as an int, so a registration must pass the address of one that lives as long
// as the handler can be called. Answering 1 lets the handlers after it run.
int Record(XPLMCommandRef, XPLMCommandPhase phase, void *refcon) {
    calls.push_back({phase, plugins::current(), *static_cast<int *>(refcon)});
    return 1;
}

// Notes the call like Record, then answers 0 to stop the handlers that would follow. Record
// ignores the command, so null will do for it.
int Swallow(XPLMCommandRef, XPLMCommandPhase phase, void *refcon) {
    Record(nullptr, phase, refcon);
    return 0;
}

class CommandsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        calls.clear();
    }
    int first = 1, second = 2;
};

TEST_F(CommandsTest, InvokedCommandBeginsAndEndsInEachHandlersPlugin) {
    XPLMCommandRef command;
    {
        // Plug-in 5 is the caller only within this block. The invocations come after it, so a
        // handler that still sees 5 shows that the host kept the owner from registration and
        // restored it for the call.
        plugins::CallingPlugin calling(5);
        command = XPLMCreateCommand("volantra/recorder/toggle", "Start or stop recording");
        XPLMRegisterCommandHandler(command, Record, 0, &first);
    }
    EXPECT_EQ(XPLMCreateCommand("volantra/recorder/toggle", "again"), command) << "one command per name";
    EXPECT_EQ(XPLMFindCommand("volantra/recorder/toggle"), command);
    EXPECT_EQ(XPLMFindCommand("volantra/recorder/none"), nullptr);

    ASSERT_TRUE(commands::invoke("volantra/recorder/toggle"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].phase, xplm_CommandBegin);
    EXPECT_EQ(calls[1].phase, xplm_CommandEnd);
    EXPECT_EQ(calls[0].plugin, 5);
    EXPECT_FALSE(commands::invoke("volantra/recorder/none"));

    plugins::add(5, {"/sim/Resources/plugins/VolantraRecorder/64/lin.xpl", "", "", ""});
    plugins::setEnabled(5, false);
    // The answer is true because the command exists, even though its one handler is skipped.
    EXPECT_TRUE(commands::invoke("volantra/recorder/toggle"));
    EXPECT_EQ(calls.size(), 2u) << "a disabled plug-in hears nothing";

    // Enabled again first, so that the silence below comes from unregistering the handler and not
    // from the disabled plug-in.
    plugins::setEnabled(5, true);
    XPLMUnregisterCommandHandler(command, Record, 0, &first);
    XPLMCommandOnce(command);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CommandsTest, BeforeHandlerAnsweringZeroStopsTheOthers) {
    XPLMCommandRef command = XPLMCreateCommand("sim/test/thing", "");
    XPLMRegisterCommandHandler(command, Record, 0, &first);
    // The 1 asks to run before the simulator's own action and the 0 above asks to run after it, so
    // Swallow goes first although it was registered second. Both noted calls carry its tag, one
    // for begin and one for end; had Record run too, there would be four.
    XPLMRegisterCommandHandler(command, Swallow, 1, &second);
    XPLMCommandOnce(command);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tag, 2);
    EXPECT_EQ(calls[1].tag, 2);
}

TEST_F(CommandsTest, PluginsFindThemselvesAndEachOther) {
    plugins::add(1, {"/sim/Resources/plugins/Volantra/64/lin.xpl", "", "", ""});
    plugins::setIdentity(1, {"/sim/Resources/plugins/Volantra/64/lin.xpl", "Volantra", "corvelstrand.projects.volantra",
                             "A plug-in that displays traffic."});
    // Plug-in 2 gets a path but no identity, which leaves its name and signature empty. Its path
    // must be available all the same.
    plugins::add(2, {"/sim/Resources/plugins/VolantraRecorder/64/lin.xpl", "", "", ""});
    plugins::CallingPlugin calling(2);
    EXPECT_EQ(XPLMGetMyID(), 2);
    const XPLMPluginID volantra = XPLMFindPluginBySignature("corvelstrand.projects.volantra");
    ASSERT_EQ(volantra, 1);
    char name[256], path[256];
    XPLMGetPluginInfo(volantra, name, path, nullptr, nullptr);
    EXPECT_STREQ(name, "Volantra");
    EXPECT_STREQ(path, "/sim/Resources/plugins/Volantra/64/lin.xpl");
    // Null is passed for the answers that are not wanted, and the host must skip them.
    XPLMGetPluginInfo(2, nullptr, path, nullptr, nullptr);
    EXPECT_STREQ(path, "/sim/Resources/plugins/VolantraRecorder/64/lin.xpl") << "known before its start answered";
    EXPECT_EQ(XPLMFindPluginBySignature("nobody"), XPLM_NO_PLUGIN_ID);
}

}  // namespace
}  // namespace xpsim::testing
