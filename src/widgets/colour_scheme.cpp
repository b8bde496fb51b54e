/*
 * Resolves a scheme colour number to red, green and blue: from the simulator's dataref if it was
 * found, otherwise from a built-in colour dimmed by the cockpit light level. Lookups happen on
 * first use and are remembered in flags beside the handles, until ForgetSchemeDatarefs clears
 * those flags. The result goes to the caller's array or, with the shared alpha, straight to
 * OpenGL.
 */
#include "widgets/colour_scheme.h"

#include "platform/gl.h"
#include <XPLMDataAccess.h>

namespace {

struct SchemeEntry {
    const char *dataref;
    float builtIn[3];
};

// Indexed by SchemeColourNumber, so the entries must keep the enum's order.
constexpr SchemeEntry kScheme[kSchemeColourCount] = {
    {"sim/graphics/colors/menu_dark_rgb", {33 / 256.0f, 41 / 256.0f, 44 / 256.0f}},
    {"sim/graphics/colors/menu_bkgnd_rgb", {53 / 256.0f, 64 / 256.0f, 68 / 256.0f}},
    {"sim/graphics/colors/menu_hilite_rgb", {65 / 256.0f, 83 / 256.0f, 89 / 256.0f}},
    {"sim/graphics/colors/menu_lite_rgb", {65 / 256.0f, 83 / 256.0f, 89 / 256.0f}},
    {"sim/graphics/colors/menu_text_rgb", {0.8f, 0.8f, 0.8f}},
    {"sim/graphics/colors/menu_text_disabled_rgb", {0.4f, 0.4f, 0.4f}},
    {"sim/graphics/colors/subtitle_text_rgb", {0, 0, 0}},
    {"sim/graphics/colors/tab_front_rgb", {0, 0, 0}},
    {"sim/graphics/colors/tab_back_rgb", {0, 0, 0}},
    {"sim/graphics/colors/caption_text_rgb", {0, 0, 0}},
    {"sim/graphics/colors/list_text_rgb", {0, 0, 0}},
    {"sim/graphics/colors/glass_text_rgb", {0, 0, 0}},
};

constexpr const char *kLightLevelDatarefs[3] = {
    "sim/graphics/misc/cockpit_light_level_r",
    "sim/graphics/misc/cockpit_light_level_g",
    "sim/graphics/misc/cockpit_light_level_b",
};

XPLMDataRef colour_handles[kSchemeColourCount];
bool handles_looked_up = false;
XPLMDataRef light_level_handles[3];
// Kept apart from the handles so that a dataref that was not found is not searched for again at
// each use.
bool light_level_looked_up[3];
float scheme_alpha = 1.0f;

float LightLevel(int channel) {
    if (!light_level_looked_up[channel]) {
        light_level_handles[channel] = XPLMFindDataRef(kLightLevelDatarefs[channel]);
        light_level_looked_up[channel] = true;
    }
    return XPLMGetDataf(light_level_handles[channel]);
}

}  // namespace

void SchemeColour(int number, float *destination) {
    if (!handles_looked_up) {
        for (int i = 0; i < kSchemeColourCount; ++i) colour_handles[i] = XPLMFindDataRef(kScheme[i].dataref);
        handles_looked_up = true;
    }
    // A caller's array needs room for three floats only; the fourth, alpha, is written to local
    // alone.
    float local[4];
    float *work = destination ? destination : local;
    if (colour_handles[number]) {
        XPLMGetDatavf(colour_handles[number], work, 0, 3);
    } else {
        // Each channel is dimmed by its own light level: 0.8 at level 0.5 gives 0.4.
        for (int channel = 0; channel < 3; ++channel)
            work[channel] = LightLevel(channel) * kScheme[number].builtIn[channel];
    }
    if (!destination) {
        local[3] = scheme_alpha;
        glColor4fv(local);
    }
}

void SetSchemeAlpha(float alpha) { scheme_alpha = alpha; }

void ForgetSchemeDatarefs() {
    // The old handles may stay: each is overwritten before its next read.
    handles_looked_up = false;
    for (bool &looked_up : light_level_looked_up) looked_up = false;
}
