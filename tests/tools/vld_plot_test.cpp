// vld plot: the picture and the drawing of a set's tracks, each in its own colour with its
// slot number, and the inputs it refuses.
#include <set>
#include <tuple>

#include "render/render.h"
#include "tracks/set_format.h"
#include "vld_fixture.h"

namespace vld_test {
namespace {

// Runs the plot command on track files written into the test's folder and judges it by exit code,
// error text and the picture it leaves, read back as decoded pixels or as SVG text. WriteSet lays
// down the shared input, two tracks and the set that names them, and each test calls it first. The
// PNG and SVG tests draw that set, while the refusal test breaks or mixes its inputs and expects
// no picture.
class PlotTest : public VldTest {
protected:
    // Two tracks of a set: the fixture's flight, and the same flight a kilometre south.
    void WriteSet() const {
        writeTrack("north.vld", 3, 200);
        std::vector<FrameRecord> south = Flight(120, 3);
        // A hundredth of a degree of latitude is about 1.1 km, and the longitudes stay as they
        // are, so the two paths run side by side and cannot hide each other.
        for (FrameRecord &r : south) r.latitude -= 0.01;
        WriteBytes(in("south.vld"), TrackBytes(Header(3), south));
        SetTable table{};
        // Slots 2 and 5 leave gaps on purpose for the checks: colours go by the order of the
        // tracks, tags by slot number, and neighbouring slots from 1 would not tell the two apart.
        table[2] = {1, "north.vld", 1, 1, 1, 199, 0, {}};
        table[5] = {1, "south.vld", 1, 1, 1, 119, 0, {}};
        ASSERT_TRUE(WriteSetTable(in("pair.vls").string().c_str(), table));
    }
};

TEST_F(PlotTest, APngShowsEachTrackOfASetInItsOwnColour) {
    WriteSet();
    const Outcome run = vld({"plot", in("pair.vls").string(), "-o", in("pair.png").string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    xpsim::render::Image image;
    ASSERT_TRUE(xpsim::render::readPng(in("pair.png").string(), image));
    EXPECT_EQ(image.width, 1200);
    std::set<std::tuple<int, int, int>> colours;
    // The pixels lie in one flat array, three bytes each, so the step of 3 keeps red, green and
    // blue together.
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) colours.insert({image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]});
    EXPECT_TRUE(colours.count({31, 119, 180})) << "the first track's blue";
    EXPECT_TRUE(colours.count({255, 127, 14})) << "the second track's orange";
    EXPECT_FALSE(colours.count({44, 160, 44})) << "no third track";
}

TEST_F(PlotTest, AnSvgDrawsTheSameAsText) {
    WriteSet();
    const Outcome run = vld({"plot", in("pair.vls").string(), "-o", in("pair.svg").string(), "--axes", "metres"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string svg = ReadBytes(in("pair.svg"));
    // With a start position of 0, rfind can match only at the very beginning, so nothing may
    // precede the XML declaration.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
    // The map and the two profiles, each drawing both tracks.
    size_t blue = 0, orange = 0;
    // These are the PNG test's colours in hex: 1f, 77, b4 is 31, 119, 180 and ff, 7f, 0e is 255,
    // 127, 14. Each search resumes one character past the last hit, so every stroke counts once.
    for (size_t at = svg.find("stroke=\"#1f77b4\""); at != std::string::npos; at = svg.find("stroke=\"#1f77b4\"", at + 1)) ++blue;
    for (size_t at = svg.find("stroke=\"#ff7f0e\""); at != std::string::npos; at = svg.find("stroke=\"#ff7f0e\"", at + 1)) ++orange;
    EXPECT_EQ(blue, 3u);
    EXPECT_EQ(orange, 3u);
    EXPECT_NE(svg.find(">2</text>"), std::string::npos) << "slot 2's tag";
    EXPECT_NE(svg.find(">5</text>"), std::string::npos) << "slot 5's tag";
    EXPECT_NE(svg.find(">2  north.vld</text>"), std::string::npos) << "the legend";
    // The apostrophe must arrive as an XML entity, as the label is text inside the SVG.
    EXPECT_NE(svg.find("metres north of the map&apos;s centre"), std::string::npos);
    EXPECT_NE(svg.find(">1 km</text>"), std::string::npos) << "the scale bar";
}

TEST_F(PlotTest, InputsThatCannotShareAMapAreRefusedAndNothingIsDrawn) {
    WriteSet();
    // A version 2 track beside a version 3 one makes the mix that is refused with exit code 2; a
    // track that cannot be opened gives 1 instead.
    writeTrack("old.vld", 2, 50);
    const Outcome mixed = vld({"plot", in("north.vld").string(), in("old.vld").string(), "-o", in("x.png").string()});
    EXPECT_EQ(mixed.exit_code, 2);
    EXPECT_NE(mixed.err.find("world and local tracks cannot share one map"), std::string::npos) << mixed.err;
    // The set file still names this track, so the failure must come from opening the track and not
    // the set.
    fs::remove(in("south.vld"));
    const Outcome missing = vld({"plot", in("pair.vls").string(), "-o", in("x.png").string()});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.err.find("south.vld: cannot be opened"), std::string::npos) << missing.err;
    // Both failing runs name x.png as their output, so this one check covers them both.
    EXPECT_FALSE(fs::exists(in("x.png")));
    // An old track alone is drawn in its local frame.
    EXPECT_EQ(vld({"plot", in("old.vld").string(), "-o", in("old.svg").string()}).exit_code, 0);
    EXPECT_NE(ReadBytes(in("old.svg")).find("metres east of the local origin"), std::string::npos);
}

}  // namespace
}  // namespace vld_test
