// What the custom widgets look like on the stand-in's screen.
#include <XPLMGraphics.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "render/render.h"
#include "widgets/list_box.h"
#include "widgets/popup_button.h"
#include "widgets_fixture.h"

namespace {

int CharacterWidth() {
    int width = 0;
    XPLMGetFontDimensions(xplmFont_Basic, &width, nullptr, nullptr);
    return width;
}

using xpsim::render::Image;

class WidgetPictures : public WidgetHost {
protected:
    void SetUp() override {
        WidgetHost::SetUp();
        if (!xpsim::render::init()) GTEST_SKIP() << "no OpenGL context";
    }
    // Saved where the test's temporary files go, for a look by eye.
    static void Save(const std::string &name) {
        const std::string path = ::testing::TempDir() + name;
        ASSERT_TRUE(xpsim::render::screenshot(path));
        std::printf("screenshot: %s\n", path.c_str());
    }
    static Image Capture() {
        Image image;
        EXPECT_TRUE(xpsim::render::capture(image));
        return image;
    }
    // Pixels of the rectangle within 12 of the colour on every channel.
    static int CountNear(const Image &image, int left, int bottom, int right, int top, const float rgb[3]) {
        int count = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x) {
                const Image::Pixel p = image.at(x, y);
                if (std::abs(p.r - int(rgb[0] * 255)) <= 12 && std::abs(p.g - int(rgb[1] * 255)) <= 12 &&
                    std::abs(p.b - int(rgb[2] * 255)) <= 12)
                    ++count;
            }
        return count;
    }
    static bool Same(const Image::Pixel &a, const Image::Pixel &b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    // Text stands out when its colour is far from the ground it is drawn on.
    static void ExpectContrast(const Image::Pixel &ground, const float rgb[3]) {
        const int distance = std::abs(ground.r - int(rgb[0] * 255)) + std::abs(ground.g - int(rgb[1] * 255)) +
                             std::abs(ground.b - int(rgb[2] * 255));
        EXPECT_GT(distance, 90) << "ground " << ground.r << "," << ground.g << "," << ground.b;
    }
};

// Built-in colours: black list text.
class WidgetPicturesWithoutColourDatarefs : public WidgetPictures {
    void ConfigureHost(xpsim::HostConfig &config) override { config.colourDatarefs = false; }
};

TEST_F(WidgetPictures, OpenPopupMenuShowsItsItemsAndHighlightsTheHoveredOne) {
    XPWidgetID button = CreatePopupButton(300, 400, 350, 378, 1, "All;1;2;3;4;5;6;(7;-;9;", window);
    XPSetWidgetProperty(button, PopupSelection, 3);
    Click(325, 389);
    // Item i spans y from 436 - 12 i down 12 pixels, x from 300 to 356.
    Hover(320, 370);  // item 5
    Save("widgets_popup_menu.png");
    const Image image = Capture();

    float text[3], disabled[3];
    SchemeColour(kSchemeMenuText, text);
    SchemeColour(kSchemeMenuTextDisabled, disabled);
    for (int item : {0, 3, 5, 6}) {
        const int bottom = 436 - 12 * item - 12;
        EXPECT_GT(CountNear(image, 318, bottom + 1, 340, bottom + 12, text), 4) << "item " << item;
    }
    EXPECT_GT(CountNear(image, 318, 436 - 96 + 1, 340, 436 - 84, disabled), 4) << "disabled item 7";
    ExpectContrast(image.at(345, 430), text);

    const Image::Pixel hovered = image.at(303, 370), plain = image.at(303, 358), other = image.at(303, 406);
    EXPECT_FALSE(Same(hovered, plain));
    EXPECT_TRUE(Same(plain, other));
}

TEST_F(WidgetPicturesWithoutColourDatarefs, ListBoxShowsRowsFromTheScrollPositionWithTheSelectionHighlighted) {
    std::string items;
    for (int i = 0; i < 40; ++i) items += "flight" + std::to_string(i) + ".vld;";
    items += std::string(40, 'w') + ";";
    XPWidgetID list_box = CreateListBox(660, 570, 880, 370, 1, items.c_str(), window);
    XPSetWidgetProperty(list_box, ListBoxScrollPos, 39);  // the top row shows item 1
    XPSetWidgetProperty(list_box, ListBoxSelection, 3);
    Save("widgets_list_box.png");
    const Image image = Capture();

    float text[3];
    SchemeColour(kSchemeListText, text);
    for (int row = 0; row < 16; ++row) {
        const int bottom = 570 - 12 * row - 12;
        EXPECT_GT(CountNear(image, 660, bottom + 1, 720, bottom + 12, text), 4) << "row " << row;
    }
    ExpectContrast(image.at(850, 570 - 42), text);
    // 41 items at position 39: the top row shows item 2, and the selected item 3 is the
    // second row.
    EXPECT_FALSE(Same(image.at(850, 570 - 18), image.at(850, 570 - 30)));
    EXPECT_TRUE(Same(image.at(850, 570 - 30), image.at(850, 570 - 42)));

    // The long last item is cut to the characters that fit the list's 200 pixels.
    XPSetWidgetProperty(list_box, ListBoxScrollPos, 1);
    Save("widgets_list_box_end.png");
    const Image end = Capture();
    const int w = CharacterWidth(), fit = 200 / w;
    EXPECT_GT(CountNear(end, 660 + (fit - 1) * w, 559, 660 + fit * w, 570, text), 4);
    EXPECT_EQ(CountNear(end, 660 + fit * w, 559, 860, 570, text), 0);

    // A position above the maximum points before the first item: the walk down the rows never
    // reaches an item, so every row stays empty.
    XPSetWidgetProperty(list_box, ListBoxScrollPos, 43);
    const Image before_start = Capture();
    EXPECT_EQ(CountNear(before_start, 662, 372, 858, 568, text), 0);
}

TEST_F(WidgetPictures, PopupButtonTextUsesTheDisabledColourWhenDisabled) {
    XPWidgetID enabled = CreatePopupButton(100, 300, 180, 278, 1, "None;Largest;", window);
    XPWidgetID disabled = CreatePopupButton(100, 250, 180, 228, 1, "None;Largest;", window);
    XPSetWidgetProperty(enabled, PopupSelection, 1);
    XPSetWidgetProperty(disabled, PopupSelection, 1);
    XPSetWidgetProperty(disabled, xpProperty_Enabled, 0);
    Save("widgets_popup_buttons.png");
    const Image image = Capture();
    float text[3], grey[3];
    SchemeColour(kSchemeMenuText, text);
    SchemeColour(kSchemeMenuTextDisabled, grey);
    EXPECT_GT(CountNear(image, 100, 278, 180, 300, text), 10);
    EXPECT_EQ(CountNear(image, 100, 278, 180, 300, grey), 0);
    EXPECT_GT(CountNear(image, 100, 228, 180, 250, grey), 10);
    EXPECT_EQ(CountNear(image, 100, 228, 180, 250, text), 0);
}

TEST_F(WidgetPictures, PopupButtonCutsItsTextBeforeDroppingALeadingParenthesis) {
    // (50 - 24) / w characters of "(Largest", shown without the parenthesis from x 104.
    CreatePopupButton(100, 300, 150, 278, 1, "(Largest;", window);
    const Image image = Capture();
    float text[3];
    SchemeColour(kSchemeMenuText, text);
    const int shownEnd = 104 + ((50 - 24) / CharacterWidth() - 1) * CharacterWidth();
    EXPECT_GT(CountNear(image, 104, 278, shownEnd, 300, text), 10);
    EXPECT_EQ(CountNear(image, shownEnd, 278, 150, 300, text), 0);
}

}  // namespace
