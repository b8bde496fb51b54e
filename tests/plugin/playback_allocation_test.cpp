// The playback tick and the drawing pass run many times a second: they allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "playback/extrapolation.h"
#include "playback/playback_clock.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "shell/callbacks.h"
#include "tracks/track_loader.h"
#include "widgets/aircraft_labels.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

// The counting allocator takes its memory from malloc, so its delete hands it back to free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void *operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void *p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { ::operator delete(p); }

namespace {

using namespace test_support;

TEST(PlaybackAllocationTest, TicksAndDrawingPassesOfNineteenPlayingSlotsAllocateNothing) {
    SimulatorRoot root;
    ResetSimulator(root, 12100);
    root.writeSettings("[CONFIG]\nExtrapolation = 1\nFrameRate = -1\nDisplayAircraftID = 1\n");
    StartPlugin();
    ClearTrackTable();
    WriteTrackFile(root.pluginFolder() / "long.vld", 3, NumberedRecords(500));
    {
        xpsim::plugins::CallingPlugin calling(kPluginId);
        for (int32_t slot = 1; slot <= 19; ++slot) ASSERT_EQ(LoadTrackIntoSlot("long.vld", slot), 1) << slot;
    }
    for (int32_t slot = 1; slot <= 19; ++slot) slots[slot].loop = slot % 2;
    selected_slot = 0;
    playing = 1;
    RunFrame();

    xpsim::plugins::CallingPlugin calling(kPluginId);
    for (int frame = 0; frame < 300; ++frame) {
        xpsim::advanceClock();
        forward = (frame / 100) % 2 == 0 ? 1 : 0;
        counting = true;
        PlaybackClock(0.01f, 0.01f, frame, nullptr);
        ExtrapolationCallback(25, 0, nullptr);
        DrawAircraftLabels(25, 0, nullptr);
        counting = false;
    }
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(slots[1].record_index, 50);  // the slots did play
    StopPlugin();
    ClearTrackTable();
}

}  // namespace
