// The plug-in's guard of a simulator callback: a fault is logged and stops playback.
#pragma once
#include "config/guarded_call.h"

// Logs "<where>: <what>" at level 1 and stops playback; throws nothing.
void ReportFault(const char *where, const char *what) noexcept;

// Guard<"PlaybackClock", PlaybackClock, 1> is what gets registered (and unregistered).
template <CallbackName Name, auto Callback, auto Safe = 0>
inline constexpr auto Guard = GuardWith<ReportFault, Name, Callback, Safe>;
