// Playback runs on every frame and the drawing passes many times a second: they allocate
// nothing, in the plug-in or in the stand-in, with every window shown and refreshed.
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <string>

#include "generated_day.h"
#include "host/datarefs.h"
#include "host/menus.h"
#include "host/objects.h"
#include "model_library_fixture.h"
#include "playback/day_traffic.h"
#include "playback/instance_output.h"
#include "playback/track_loader.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "render/render.h"
#include "shell/callbacks.h"
#include "test_allocator.h"
#include "ui/control_panel.h"
#include "ui/day_traffic_window.h"
#include "widgets/popup_button.h"

namespace {

using namespace test_support;
using test_allocator::allocations;
using test_allocator::counting;

bool Pick(const char *item) { return xpsim::menus::pick({"Plugins", "Volantra", item}); }

struct FrameAllocations {
    long playback = 0, drawing = 0;
};

// The allocations of each frame's clock and per-frame hook, and of its drawing, over the
// frames; before_frame(frame) runs first in each frame, uncounted.
template <typename BeforeFrame>
FrameAllocations CountFrameAllocations(int frames, BeforeFrame before_frame) {
    FrameAllocations counted;
    xpsim::plugins::CallingPlugin calling(kPluginId);
    for (int frame = 0; frame < frames; ++frame) {
        xpsim::advanceClock();
        before_frame(frame);
        allocations = 0;
        counting = true;
        PlaybackClock(0.01f, 0.01f, frame, nullptr);
        EveryFrame(0.01f, 0.01f, frame, nullptr);
        counting = false;
        counted.playback += allocations;
        allocations = 0;
        counting = true;
        xpsim::render::drawFrame();
        counting = false;
        counted.drawing += allocations;
    }
    return counted;
}

// Every frame's playback time and placement, the clock's ticks and the drawing passes, with
// every window shown and refreshed: by FrameRate with extrapolation, at the recorded speed, and
// drawn as instances.
TEST(PlaybackAllocationTest, FramesTicksAndDrawingPassesWithEveryWindowShownAllocateNothing) {
    for (const char *mode : {"[CONFIG]\nExtrapolation = 1\nFrameRate = -1\nDisplayAircraftID = 1\n",
                             "[CONFIG]\nReplayAtRecordedSpeed = 1\nDisplayAircraftID = 1\n",
                             "[CONFIG]\nAircraftOutput = instances\nReplayAtRecordedSpeed = 1\nDisplayAircraftID = 1\n"}) {
        SCOPED_TRACE(mode);
        SimulatorRoot root;
        ResetSimulator(root, 12100);
        root.writeSettings(mode);
        model_library_fixture::WriteModelLibrary(root.pluginFolder());
        StartPlugin();
        ClearTrackTable();
        ASSERT_TRUE(Pick("Run"));
        for (const char *toggle : {"Multi Track Display Toggle", "Flight Data Display Toggle", "Airport Data Display Toggle"})
            ASSERT_TRUE(Pick(toggle)) << toggle;
        WriteTrackFile(root.pluginFolder() / "long.vld", 3, NumberedRecords(500));
        {
            xpsim::plugins::CallingPlugin calling(kPluginId);
            for (int32_t slot = 1; slot <= 19; ++slot) {
                ASSERT_EQ(LoadTrackIntoSlot("long.vld", slot), 1) << slot;
                set_table[slot].in_use = 1;  // the flight data window shows the monitored track
                slots[slot].loop = slot % 2;
            }
            XPSetWidgetProperty(control_panel[kSlotSelector], PopupSelection, 0);
            selected_slot = 0;
            XPSetWidgetProperty(control_panel[kMonitorSelector], PopupSelection, kMonitorLargest);
            monitored_track = kMonitorLargest;
        }
        playing = 1;
        // The first frames look up handles and size the stand-in's buffers.
        for (int frame = 0; frame < 3; ++frame) {
            RunFrame();
            xpsim::render::drawFrame();
        }

        const FrameAllocations counted =
            CountFrameAllocations(300, [](int frame) { forward = (frame / 100) % 2 == 0 ? 1 : 0; });
        EXPECT_EQ(counted.playback, 0);
        EXPECT_EQ(counted.drawing, 0);
        EXPECT_GT(slots[1].record_index, 20);  // the slots did play
        if (std::string(mode).find("instances") != std::string::npos) {
            EXPECT_EQ(xpsim::objects::instances().size(), 19u) << "every slot drawn as an instance";
        }
        StopPlugin();
        ClearTrackTable();
    }
}

// Day traffic once its day is loaded: flights begin and end, aircraft change flights, labels
// show callsigns and the Day Traffic window follows, with nothing allocated.
TEST(PlaybackAllocationTest, DayTrafficFramesAndTheirDrawingAllocateNothingOnceTheDayIsLoaded) {
    SimulatorRoot root;
    ResetSimulator(root, 12100);
    root.writeSettings("[CONFIG]\nDisplayAircraftID = 0\nDayLabelCallsign = 1\n");
    // 60 flights of three seconds, one every tenth of a second: 30 at once, each a few
    // seconds into the frames measured.
    const double first = 8 * 3600.0;
    generated_day::WriteDay(root.pluginFolder(), "KSFO_2026-06-01.vlday",
                           generated_day::GenerateFlights(60, first + 1.0, 0.1, 3.0));
    StartPlugin();
    ClearTrackTable();
    xpsim::datarefs::set("sim/time/zulu_time_sec", first);
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(StartDayTraffic("KSFO_2026-06-01.vlday"), 1);
        ShowDayTrafficWindow();
    }
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
        xpsim::render::drawFrame();
    }

    int most_shown = 0;
    const FrameAllocations counted = CountFrameAllocations(
        720, [&most_shown](int) { most_shown = std::max(most_shown, SummariseDayTraffic().aircraft_shown); });
    EXPECT_EQ(counted.playback, 0);
    EXPECT_EQ(counted.drawing, 0);
    EXPECT_EQ(most_shown, 19) << "the frames had the aircraft to share";
    EXPECT_EQ(SummariseDayTraffic().active_flights, 0) << "and every flight ended in them";
    StopPlugin();
}

// Two hundred day flights drawn as instances, placed every frame by their world positions
// and published to the traffic displays, with nothing allocated. (An instance made when a
// flight begins is the simulator's allocation, so the flights here are all under way.)
TEST(PlaybackAllocationTest, DayTrafficAsInstancesAllocatesNothingAFrame) {
    SimulatorRoot root;
    ResetSimulator(root, 12100);
    root.writeSettings("[CONFIG]\nAircraftOutput = instances\nDisplayAircraftID = 1\n");
    model_library_fixture::WriteModelLibrary(root.pluginFolder());
    const double first = 8 * 3600.0;
    generated_day::WriteDay(root.pluginFolder(), "KSFO_2026-06-01.vlday",
                           generated_day::GenerateFlights(200, first, 0.1, 60.0));
    StartPlugin();
    ClearTrackTable();
    xpsim::datarefs::set("sim/time/zulu_time_sec", first + 25.0);
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(StartDayTraffic("KSFO_2026-06-01.vlday"), 1);
        ShowDayTrafficWindow();
    }
    // The first frames assign the models and load their object.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
        xpsim::render::drawFrame();
    }
    ASSERT_EQ(InstanceAircraftDrawn(), 200);

    const FrameAllocations counted = CountFrameAllocations(300, [](int) {});
    EXPECT_EQ(counted.playback, 0);
    EXPECT_EQ(counted.drawing, 0);
    EXPECT_EQ(InstanceAircraftDrawn(), 200);
    EXPECT_GT(xpsim::datarefs::get("sim/time/zulu_time_sec"), first + 27.0) << "the flights moved";
    StopPlugin();
}

}  // namespace
