// Slot numbers drawn beside the multiplayer aircraft in the 3-D scene.
#pragma once
#include <XPLMDisplay.h>

void BuildLabelFont();
// Drawing callback of the airplanes phase.
int DrawAircraftLabels(XPLMDrawingPhase phase, int is_before, void *reference);
