// The aircraft number labels on the stand-in's screen: white slot numbers at each aircraft's
// stored local position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "render/render.h"

namespace {

using namespace test_support;
using xpsim::render::Image;

// Rows bottom first, the leftmost pixel in the most significant bit, as the label font has them.
struct DigitGlyph {
    unsigned char rows[13];
};
const DigitGlyph kDigits[10] = {
    {{0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xE6, 0xF6, 0xDE, 0xCE, 0xC6, 0x7C, 0x00, 0x00}},
    {{0x00, 0x00, 0x7E, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x78, 0x18, 0x00, 0x00}},
    {{0x00, 0x00, 0xFE, 0xC6, 0x60, 0x30, 0x18, 0x0C, 0xC6, 0xC6, 0x7C, 0x00, 0x00}},
    {{0x00, 0x00, 0x7C, 0xC6, 0x06, 0x06, 0x3C, 0x06, 0x06, 0xC6, 0x7C, 0x00, 0x00}},
    {{0x00, 0x00, 0x0C, 0x0C, 0x0C, 0xFE, 0xCC, 0x6C, 0x3C, 0x1C, 0x0C, 0x00, 0x00}},
    {{0x00, 0x00, 0x7C, 0xC6, 0x06, 0x06, 0xFC, 0xC0, 0xC0, 0xC0, 0xFE, 0x00, 0x00}},
    {{0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0xFC, 0xC0, 0xC0, 0xC6, 0x7C, 0x00, 0x00}},
    {{0x00, 0x00, 0x30, 0x30, 0x30, 0x30, 0x30, 0x18, 0x0C, 0xC6, 0xFE, 0x00, 0x00}},
    {{0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0x00, 0x00}},
    {{0x00, 0x00, 0x7C, 0xC6, 0x06, 0x06, 0x7E, 0xC6, 0xC6, 0xC6, 0x7C, 0x00, 0x00}},
};

bool White(const Image::Pixel &p) { return p.r == 255 && p.g == 255 && p.b == 255; }

// Pixels of a two-digit text whose glyphs stand 2 pixels below (x, y) and advance by 10, over
// the rows the digits fill: lit or not.
struct GlyphPixel {
    int x, y;
    bool lit;
};
std::vector<GlyphPixel> TextPixels(const std::string &text, int x, int y) {
    std::vector<GlyphPixel> pixels;
    for (size_t c = 0; c < text.size(); ++c) {
        const DigitGlyph &glyph = kDigits[text[c] - '0'];
        for (int row = 2; row <= 10; ++row)
            for (int bit = 0; bit < 8; ++bit)
                pixels.push_back({x + 10 * static_cast<int>(c) + bit, y - 2 + row, (glyph.rows[row] & (0x80 >> bit)) != 0});
    }
    return pixels;
}

// The text drawn with its anchor within a pixel of the point: every lit pixel white, the unlit
// ones between them the scene's colour.
bool TextAt(const Image &image, const std::string &text, double x, double y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            bool matches = true;
            for (const GlyphPixel &p :
                 TextPixels(text, static_cast<int>(std::floor(x)) + dx, static_cast<int>(std::floor(y)) + dy))
                matches = matches && White(image.at(p.x, p.y)) == p.lit;
            if (matches) return true;
        }
    return false;
}

// White pixels anywhere near the point.
int WhiteAround(const Image &image, double x, double y) {
    int count = 0;
    for (int py = static_cast<int>(y) - 6; py < static_cast<int>(y) + 16; ++py)
        for (int px = static_cast<int>(x) - 4; px < static_cast<int>(x) + 24; ++px) count += White(image.at(px, py));
    return count;
}

struct Label {
    int32_t slot;
    const char *text;
    double x, y, z;  // the stored local position of the slot's current record
};

// Slot 7 plays a version 3 track: its aircraft stands where latitude and longitude put it, but
// the label keeps to the record's stored local position.
const Label kLabels[] = {
    {3, "03", -450.0, 60.0, 100.0},
    {7, "07", 0.0, 150.0, -400.0},
    {12, "12", 380.0, 20.0, 300.0},
};

class LabelPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulator(root_, SimulatorVersion());
        if (!xpsim::render::init()) GTEST_SKIP() << "no OpenGL context";
        // The font is built at start, in the context the frames are drawn in.
        StartPlugin();
        started_ = true;
        ClearTrackTable();
        xpsim::render::camera() = {};
        xpsim::render::camera().x = 0;
        xpsim::render::camera().y = 400;
        xpsim::render::camera().z = 1800;
    }
    void TearDown() override {
        ClearTrackTable();
        if (started_) StopPlugin();
        SetDefaultSettings();
    }
    virtual int SimulatorVersion() const { return 12100; }
    // A track whose record at the index holds the position; the records around it elsewhere.
    static void PutTrackAt(int32_t slot, int32_t version, int32_t index, double x, double y, double z) {
        std::vector<FrameRecord> records = NumberedRecords(index + 5);
        records[static_cast<size_t>(index)].local_x = x;
        records[static_cast<size_t>(index)].local_y = y;
        records[static_cast<size_t>(index)].local_z = z;
        PutTrack(slot, version, std::move(records));
        slots[slot].record_index = index;
        slots[slot].frame_position = index + 1;
    }
    // The three tracks of kLabels, at their record indices 10, 4 and 0.
    static void PutLabelledTracks() {
        PutTrackAt(3, 2, 10, kLabels[0].x, kLabels[0].y, kLabels[0].z);
        PutTrackAt(7, 3, 4, kLabels[1].x, kLabels[1].y, kLabels[1].z);
        PutTrackAt(12, 2, 0, kLabels[2].x, kLabels[2].y, kLabels[2].z);
    }
    static Image Capture(const std::string &name) {
        Image image;
        EXPECT_TRUE(xpsim::render::capture(image));
        const std::string path = ::testing::TempDir() + name;
        xpsim::render::screenshot(path);
        std::printf("screenshot: %s\n", path.c_str());
        return image;
    }
    static void Project(const Label &label, double &x, double &y) {
        ASSERT_TRUE(xpsim::render::projectToScreen(label.x, label.y, label.z, x, y)) << label.text;
    }

    SimulatorRoot root_;
    bool started_ = false;
};

TEST_F(LabelPictures, EachLoadedSlotShowsItsNumberAtItsStoredPosition) {
    settings.DisplayAircraftID = 1;
    aircraft_count = 20;
    PutLabelledTracks();
    const Image image = Capture("labels-on.png");
    for (const Label &label : kLabels) {
        double x = 0, y = 0;
        Project(label, x, y);
        EXPECT_TRUE(TextAt(image, label.text, x, y)) << label.text << " at " << x << "," << y;
    }
}

TEST_F(LabelPictures, NoLabelWithTheSettingOff) {
    settings.DisplayAircraftID = 0;
    aircraft_count = 20;
    PutLabelledTracks();
    const Image image = Capture("labels-off.png");
    for (const Label &label : kLabels) {
        double x = 0, y = 0;
        Project(label, x, y);
        EXPECT_EQ(WhiteAround(image, x, y), 0) << label.text;
    }
}

// The all-slots buttons move the index of a slot past its records; its label stays on the last.
TEST_F(LabelPictures, AnIndexPastTheRecordsShowsTheLastRecord) {
    settings.DisplayAircraftID = 1;
    aircraft_count = 20;
    std::vector<FrameRecord> records = NumberedRecords(6);
    records.back().local_x = 200.0;
    records.back().local_y = 80.0;
    records.back().local_z = -100.0;
    PutTrack(5, 2, std::move(records));
    slots[5].record_index = 40;
    const Image image = Capture("labels-clamped.png");
    double x = 0, y = 0;
    Project({5, "05", 200.0, 80.0, -100.0}, x, y);
    EXPECT_TRUE(TextAt(image, "05", x, y));
}

// Labels cover slots below the aircraft count and never beyond the slots there are.
TEST_F(LabelPictures, OnlySlotsBelowTheAircraftCountWithRecordsAreLabelled) {
    settings.DisplayAircraftID = 1;
    aircraft_count = 8;
    PutTrackAt(3, 2, 10, kLabels[0].x, kLabels[0].y, kLabels[0].z);
    PutTrackAt(12, 2, 0, kLabels[2].x, kLabels[2].y, kLabels[2].z);
    const Image image = Capture("labels-count.png");
    double x = 0, y = 0;
    Project(kLabels[0], x, y);
    EXPECT_TRUE(TextAt(image, "03", x, y));
    Project(kLabels[2], x, y);
    EXPECT_EQ(WhiteAround(image, x, y), 0);
    // Slot 7 holds no records: nothing at its position either.
    Project(kLabels[1], x, y);
    EXPECT_EQ(WhiteAround(image, x, y), 0);
}

// Before version 850 there are ten slots: slot 12 gets no label whatever the aircraft count says.
class LabelPicturesOnTenSlots : public LabelPictures {
    int SimulatorVersion() const override { return 849; }
};

TEST_F(LabelPicturesOnTenSlots, NoLabelBeyondTheLastSlot) {
    ASSERT_EQ(slot_count, 10);
    settings.DisplayAircraftID = 1;
    aircraft_count = 20;
    PutTrackAt(3, 2, 10, kLabels[0].x, kLabels[0].y, kLabels[0].z);
    PutTrackAt(12, 2, 0, kLabels[2].x, kLabels[2].y, kLabels[2].z);
    const Image image = Capture("labels-ten-slots.png");
    double x = 0, y = 0;
    Project(kLabels[0], x, y);
    EXPECT_TRUE(TextAt(image, "03", x, y));
    Project(kLabels[2], x, y);
    EXPECT_EQ(WhiteAround(image, x, y), 0);
}

}  // namespace
