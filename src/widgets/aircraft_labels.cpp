#include "widgets/aircraft_labels.h"

// No labels are drawn yet.

void BuildLabelFont() {}

int DrawAircraftLabels(XPLMDrawingPhase, int, void *) { return 1; }
