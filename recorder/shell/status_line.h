// The line in the top right corner of the screen: "REC hh:mm:ss" while recording (when the
// ShowStatusLine setting is on), and a problem that stopped a recording for a while after it.
#pragma once
#include <XPLMDisplay.h>

#include <string>

// The text shown now; empty when nothing is.
std::string StatusLineText();
int DrawStatusLine(XPLMDrawingPhase phase, int is_before, void *reference);
