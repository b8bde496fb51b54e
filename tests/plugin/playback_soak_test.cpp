// A simulated hour of the built module in the stand-in, without pixels: 19 looping slots at
// 25 ticks a second with extrapolation and labels on. After the first minute nothing grows.
#include <malloc.h>

#include <unistd.h>

#include <fstream>

#include "auto_modes_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator replaces the C library's: its own count is the heap in use.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace auto_modes_test;

size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

class SoakTest : public AutoModesTest {};

TEST_F(SoakTest, NineteenLoopingSlotsRunAnHourWithoutGrowing) {
    std::vector<std::pair<int, std::string>> slots;
    for (int slot = 1; slot <= 19; ++slot) {
        const std::string name = "soak-" + std::to_string(slot) + ".vld";
        WriteTrack(name, 37.6 + 0.002 * slot, -122.4 + 0.002 * slot);
        slots.emplace_back(slot, name);
    }
    WriteSet("soak.vls", slots);
    root_.writeSettings(
        "[CONFIG]\nFrameRate = 25\nExtrapolation = 1\nDisplayAircraftID = 1\nAutoStart = 1\n"
        "DefaultSetFileName = soak.vls\n[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 2\n");
    // More frames than ticks: extrapolation moves the aircraft between them.
    config_.framesPerSecond = 30;
    xpsim::Simulator sim(config_, false);

    sim.runSeconds(60.0);
    const uintmax_t log_size = fs::file_size(root_.pluginFolder() / "VolantraLog.txt");
    ResidentBytes();  // the reading's own first-time pages
    const size_t heap = HeapInUse();
    [[maybe_unused]] const size_t resident = ResidentBytes();

    sim.runSeconds(59 * 60.0);
    EXPECT_EQ(HeapInUse(), heap);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer holds freed memory back in quarantine: resident memory then says nothing.
    // The heap is held exactly above; a few pages of stack and lazily touched code come and go
    // with the machine's load, so resident memory may move by those, never by an hour's growth.
    constexpr size_t kPagesThatComeAndGo = 256 * 1024;
    EXPECT_LE(ResidentBytes(), resident + kPagesThatComeAndGo);
#endif
    EXPECT_EQ(fs::file_size(root_.pluginFolder() / "VolantraLog.txt"), log_size) << log();
    for (int n = 1; n <= 19; ++n) EXPECT_TRUE(Moving(sim, n)) << n;
}

}  // namespace
