// vld convert against the plug-in's own conversion of the same files on the stand-in.
#include "stand_in_fixture.h"
#include "tracks/set_format.h"

namespace vld_test {
namespace {

using StandInTest = VldTest;

// Converts the same two old files twice, by loading them in the plug-in and by running the tool,
// and compares the results byte for byte. The order matters: the inputs are copied to a second
// folder before the simulator starts, because the plug-in changes files in its own. The plug-in's
// output must exist before the tool's is compared with it. The last checks reuse a file the tool
// has just written to show that a version 3 track is left alone.
TEST_F(StandInTest, ConvertGivesTheBytesOfThePlugInsConversionWithTheSameOrigin) {
    StandInRoot root(in("root"));
    fs::create_directories(in("kept"));
    // Local positions kilometres out, where the ellipsoid's curvature shows.
    std::vector<FrameRecord> records = Flight(50, 2);
    for (FrameRecord &r : records) {
        r.local_x = r.local_x * 300.0 - 20000.0;
        r.local_z = r.local_z * 200.0 + 15000.0;
    }
    FileHeader v1 = Header(1), v2 = Header(2);
    v1.header_size = 0;  // as old recorders left them
    v1.file_type = 5;
    for (const auto &[name, header] : {std::pair{"one.vld", v1}, std::pair{"two.vld", v2}}) {
        // Only the version 2 file gets the stretched positions; the version 1 file holds a plain
        // flight of its own.
        const std::string bytes = TrackBytes(header, header.file_version == 1 ? Flight(40, 1) : records);
        WriteBytes(root.pluginFolder() / name, bytes);
        WriteBytes(in("kept") / name, bytes);
    }
    SetTable table{};
    table[1] = {1, "one.vld", 1, 1, 1, 30, 0, {}};
    table[2] = {1, "two.vld", 1, 1, 1, 40, 0, {}};
    ASSERT_TRUE(WriteSetTable((root.pluginFolder() / "old.vls").string().c_str(), table));

    {
        // This origin and the one given to the tool must be the same numbers. Local positions
        // become world positions only through the origin, so any difference would change the
        // bytes.
        auto sim = root.start("old.vls", 46.2381, 6.1089, 411.0, "ConversionOverwritesExistingFile = 0\n");
        // Gives the plug-in simulated time to load and convert the set. The block then ends the
        // simulator before its files are read.
        sim->runSeconds(2.0);
    }
    for (const char *name : {"one", "two"}) {
        SCOPED_TRACE(name);
        const fs::path converted = root.pluginFolder() / (std::string(name) + "_V3.vld");
        ASSERT_TRUE(fs::exists(converted)) << "the plug-in converted it on loading";
        const Outcome run = vld({"convert", (in("kept") / (std::string(name) + ".vld")).string(), "--origin",
                                 "46.2381,6.1089,411", "-o", in(std::string(name) + "_V3.vld").string()});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_TRUE(ReadBytes(in(std::string(name) + "_V3.vld")) == ReadBytes(converted)) << "byte for byte";
    }
    EXPECT_TRUE(ReadBytes(in("kept/one.vld")) != ReadBytes(root.pluginFolder() / "one.vld"))
        << "the plug-in rewrote the version 1 file in place; the tool leaves its input alone";

    // Without -o the copy gets the plug-in's name beside the input.
    ASSERT_EQ(vld({"convert", in("kept/two.vld").string(), "--origin", "46.2381,6.1089,411"}).exit_code, 0);
    EXPECT_TRUE(ReadBytes(in("kept/two_V3.vld")) == ReadBytes(root.pluginFolder() / "two_V3.vld"));
    // The origin differs from the one above and has no elevation, which does not matter as nothing
    // is converted.
    const Outcome current = vld({"convert", in("kept/two_V3.vld").string(), "--origin", "46,6"});
    EXPECT_EQ(current.exit_code, 0);
    EXPECT_NE(current.out.find("is version 3 already: nothing to convert, nothing written"), std::string::npos);
}

}  // namespace
}  // namespace vld_test
