// Drawing callbacks: registration keys, phases, before flags and the order of calls.
#include <XPLMDisplay.h>

#include <string>
#include <vector>

#include "host/display.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

// Callbacks are registered through the XPLM functions, the host is told to run one phase with one
// before flag, and the tests look at who was called and what the host answered. The two callbacks
// append to the shared list of calls, taking their name from the refcon. The answer of draw is a
// global that a test can change between runs. Both globals outlive a test, so SetUp resets them.
struct Call {
    XPLMDrawingPhase phase;
    int before;
    std::string who;
};
std::vector<Call> calls;
int suppressAnswer = 1;

int draw(XPLMDrawingPhase phase, int before, void *refcon) {
    calls.push_back({phase, before, static_cast<const char *>(refcon)});
    return suppressAnswer;
}

// Removes itself while the host is still walking its callbacks, using the arguments it was called
// with as the key.
int drawAndUnregister(XPLMDrawingPhase phase, int before, void *refcon) {
    calls.push_back({phase, before, static_cast<const char *>(refcon)});
    XPLMUnregisterDrawCallback(drawAndUnregister, phase, before, refcon);
    return 1;
}

// Writable arrays, since the refcon is a non-const void pointer. Their addresses are also part of
// the registration key.
char kFirst[] = "first", kSecond[] = "second", kThird[] = "third";

class DrawCallbackTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        calls.clear();
        suppressAnswer = 1;
    }
    static std::vector<std::string> whoWasCalled() {
        std::vector<std::string> out;
        for (const auto &c : calls) out.push_back(c.who);
        return out;
    }
};

TEST_F(DrawCallbackTest, RegistrationAnswersWhetherThePhaseExistsAndUnregisteringNeedsTheExactKey) {
    EXPECT_EQ(XPLMRegisterDrawCallback(draw, xplm_Phase_Airplanes, 0, kFirst), 1);
    EXPECT_EQ(XPLMRegisterDrawCallback(draw, xplm_Phase_Window, 1, kFirst), 1);
    EXPECT_EQ(XPLMRegisterDrawCallback(draw, 7, 0, kFirst), 0);
    EXPECT_EQ(XPLMRegisterDrawCallback(draw, 101, 0, kFirst), 0);  // local map phases are gone

    // Each of the next three calls gets one part of the key wrong: the before flag, the refcon,
    // then the before flag of the window registration. None may remove anything, or the exact key
    // after them would fail.
    EXPECT_EQ(XPLMUnregisterDrawCallback(draw, xplm_Phase_Airplanes, 1, kFirst), 0);
    EXPECT_EQ(XPLMUnregisterDrawCallback(draw, xplm_Phase_Airplanes, 0, kSecond), 0);
    EXPECT_EQ(XPLMUnregisterDrawCallback(draw, xplm_Phase_Window, 0, kFirst), 0);
    EXPECT_EQ(XPLMUnregisterDrawCallback(draw, xplm_Phase_Airplanes, 0, kFirst), 1);
    EXPECT_EQ(XPLMUnregisterDrawCallback(draw, xplm_Phase_Airplanes, 0, kFirst), 0);

    // The window registration still exists, but it belongs to another phase and must not run here.
    display::callDrawCallbacks(xplm_Phase_Airplanes, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DrawCallbackTest, OnlyTheCallbacksOfThePhaseAndBeforeFlagRunInRegistrationOrder) {
    // "second" is registered ahead of "first", so the expected order can come only from
    // registration, not from the names.
    XPLMRegisterDrawCallback(draw, xplm_Phase_Airplanes, 0, kSecond);
    XPLMRegisterDrawCallback(draw, xplm_Phase_Airplanes, 1, kThird);
    XPLMRegisterDrawCallback(draw, xplm_Phase_Window, 0, kThird);
    XPLMRegisterDrawCallback(draw, xplm_Phase_Airplanes, 0, kFirst);

    display::callDrawCallbacks(xplm_Phase_Airplanes, 0);
    EXPECT_EQ(whoWasCalled(), (std::vector<std::string>{"second", "first"}));
    for (const auto &c : calls) {
        EXPECT_EQ(c.phase, xplm_Phase_Airplanes);
        EXPECT_EQ(c.before, 0);
    }
    calls.clear();
    display::callDrawCallbacks(xplm_Phase_Airplanes, 1);
    EXPECT_EQ(whoWasCalled(), (std::vector<std::string>{"third"}));
}

// The host's answer is 1 when the simulator should draw and 0 when a before callback has
// suppressed it.
TEST_F(DrawCallbackTest, ABeforeCallbackAnsweringZeroSuppressesTheSimulatorsDrawing) {
    XPLMRegisterDrawCallback(draw, xplm_Phase_Airplanes, 1, kFirst);
    XPLMRegisterDrawCallback(draw, xplm_Phase_Airplanes, 0, kSecond);
    EXPECT_EQ(display::callDrawCallbacks(xplm_Phase_Airplanes, 1), 1);
    suppressAnswer = 0;
    EXPECT_EQ(display::callDrawCallbacks(xplm_Phase_Airplanes, 1), 0);
    EXPECT_EQ(display::callDrawCallbacks(xplm_Phase_Airplanes, 0), 1);  // after: ignored
}

// Round one calls both, round two only the one that is left. If the removal upset the walk,
// "second" would be missing from round one.
TEST_F(DrawCallbackTest, ACallbackMayUnregisterItselfWhileTheOthersStillRun) {
    XPLMRegisterDrawCallback(drawAndUnregister, xplm_Phase_Window, 0, kFirst);
    XPLMRegisterDrawCallback(draw, xplm_Phase_Window, 0, kSecond);
    display::callDrawCallbacks(xplm_Phase_Window, 0);
    display::callDrawCallbacks(xplm_Phase_Window, 0);
    EXPECT_EQ(whoWasCalled(), (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_EQ(XPLMUnregisterDrawCallback(drawAndUnregister, xplm_Phase_Window, 0, kFirst), 0);
}

}  // namespace
}  // namespace xpsim::testing
