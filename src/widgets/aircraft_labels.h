// Slot numbers drawn beside the multiplayer aircraft over the 3-D scene, with a bitmap font of
// upper-case letters, digits, the blank and parentheses held in display lists.
#pragma once
#include <XPLMDisplay.h>

// Needs a current OpenGL context; called once at start.
void BuildLabelFont();
// Gives the font's lists back to the simulator's context; called at stop.
void DeleteLabelFont();
// Draws the text at the origin of the current model coordinates; only characters of the font.
// Nothing is flushed: the caller flushes once its texts are drawn.
void DrawLabelText(const char *text);
// Drawing callback of the airplanes phase, where the simulator still calls it.
int DrawAircraftLabels(XPLMDrawingPhase phase, int is_before, void *reference);
// Drawing callback of the 2-D window phase: the same labels, each at the screen position of
// its aircraft through the view matrices; none for aircraft behind the camera.
int DrawAircraftLabelsOverScene(XPLMDrawingPhase phase, int is_before, void *reference);
