// The simulator's interface colours for the plug-in's own widgets, with dimmed built-in
// colours where the simulator has no colour datarefs.
#pragma once

inline constexpr int kSchemeColourCount = 12;

// Colours by number, as the widgets use them.
enum SchemeColourNumber {
    kSchemeMenuDark = 0,
    kSchemeMenuBackground = 1,
    kSchemeMenuHighlight = 2,
    kSchemeMenuLite = 3,
    kSchemeMenuText = 4,
    kSchemeMenuTextDisabled = 5,
    kSchemeSubtitleText = 6,
    kSchemeTabFront = 7,
    kSchemeTabBack = 8,
    kSchemeCaptionText = 9,
    kSchemeListText = 10,
    kSchemeGlassText = 11,
};

// Writes the colour's red, green and blue into destination; without a destination the colour
// becomes the OpenGL drawing colour with the scheme alpha.
void SchemeColour(int number, float *destination);
// Alpha of colours set as drawing colour; whoever lowers it sets it back to 1.0 right after.
void SetSchemeAlpha(float alpha);

// The dataref handles belong to one run of the host: after this, the next use looks them up
// anew, as a module started again in the same process (or a new host in the unit tests) needs.
void ForgetSchemeDatarefs();
