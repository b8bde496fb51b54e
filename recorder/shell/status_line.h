// The line in the top right corner of the screen: "REC hh:mm:ss" while recording (when the
// ShowStatusLine setting is on), and a problem that stopped a recording for a while after it.
#pragma once
#include <XPLMDisplay.h>

#include <cstddef>

inline constexpr size_t kStatusLineSize = 512;

// The text shown now into out; empty when nothing is. Allocates nothing, as drawing must not.
void StatusLineText(char (&out)[kStatusLineSize]);
int DrawStatusLine(XPLMDrawingPhase phase, int is_before, void *reference);
