// Calls from the simulator run guarded: nothing thrown may reach it. A failure is logged and
// ends the recording, so that what was written stays.
#pragma once
#include "config/guarded_call.h"

void ReportUnexpectedFailure(const char *where, const char *what) noexcept;

template <typename Action>
void Guarded(const char *where, Action action) {
    RunGuarded(where, action, ReportUnexpectedFailure);
}
