// The trace CSV: a header, one row a frame, the datarefs' values.
#include <gtest/gtest.h>

#include "driver/simulator.h"
#include "driver_test_root.h"

namespace xpsim {
namespace {

using testing::TestRoot;

// Records a trace while the simulator runs, then reads the CSV file back and compares its rows
// with the frames that ran and the datarefs that were set. The helper here splits a row at its
// commas. An empty field in the middle is kept, but one after a final comma is lost, so the column
// count check relies on the last column having a value.
std::vector<std::string> fields(const std::string &line) {
    std::vector<std::string> result;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) result.push_back(field);
    return result;
}

TEST(DriverTrace, WritesAHeaderAndOneRowAFrameWhileTracing) {
    TestRoot root;
    HostConfig config;
    config.root = root.root();
    Simulator simulator(config, false);
    const std::string path = (root.path() / "trace.csv").string();
    // Two frames before the trace and three after it must leave no rows, so the file holds the
    // header and frames 3 to 7.
    simulator.runFrames(2);
    ASSERT_TRUE(simulator.startTrace(path));
    simulator.setDataref("sim/multiplayer/position/plane19_x", 123.5);
    simulator.setDataref("sim/multiplayer/position/plane2_strobe_lights_on", 1);
    simulator.runFrames(5);
    simulator.stopTrace();
    simulator.runFrames(3);

    const std::vector<std::string> rows = testing::lines(TestRoot::read(path));
    ASSERT_EQ(rows.size(), 6u);
    const std::vector<std::string> header = fields(rows[0]);
    // Frame and time, 7 further columns, then 13 for each of 19 planes: 2 + 7 + 247 = 256.
    ASSERT_EQ(header.size(), 2u + 7u + 19u * 13u);
    EXPECT_EQ(header[0], "frame");
    EXPECT_EQ(header[1], "time");
    EXPECT_EQ(header[2], "user_lat");
    // An unknown name gives header.size(), which is out of range for a row. The two assertions
    // below must therefore come before the lookups in the loop.
    const auto column = [&header](const std::string &name) {
        return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    ASSERT_LT(column("p19_x"), header.size());
    ASSERT_LT(column("p2_strobe"), header.size());
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> row = fields(rows[r]);
        ASSERT_EQ(row.size(), header.size());
        // Row 1 is frame 3, because two frames had already run.
        EXPECT_EQ(row[0], std::to_string(2 + r));
        EXPECT_EQ(row[column("p19_x")], "123.5");
        EXPECT_EQ(row[column("p2_strobe")], "1");
    }
    EXPECT_EQ(fields(rows[5])[1], "0.116666667");  // frame 7 at 60 frames a second
}

TEST(DriverTrace, AnUnwritablePathIsRefused) {
    TestRoot root;
    HostConfig config;
    config.root = root.root();
    Simulator simulator(config, false);
    EXPECT_FALSE(simulator.startTrace((root.path() / "no" / "such" / "folder" / "trace.csv").string()));
}

}  // namespace
}  // namespace xpsim
