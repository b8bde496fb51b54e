// Flight loops: when they are called, with what, and what their answers do.
#include <XPLMProcessing.h>

#include <vector>

#include "host/plugins.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

// Records the frames of its calls and answers from a script: the answer for the n-th call,
// the last one repeated.
struct Recorder {
    // The script needs at least one answer, because record reads an entry on its first call.
    explicit Recorder(std::vector<float> script) : answers(std::move(script)) {}
    std::vector<float> answers;
    std::vector<int> frames;
    std::vector<float> sinceLastCall;
    std::vector<float> sinceLastLoop;
    std::vector<int> counters;
};

// The refcon is the Recorder itself, so many loops can share this one function and still keep
// separate records.
float record(float sinceLastCall, float sinceLastLoop, int counter, void *refcon) {
    auto *r = static_cast<Recorder *>(refcon);
    r->frames.push_back(frameNumber());
    r->sinceLastCall.push_back(sinceLastCall);
    r->sinceLastLoop.push_back(sinceLastLoop);
    r->counters.push_back(counter);
    // The call is already in frames, so size() - 1 is its index: the first call reads answers[0].
    // With a script of one answer the second term is 0, and that answer repeats.
    const size_t n = std::min(r->frames.size() - 1, r->answers.size() - 1);
    return r->answers[n];
}

using ProcessingTest = HostTest;

// Intervals and answers share one convention: positive is seconds of simulated time, negative is a
// number of flight loops, zero is inactive.
struct CadenceCase {
    const char *what;
    float registeredInterval;
    std::vector<float> answers;
    int framesRun;
    std::vector<int> expectedFrames;
};

TEST_F(ProcessingTest, CallsFollowTheRegisteredIntervalAndTheAnswers) {
    // A frame is a sixtieth of a second, so 0.05 s is three frames. A deadline counts from the
    // frame of the call, not from the deadline before it: 0.02 s is 1.2 frames, called at frame 2;
    // 0.025 s more is 3.5 frames, called at 4; then 5.5, called at 6.
    const CadenceCase cases[] = {
        {"one second, then never", 1.0f, {0.0f}, 200, {60}},
        {"one second, then every half second", 1.0f, {0.5f}, 150, {60, 90, 120, 150}},
        {"a sixtieth answered as a float runs every frame", 1.0f, {1.0f / 60}, 63, {60, 61, 62, 63}},
        {"a twentieth runs every third frame", 1.0f, {0.05f}, 70, {60, 63, 66, 69}},
        {"deadline between frames: first frame after it", 0.02f, {0.025f}, 6, {2, 4, 6}},
        {"next flight loop, then every second loop", -1.0f, {-2.0f}, 7, {1, 3, 5, 7}},
        {"after three loops, then each loop", -3.0f, {-1.0f}, 5, {3, 4, 5}},
        {"registered inactive", 0.0f, {-1.0f}, 100, {}},
    };
    for (const CadenceCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Frame numbers start again from zero, so each row counts its expected frames from 1.
        resetHost();
        Recorder r(c.answers);
        XPLMRegisterFlightLoopCallback(record, c.registeredInterval, &r);
        runFrames(c.framesRun);
        EXPECT_EQ(r.frames, c.expectedFrames);
        // The recorder ends with this iteration, so the host must not keep a pointer to it.
        XPLMUnregisterFlightLoopCallback(record, &r);
    }
}

TEST_F(ProcessingTest, ElapsedParametersAreSimTimeSinceTheLastCallAndTheLastLoop) {
    Recorder r({0.5f});
    runFrames(30);  // registered half a second into the run
    XPLMRegisterFlightLoopCallback(record, 1.0f, &r);
    runFrames(120);
    ASSERT_EQ(r.frames, (std::vector<int>{90, 120, 150}));
    // There is no earlier call, so the time counts from the registration: frames 30 to 90 are one
    // second.
    EXPECT_FLOAT_EQ(r.sinceLastCall[0], 1.0f);
    EXPECT_FLOAT_EQ(r.sinceLastCall[1], 0.5f);
    EXPECT_FLOAT_EQ(r.sinceLastLoop[0], 1.0f / 60);
    EXPECT_EQ(r.counters, r.frames);
    EXPECT_EQ(XPLMGetCycleNumber(), 150);
    EXPECT_FLOAT_EQ(XPLMGetElapsedTime(), 2.5f);
}

TEST_F(ProcessingTest, AnAnswerOfZeroKeepsTheLoopRegisteredButInactive) {
    Recorder r({0.0f});
    XPLMRegisterFlightLoopCallback(record, -1.0f, &r);
    runFrames(10);
    EXPECT_EQ(r.frames, (std::vector<int>{1}));
    // Still registered: it can be scheduled again.
    XPLMSetFlightLoopCallbackInterval(record, -2.0f, 1, &r);
    // Due two loops after frame 10, at 12. The answer is 0 again, so frames 13 to 15 bring no
    // call.
    runFrames(5);
    EXPECT_EQ(r.frames, (std::vector<int>{1, 12}));
}

TEST_F(ProcessingTest, SetIntervalCountsFromNowOrFromTheLastCall) {
    Recorder fromNow({0.0f}), fromLast({0.0f});
    XPLMRegisterFlightLoopCallback(record, -1.0f, &fromNow);
    XPLMRegisterFlightLoopCallback(record, -1.0f, &fromLast);
    runFrames(30);  // both ran at frame 1, now inactive
    // The third argument picks the start: 1 counts from now, 30 + 60 = 90, and 0 from the last
    // call, 1 + 60 = 61. The sixty frames that follow end exactly at 90, so both calls fall within
    // the run.
    XPLMSetFlightLoopCallbackInterval(record, 1.0f, 1, &fromNow);
    XPLMSetFlightLoopCallbackInterval(record, 1.0f, 0, &fromLast);
    runFrames(60);
    EXPECT_EQ(fromNow.frames, (std::vector<int>{1, 90}));
    EXPECT_EQ(fromLast.frames, (std::vector<int>{1, 61}));
}

struct Unregistering {
    Recorder *other = nullptr;  // unregisters this one instead of itself when set
    int calls = 0;
};

float unregisterInside(float, float, int, void *refcon) {
    auto *u = static_cast<Unregistering *>(refcon);
    ++u->calls;
    if (u->other)
        XPLMUnregisterFlightLoopCallback(record, u->other);
    else
        XPLMUnregisterFlightLoopCallback(unregisterInside, u);
    // Asks for the next loop, so a loop that removed itself would run again if this answer were
    // still used.
    return -1.0f;
}

TEST_F(ProcessingTest, UnregisteringInsideACallbackIsSafe) {
    Unregistering self;
    Recorder before({-1.0f}), after({-1.0f});
    XPLMRegisterFlightLoopCallback(record, -1.0f, &before);
    XPLMRegisterFlightLoopCallback(unregisterInside, -1.0f, &self);
    // Registered behind the loop that removes itself: frame 1 in its record shows that the removal
    // did not make the host skip the next loop.
    XPLMRegisterFlightLoopCallback(record, -1.0f, &after);
    runFrames(3);
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(before.frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(after.frames, (std::vector<int>{1, 2, 3}));

    // A callback that unregisters a loop not yet called this frame stops it at once.
    Unregistering killer;
    Recorder victim({-1.0f});
    killer.other = &victim;
    XPLMRegisterFlightLoopCallback(unregisterInside, -1.0f, &killer);
    XPLMRegisterFlightLoopCallback(record, -1.0f, &victim);
    runFrames(2);
    EXPECT_TRUE(victim.frames.empty());
    EXPECT_EQ(killer.calls, 2);
}

TEST_F(ProcessingTest, LoopsAreIdentifiedByCallbackAndRefcon) {
    Recorder a({-1.0f}), b({-1.0f});
    XPLMRegisterFlightLoopCallback(record, -1.0f, &a);
    XPLMRegisterFlightLoopCallback(record, -1.0f, &b);
    XPLMUnregisterFlightLoopCallback(record, &a);
    runFrames(2);
    EXPECT_TRUE(a.frames.empty());
    EXPECT_EQ(b.frames, (std::vector<int>{1, 2}));
}

float rememberCaller(float, float, int, void *refcon) {
    *static_cast<XPLMPluginID *>(refcon) = plugins::current();
    return 0.0f;
}

TEST_F(ProcessingTest, CallbacksRunAsThePluginThatRegisteredThem) {
    XPLMPluginID seen = XPLM_NO_PLUGIN_ID;
    {
        // This guard ends before the frame runs, so the 4 seen by the callback can only come from
        // what the host kept at registration.
        plugins::CallingPlugin calling(4);
        XPLMRegisterFlightLoopCallback(rememberCaller, -1.0f, &seen);
    }
    runFrames(1);
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(plugins::current(), XPLM_NO_PLUGIN_ID);
}

}  // namespace
}  // namespace xpsim::testing
