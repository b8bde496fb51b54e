// The aircraft number labels on the stand-in's screen: white slot numbers at the local position
// of each slot's current record.
#include <GL/gl.h>
#include <XPLMGraphics.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "label_pixels.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "render/render.h"

namespace {

using namespace test_support;
using namespace label_pixels;

struct Label {
    int32_t slot;
    const char *text;
    double x, y, z;  // where the slot's current record stands in today's local frame
};

// Slot 7 plays a version 3 track: its label stands where latitude and longitude put the
// aircraft, whatever frame the record's stored local fields were recorded in.
const Label kLabels[] = {
    {3, "03", -450.0, 60.0, 100.0},
    {7, "07", 0.0, 150.0, -400.0},
    {12, "12", 380.0, 20.0, 300.0},
};

class LabelPicturesBase : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulator(root_, SimulatorVersion(), 60, Renderer());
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
    virtual int SimulatorVersion() const = 0;
    virtual xpsim::Renderer Renderer() const = 0;
    // A track whose record at the index stands at the position; the records around it elsewhere.
    // A version 3 record holds it as its world position, its local fields 30 km off.
    static void PutTrackAt(int32_t slot, int32_t version, int32_t index, double x, double y, double z) {
        std::vector<FrameRecord> records = NumberedRecords(index + 5);
        FrameRecord &r = records[static_cast<size_t>(index)];
        r.local_x = x;
        r.local_y = y;
        r.local_z = z;
        if (version >= 3) {
            double elevation = 0.0;
            XPLMLocalToWorld(x, y, z, &r.latitude, &r.longitude, &elevation);
            r.altitude = elevation * kFeetPerMetre;
            r.local_x += 30000.0;
        }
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

// The newest simulator with the modern renderer draws the labels in the window phase; 11.50's
// OpenGL renderer still calls the airplanes phase, where they are drawn as ever.
struct LabelRenderer {
    int version;
    xpsim::Renderer renderer;
    const char *name;
};
const LabelRenderer kRenderers[] = {{12100, xpsim::Renderer::Modern, "modern"},
                                    {11500, xpsim::Renderer::OpenGL, "opengl"}};

class LabelPictures : public LabelPicturesBase, public ::testing::WithParamInterface<LabelRenderer> {
protected:
    int SimulatorVersion() const override { return GetParam().version; }
    xpsim::Renderer Renderer() const override { return GetParam().renderer; }
    static std::string Named(const std::string &name) { return std::string(GetParam().name) + "-" + name; }
};

// The context is the simulator's: stop hands every list of the font back.
TEST_P(LabelPictures, StopDeletesTheFontsDisplayLists) {
    const auto lists = [] {
        int count = 0;
        for (GLuint name = 1; name < 4096; ++name) count += glIsList(name) == GL_TRUE;
        return count;
    };
    StopPlugin();
    const int before = lists();
    StartPlugin();
    EXPECT_GE(lists(), before + 39) << "a list for each glyph";
    StopPlugin();
    started_ = false;
    EXPECT_EQ(lists(), before);
}

TEST_P(LabelPictures, EachLoadedSlotShowsItsNumberAtItsStoredPosition) {
    settings.DisplayAircraftID = 1;
    aircraft_count = 20;
    PutLabelledTracks();
    const Image image = Capture(Named("labels-on.png"));
    for (const Label &label : kLabels) {
        double x = 0, y = 0;
        Project(label, x, y);
        EXPECT_TRUE(TextAt(image, label.text, x, y)) << label.text << " at " << x << "," << y;
    }
}

TEST_P(LabelPictures, NoLabelWithTheSettingOff) {
    settings.DisplayAircraftID = 0;
    aircraft_count = 20;
    PutLabelledTracks();
    const Image image = Capture(Named("labels-off.png"));
    for (const Label &label : kLabels) {
        double x = 0, y = 0;
        Project(label, x, y);
        EXPECT_EQ(WhiteAround(image, x, y), 0) << label.text;
    }
}

// The all-slots buttons move the index of a slot past its records; its label stays on the last.
TEST_P(LabelPictures, AnIndexPastTheRecordsShowsTheLastRecord) {
    settings.DisplayAircraftID = 1;
    aircraft_count = 20;
    std::vector<FrameRecord> records = NumberedRecords(6);
    records.back().local_x = 200.0;
    records.back().local_y = 80.0;
    records.back().local_z = -100.0;
    PutTrack(5, 2, std::move(records));
    slots[5].record_index = 40;
    const Image image = Capture(Named("labels-clamped.png"));
    double x = 0, y = 0;
    Project({5, "05", 200.0, 80.0, -100.0}, x, y);
    EXPECT_TRUE(TextAt(image, "05", x, y));
}

// Labels cover slots below the aircraft count and never beyond the slots there are.
TEST_P(LabelPictures, OnlySlotsBelowTheAircraftCountWithRecordsAreLabelled) {
    settings.DisplayAircraftID = 1;
    aircraft_count = 8;
    PutTrackAt(3, 2, 10, kLabels[0].x, kLabels[0].y, kLabels[0].z);
    PutTrackAt(12, 2, 0, kLabels[2].x, kLabels[2].y, kLabels[2].z);
    const Image image = Capture(Named("labels-count.png"));
    double x = 0, y = 0;
    Project(kLabels[0], x, y);
    EXPECT_TRUE(TextAt(image, "03", x, y));
    Project(kLabels[2], x, y);
    EXPECT_EQ(WhiteAround(image, x, y), 0);
    // Slot 7 holds no records: nothing at its position either.
    Project(kLabels[1], x, y);
    EXPECT_EQ(WhiteAround(image, x, y), 0);
}

// A point behind the camera would come out mirrored into the view if it were projected blindly.
TEST_P(LabelPictures, NoLabelForAnAircraftBehindTheCamera) {
    settings.DisplayAircraftID = 1;
    aircraft_count = 20;
    PutTrackAt(4, 2, 3, 150.0, 600.0, 2600.0);
    double x = 0, y = 0;
    ASSERT_FALSE(xpsim::render::projectToScreen(150.0, 600.0, 2600.0, x, y));
    const Image image = Capture(Named("labels-behind.png"));
    int white = 0;
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) white += White(image.at(px, py));
    EXPECT_EQ(white, 0);
}

// Nineteen labels, a version 3 track among them, drawn exactly as the pass always drew them:
// the picture is byte for byte the one kept beside this test.
TEST_P(LabelPictures, NineteenLabelsDrawTheKeptPicture) {
    settings.DisplayAircraftID = 1;
    aircraft_count = 20;
    for (int32_t slot = 1; slot < 20; ++slot)
        PutTrackAt(slot, slot == 7 ? 3 : 2, slot % 4, -900.0 + 100.0 * slot, 40.0 * (slot % 5), -150.0 * (slot % 3));
    const Image image = Capture(Named("labels-nineteen.png"));
    Image kept;
    const fs::path path = fs::path(VOLANTRA_SOURCE_DIR) / "tests/plugin/pictures" / Named("labels-nineteen.png");
    ASSERT_TRUE(xpsim::render::readPng(path.string(), kept)) << path;
    ASSERT_EQ(kept.width, image.width);
    ASSERT_EQ(kept.height, image.height);
    size_t differing = 0;
    for (size_t k = 0; k < image.rgb.size(); ++k) differing += image.rgb[k] != kept.rgb[k];
    EXPECT_EQ(differing, 0u) << "bytes unlike " << path;
}

// Before version 850 there are ten slots: slot 12 gets no label whatever the aircraft count says.
class LabelPicturesOnTenSlots : public LabelPicturesBase {
    int SimulatorVersion() const override { return 849; }
    xpsim::Renderer Renderer() const override { return xpsim::Renderer::OpenGL; }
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

INSTANTIATE_TEST_SUITE_P(Renderers, LabelPictures, ::testing::ValuesIn(kRenderers),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
