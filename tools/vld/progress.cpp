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
    if (active_ && shown_ >= 0) std::fprintf(stderr, "\r%s: done%10s\n", what_.c_str(), "");
}

void Progress::at(size_t done) {
    if (!active_) return;
    const int percent = static_cast<int>(done * 100 / total_);
    if (percent == shown_) return;
    shown_ = percent;
    std::fprintf(stderr, "\r%s: %d%%", what_.c_str(), percent);
    std::fflush(stderr);
}

}  // namespace vld
