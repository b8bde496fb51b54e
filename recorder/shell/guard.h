// Calls from the simulator run guarded: nothing thrown may reach it. A failure is logged and
// ends the recording, so that what was written stays.
#pragma once
#include <exception>

#include "config/log.h"

void ReportUnexpectedFailure(const char *where, const char *what);

template <typename Action>
void Guarded(const char *where, Action action) {
    try {
        action();
    } catch (const std::exception &e) {
        ReportUnexpectedFailure(where, e.what());
    } catch (...) {
        ReportUnexpectedFailure(where, "unknown");
    }
}
