// The interface colours: the simulator's colour datarefs, or built-in colours dimmed by the
// cockpit lighting.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/datarefs.h"
#include "render/render.h"
#include "widgets/list_box.h"
#include "widgets_fixture.h"

namespace {

using Rgb = std::array<float, 3>;

// The channels start at -1, which no expected colour contains, so a channel that SchemeColour
// leaves unwritten fails the comparison instead of passing as black.
Rgb Colour(int number) {
    Rgb rgb{-1, -1, -1};
    SchemeColour(number, rgb.data());
    return rgb;
}

// Each level goes to its own dataref, whose name ends in r, g or b.
void SetLightLevels(const Rgb &levels) {
    const char *channels[] = {"r", "g", "b"};
    for (int i = 0; i < 3; ++i)
        xpsim::datarefs::set(std::string("sim/graphics/misc/cockpit_light_level_") + channels[i], levels[i]);
}

// The float comparison allows a few units of rounding, so dimmed products need not match to the
// last bit.
void ExpectRgb(const Rgb &actual, const Rgb &expected, const std::string &what) {
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << " channel " << i;
}

using SchemeWithColourDatarefs = WidgetHost;

TEST_F(SchemeWithColourDatarefs, ColoursAreTheDatarefsWhateverTheLighting) {
    const char *menu_text = "sim/graphics/colors/menu_text_rgb";
    // The levels are unequal and include a zero, so a dataref colour that was dimmed by mistake
    // would show up.
    SetLightLevels({0.5f, 0.25f, 0});
    const std::vector<double> values = xpsim::datarefs::getArray(menu_text);
    ExpectRgb(Colour(kSchemeMenuText), {float(values[0]), float(values[1]), float(values[2])}, "menu text");

    // Read anew on every use.
    const Rgb changed = {0.1f, 0.2f, 0.3f};
    // The last argument is the array index; the colour is one three-element dataref, unlike the
    // lighting, which is three separate ones.
    for (int i = 0; i < 3; ++i) xpsim::datarefs::set(menu_text, changed[i], i);
    ExpectRgb(Colour(kSchemeMenuText), changed, "changed menu text");
}

// The fixture's SetUp calls ConfigureHost before it resets the host, so the host already starts
// without the colour datarefs.
class SchemeWithoutColourDatarefs : public WidgetHost {
    void ConfigureHost(xpsim::HostConfig &config) override { config.colourDatarefs = false; }
};

TEST_F(SchemeWithoutColourDatarefs, BuiltInColoursAreDimmedByTheCockpitLighting) {
    struct Case {
        Rgb lights;
        int number;
        Rgb colour;
    };
    // The expected colour is the built-in one times the light level, channel by channel: menu text
    // 0.8 under lights 0.5, 0.25 and 0 gives 0.4, 0.2 and 0.
    const Case cases[] = {
        {{1, 1, 1}, kSchemeMenuText, {0.8f, 0.8f, 0.8f}},
        {{0.5f, 0.25f, 0}, kSchemeMenuText, {0.4f, 0.2f, 0}},
        {{1, 1, 1}, kSchemeMenuDark, {33 / 256.0f, 41 / 256.0f, 44 / 256.0f}},
        {{0.5f, 0.5f, 0.5f}, kSchemeMenuHighlight, {65 / 512.0f, 83 / 512.0f, 89 / 512.0f}},
        {{1, 1, 1}, kSchemeMenuLite, {65 / 256.0f, 83 / 256.0f, 89 / 256.0f}},
        {{0.5f, 1, 1}, kSchemeMenuTextDisabled, {0.2f, 0.4f, 0.4f}},
    };
    for (const Case &c : cases) {
        SetLightLevels(c.lights);
        ExpectRgb(Colour(c.number), c.colour, "colour " + std::to_string(c.number));
    }
    for (const Rgb &lights : {Rgb{1, 1, 1}, Rgb{0.5f, 0.25f, 0}}) {
        SetLightLevels(lights);
        // These scheme numbers are consecutive and their built-in colour is black, which stays
        // black under either lighting. A number inserted in the range would be checked here too.
        for (int number = kSchemeSubtitleText; number <= kSchemeGlassText; ++number)
            ExpectRgb(Colour(number), {0, 0, 0}, "colour " + std::to_string(number));
    }
}

TEST_F(SchemeWithColourDatarefs, DrawingColourCarriesTheSchemeAlphaAndHighlightsRestoreIt) {
    if (!xpsim::render::init()) GTEST_SKIP() << "no OpenGL context";
    const Rgb highlight = Colour(kSchemeMenuHighlight);
    float current[4];

    SetSchemeAlpha(0.25f);
    // With a null result pointer the colour is read back from OpenGL's current colour. The alpha
    // returns to 1 before that, so the 0.25 must have been applied during this call.
    SchemeColour(kSchemeMenuHighlight, nullptr);
    SetSchemeAlpha(1.0f);
    glGetFloatv(GL_CURRENT_COLOR, current);
    ExpectRgb({current[0], current[1], current[2]}, highlight, "highlight");
    EXPECT_FLOAT_EQ(current[3], 0.25f);

    // A frame with a selected list row and a hovered menu item draws both translucent
    // highlights; every later colour is opaque again.
    CreateListBox(100, 600, 320, 400, 1, "a;b;c;", window);
    OpenPopupMenu(500, 500, "a;b;c;", 0, [](int, void *) {}, nullptr);
    // The menu's first item spans y 500 down to 488, so this point hovers it and its highlight is
    // drawn.
    Hover(510, 495);
    xpsim::render::drawFrame();
    // No alpha is set here, so a highlight that left its own alpha behind would show in this
    // colour.
    SchemeColour(kSchemeMenuText, nullptr);
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_FLOAT_EQ(current[3], 1.0f);
}

}  // namespace
