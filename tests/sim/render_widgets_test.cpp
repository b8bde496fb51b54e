// A screenshot of a main window with a push button and a caption: each is drawn inside its
// geometry and nothing of them outside it.
#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include <filesystem>
#include <random>
#include <string>

#include "render_fixture.h"

namespace xpsim::testing {
namespace {

// The height counts up from the bottom of the screen, so top is the larger number. A side is its
// difference plus one: the button is 101 wide and 23 high.
struct Box {
    int left, top, right, bottom;  // inclusive, as widget geometry is
};
constexpr Box kWindow = {100, 500, 400, 300};
// The button ends at column 230 and the caption starts at 250, so the 4 pixel rings checked around
// each do not touch the other.
constexpr Box kButton = {130, 460, 230, 438};
constexpr Box kCaption = {250, 460, 350, 440};
const std::string kCaptionText = "Presses: 0";

bool same(render::Image::Pixel a, render::Image::Pixel b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// SetUp builds the widgets and takes one picture through a PNG file; the tests then only compare
// its pixels with the window's body colour.
class RenderWidgetsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The window is a root widget without a container. The button and the caption pass 0 and
        // the window instead, which makes them its children.
        XPWidgetID window = XPCreateWidget(kWindow.left, kWindow.top, kWindow.right, kWindow.bottom, 1,
                                           "Widgets", 1, nullptr, xpWidgetClass_MainWindow);
        XPWidgetID button = XPCreateWidget(kButton.left, kButton.top, kButton.right, kButton.bottom, 1,
                                           " Press Me", 0, window, xpWidgetClass_Button);
        XPSetWidgetProperty(button, xpProperty_ButtonType, xpPushButton);
        XPCreateWidget(kCaption.left, kCaption.top, kCaption.right, kCaption.bottom, 1,
                       kCaptionText.c_str(), 0, window, xpWidgetClass_Caption);

        // The random number keeps test processes running side by side from writing to the same
        // file.
        const auto path = std::filesystem::temp_directory_path() /
                          ("render_widgets_" + std::to_string(std::random_device{}()) + ".png");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test looks at an
        // empty picture.
        ASSERT_TRUE(render::screenshot(path.string()));
        ASSERT_TRUE(render::readPng(path.string(), picture));
        std::filesystem::remove(path);
        // The sample lies inside the window and below both children, whose lowest row is 438.
        background = picture.at(300, 340);  // the window's body, away from its children
    }

    // Counts the pixels of the box that are not body colour. Both loops include their end values,
    // because the bounds are inclusive.
    int differing(const Box &box) const {
        int count = 0;
        for (int y = box.bottom; y <= box.top; ++y)
            for (int x = box.left; x <= box.right; ++x) count += !same(picture.at(x, y), background);
        return count;
    }
    // The ring of pixels just outside the box is all window body.
    void expectNothingAround(const Box &box, int width) const {
        // Walks the box enlarged by width on all sides and skips the box itself, so the corners of
        // the ring are checked too.
        for (int y = box.bottom - width; y <= box.top + width; ++y)
            for (int x = box.left - width; x <= box.right + width; ++x) {
                const bool inside = x >= box.left && x <= box.right && y >= box.bottom && y <= box.top;
                if (!inside) {
                    EXPECT_TRUE(same(picture.at(x, y), background)) << x << "," << y;
                }
            }
    }

    render::Image picture;
    render::Image::Pixel background{};
};

TEST_F(RenderWidgetsTest, MainWindowCoversItsGeometry) {
    // Taken 20 pixels left of the window, at (80, 350), as the colour of everything outside it.
    const auto sky = picture.at(kWindow.left - 20, kWindow.bottom + 50);
    EXPECT_FALSE(same(sky, background));
    // One pixel beyond each side must still be sky, while the edge pixels themselves, checked
    // next, must not be. Together they pin the window's size to the pixel.
    for (auto [x, y] : {std::pair{kWindow.left - 1, 400}, {kWindow.right + 1, 400}, {250, kWindow.bottom - 1},
                        {250, kWindow.top + 1}})
        EXPECT_TRUE(same(picture.at(x, y), sky)) << x << "," << y << " lies outside the window";
    for (auto [x, y] : {std::pair{kWindow.left, 400}, {kWindow.right, 400}, {250, kWindow.bottom}, {250, kWindow.top}})
        EXPECT_FALSE(same(picture.at(x, y), sky)) << x << "," << y << " is the window's edge";
}

TEST_F(RenderWidgetsTest, PushButtonIsDrawnInsideItsGeometry) {
    // 101 by 23 is 2323 pixels, so at least 1162 must differ from the body. Text alone would not
    // reach that.
    const int area = (kButton.right - kButton.left + 1) * (kButton.top - kButton.bottom + 1);
    EXPECT_GT(differing(kButton), area / 2) << "the button's face and edges";
    expectNothingAround(kButton, 4);
}

TEST_F(RenderWidgetsTest, CaptionTextLiesInsideItsGeometry) {
    EXPECT_GT(differing(kCaption), 40) << "the caption's text";
    expectNothingAround(kCaption, 4);
    // The text starts at the caption's left and is as wide as its characters.
    const int textRight = kCaption.left + int(kCaptionText.size()) * 7 - 1;
    // The first character cell covers columns 250 to 256.
    EXPECT_GT(differing({kCaption.left, kCaption.top, kCaption.left + 6, kCaption.bottom}), 5) << "the 'P'";
    // Ten characters of 7 pixels end at column 319, so columns 320 to 350 must show nothing but
    // the window's body.
    EXPECT_EQ(differing({textRight + 1, kCaption.top, kCaption.right, kCaption.bottom}), 0);
}

}  // namespace
}  // namespace xpsim::testing
