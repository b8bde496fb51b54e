#include "progress.h"

#include <cstdio>

namespace vld {

namespace {

// Below this much work the answer comes before a percentage could be read.
constexpr size_t kWorthShowing = 200000;

}  // namespace

Progress::Progress(std::string what, size_t total)
    : what_(std::move(what)), total_(total), active_(total >= kWorthShowing) {}

Progress::~Progress() {
    if (active_ && shown_ >= 0) std::fputs(" done\n", stderr);
}

void Progress::at(size_t done) {
    if (!active_) return;
    // Tens of per cent, on one line: as readable in a log as on a terminal.
    const int percent = static_cast<int>(done * 10 / total_) * 10;
    if (percent <= shown_) return;
    if (shown_ < 0) std::fprintf(stderr, "%s:", what_.c_str());
    shown_ = percent;
    std::fprintf(stderr, " %d%%", percent);
    std::fflush(stderr);
}

}  // namespace vld
