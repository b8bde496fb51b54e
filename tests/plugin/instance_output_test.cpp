// With AircraftOutput = instances the slots' tracks are drawn as object instances of library
// models: placed from the flight loop at the frame the multiplayer output would write, with
// the animation values of the frame, published to the traffic displays, and handed back.
#include <gtest/gtest.h>

#include <XPLMDataAccess.h>
#include <XPLMUtilities.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "host/objects.h"
#include "model_library_fixture.h"
#include "playback/instance_output.h"
#include "playback/track_table.h"
#include "plugin_test_support.h"
#include "playback/track_loader.h"

namespace {

using namespace test_support;

// Common prefix of the TCAS datarefs; the tests append the rest of the name, such as
// "targets/position/x".
const std::string kTcas = "sim/cockpit2/tcas/";

// Fixture for three slots playing the same track from different frames. A test calls Start itself
// with its settings text, since what the plugin draws with depends on them; files a test adds
// earlier must go under root_.
class InstanceOutputTest : public ::testing::Test {
protected:
    // Settings, model library and the user's aircraft file are all on disk before StartPlugin
    // runs; the track table is cleared and filled only afterwards.
    void Start(const char *settings_text, xpsim::Renderer renderer = xpsim::Renderer::Modern,
               int version = 12100) {
        ResetSimulator(root_, version, 60, renderer);
        root_.writeSettings(settings_text);
        model_library_fixture::WriteModelLibrary(root_.pluginFolder());
        // Three levels up from the plugin folder. The temporary stream closes at the end of the
        // statement, so the file is complete when the plugin starts.
        std::ofstream(root_.pluginFolder().parent_path().parent_path().parent_path() / kAircraftPath)
            << "I\n1100 Version\nACF\nP acf/_ICAO B738\n";
        StartPlugin();
        ClearTrackTable();
        WriteTrackFile(root_.pluginFolder() / "flight.vld", 3, NumberedRecords(400));
        xpsim::plugins::CallingPlugin calling(kPluginId);
        // ASSERT_EQ needs a function returning void; on a failure it leaves Start, and the test
        // body still goes on.
        for (int32_t slot = 1; slot <= 3; ++slot) ASSERT_EQ(LoadTrackIntoSlot("flight.vld", slot), 1);
        // Slots 2 and 3 are moved to frames 100 and 300 of the 400, so the three aircraft stand
        // apart and a mix-up of slots shows as a wrong position.
        SetRecordIndex(2, 100), SetFramePosition(2, 100);
        SetRecordIndex(3, 300), SetFramePosition(3, 300);
        selected_slot = 0;
        playing = 1;
    }
    // Also called by hand at the end of each pass of the first test, so it runs twice in a row
    // after the last pass and has to bear a plugin already stopped.
    void TearDown() override {
        StopPlugin();
        ClearTrackTable();
    }
    // The instance of each slot, by the order they were created in (slot order here).
    static const xpsim::objects::Instance &InstanceOf(int32_t slot) { return *xpsim::objects::instances()[slot - 1]; }

    // Lives as long as the test, so files written before Start are still there when the plugin
    // starts.
    SimulatorRoot root_;
};

TEST_F(InstanceOutputTest, SlotsArePlacedAtTheirFramesWithTheirAnimationValues) {
    for (const char *mode : {"[CONFIG]\nAircraftOutput = instances\nReplayAtRecordedSpeed = 1\n",
                             "[CONFIG]\nAircraftOutput = instances\nExtrapolation = 1\nFrameRate = 10\n"})
        for (xpsim::Renderer renderer : {xpsim::Renderer::Modern, xpsim::Renderer::OpenGL}) {
            SCOPED_TRACE(::testing::Message() << mode << (renderer == xpsim::Renderer::OpenGL ? " OpenGL" : " modern"));
            // Each pass is a fresh simulator and plugin: two settings by two renderers, with
            // OpenGL paired with 11500 and the modern renderer with 12100.
            Start(mode, renderer, renderer == xpsim::Renderer::OpenGL ? 11500 : 12100);
            RunSeconds(3.0);  // the playback clock first ticks a second after start
            // Stops the test here on a wrong count, because InstanceOf indexes the list without a
            // bounds check.
            ASSERT_EQ(xpsim::objects::instances().size(), 3u);
            for (int32_t slot = 1; slot <= 3; ++slot) {
                const xpsim::objects::Instance &instance = InstanceOf(slot);
                // The comparison is with the slot's current frame, not a numbered record, so it
                // holds wherever playback has got to.
                const CurrentFrame &frame = slots[slot].current_frame;
                EXPECT_TRUE(instance.placed);
                EXPECT_NEAR(instance.position.x, frame.local_x, 1e-3) << slot;
                EXPECT_NEAR(instance.position.y, frame.local_y, 1e-3) << slot;
                EXPECT_NEAR(instance.position.z, frame.local_z, 1e-3) << slot;
                EXPECT_FLOAT_EQ(instance.position.heading, frame.heading) << slot;
                EXPECT_FLOAT_EQ(xpsim::objects::value(instance, "libxplanemp/controls/gear_ratio"),
                                frame.landing_gear[0]);
                EXPECT_FLOAT_EQ(xpsim::objects::value(instance, "libxplanemp/controls/flap_ratio"), frame.flaps);
                EXPECT_EQ(xpsim::objects::value(instance, "libxplanemp/controls/landing_lites_on"),
                          float(frame.landing_lights));
                EXPECT_EQ(Multiplayer(slot, "x"), 0.0) << "the multiplayer aircraft are not written";
            }
            EXPECT_GT(slots[1].record_index, 5) << "the slots played";
            EXPECT_EQ(xpsim::objects::placementsRefused(), 0) << "never placed from a drawing callback";
            EXPECT_NE(root_.log().find("Model Jet for B738 (type)\n"), std::string::npos) << root_.log();
            TearDown();
        }
}

TEST_F(InstanceOutputTest, TheTrafficDisplaysShowTheAircraftUntilQuit) {
    Start("[CONFIG]\nAircraftOutput = instances\nReplayAtRecordedSpeed = 1\n");
    RunSeconds(0.5);
    EXPECT_EQ(xpsim::datarefs::get("sim/operation/override/override_TCAS"), 1);
    EXPECT_EQ(xpsim::datarefs::get(kTcas + "indicators/tcas_num_acf"), 4) << "the user and three aircraft";
    // Nearest to the user first.
    const auto distance = [](int32_t slot) {
        const std::string p = "sim/flightmodel/position/local_";
        const CurrentFrame &f = slots[slot].current_frame;
        return std::hypot(f.local_x - xpsim::datarefs::get(p + "x"), f.local_y - xpsim::datarefs::get(p + "y"),
                          f.local_z - xpsim::datarefs::get(p + "z"));
    };
    // Target n should be slot order[n - 1]. If slot 2 is nearest, then 3, then 1, the array
    // becomes 2, 3, 1 and target 1 is checked against slot 2.
    int32_t order[] = {1, 2, 3};
    std::sort(std::begin(order), std::end(order), [&](int32_t a, int32_t b) { return distance(a) < distance(b); });
    for (int target = 1; target <= 3; ++target) {
        const CurrentFrame &frame = slots[order[target - 1]].current_frame;
        EXPECT_NEAR(xpsim::datarefs::get(kTcas + "targets/position/x", target), frame.local_x, 0.01) << target;
        // The frame's altitude is in feet and the dataref in metres: 3280.84 feet must read as
        // 1000.
        EXPECT_NEAR(xpsim::datarefs::get(kTcas + "targets/position/ele", target), frame.altitude / 3.28084, 0.5)
            << target;
    }
    char type[8] = {};
    // Each target has 8 bytes and the user is target 0, so offset 8 reads the type of target 1.
    XPLMGetDatab(XPLMFindDataRef("sim/cockpit2/tcas/targets/icao_type"), type, 8, 8);
    EXPECT_STREQ(type, "B738");
    EXPECT_GT(xpsim::datarefs::get(kTcas + "targets/position/V_msc", 1), 1.0) << "it moves";

    // Released while the plugin still runs, so the checks below see the effect of this call and
    // not of StopPlugin in TearDown.
    ReleaseInstanceOutput();
    EXPECT_EQ(xpsim::datarefs::get("sim/operation/override/override_TCAS"), 0);
    EXPECT_TRUE(xpsim::objects::instances().empty());
    EXPECT_TRUE(xpsim::objects::loaded().empty()) << "every object unloaded";
}

TEST_F(InstanceOutputTest, WithMultiplayerOutputNoInstanceIsMade) {
    // No AircraftOutput line: this covers the default output.
    Start("[CONFIG]\nReplayAtRecordedSpeed = 1\n");
    RunSeconds(0.5);
    EXPECT_TRUE(xpsim::objects::instances().empty());
    EXPECT_NE(Multiplayer(1, "x"), 0.0);
    EXPECT_GT(slots[1].record_index, 5);
    EXPECT_EQ(xpsim::datarefs::get("sim/operation/override/override_TCAS"), 0);
}

}  // namespace

namespace {

// A library installed while the simulator runs is read on the command, and the slots' aircraft
// take the models it brings.
TEST_F(InstanceOutputTest, TheCommandReadsTheLibrariesAgain) {
    Start("[CONFIG]\nAircraftOutput = instances\nReplayAtRecordedSpeed = 1\n");
    // Lets the slots take models from the first library, so the command has something to replace.
    RunSeconds(0.2);
    const fs::path added = root_.pluginFolder() / "CSL/Another";
    fs::create_directories(added);
    std::ofstream(added / "xsb_aircraft.txt") << "EXPORT_NAME Another\nOBJ8_AIRCRAFT JetTwo\nOBJ8 SOLID YES __Another/jet.obj\nICAO B738\n";
    std::ofstream(added / "jet.obj") << model_library_fixture::kTriangleObject;
    {
        // The guard's scope ends before the simulator runs on.
        xpsim::plugins::CallingPlugin calling(kPluginId);
        XPLMCommandOnce(XPLMFindCommand("volantra/reload_model_libraries"));
    }
    RunSeconds(0.2);
    // One search string for both lines, so the model line must follow the count directly.
    EXPECT_NE(root_.log().find("Model libraries: 3 models from 1 folders\nModel JetTwo for B738 (type)\n"),
              std::string::npos)
        << root_.log();
    ASSERT_EQ(xpsim::objects::instances().size(), 3u);
    for (const xpsim::objects::Instance *instance : xpsim::objects::instances()) {
        EXPECT_EQ(fs::path(instance->object->path).filename(), "jet.obj");
        // The first library has a jet.obj too; only the folder tells them apart.
        EXPECT_NE(instance->object->path.find("Another"), std::string::npos) << instance->object->path;
        EXPECT_TRUE(instance->placed);
    }
    // Three instances share one loaded object.
    EXPECT_EQ(xpsim::objects::loaded().size(), 1u) << "the models no aircraft shows are unloaded";
}

}  // namespace

namespace {

// A model line naming a texture of its own (a livery of a shared object) is drawn with it.
TEST_F(InstanceOutputTest, AModelsOwnTextureReplacesItsObjects) {
    // Written before Start, so this library is found at start without the reload command.
    const fs::path livery = root_.pluginFolder() / "CSL/Livery";
    fs::create_directories(livery);
    std::ofstream(livery / "xsb_aircraft.txt")
        << "EXPORT_NAME Livery\nOBJ8_AIRCRAFT JetInRed\nOBJ8 SOLID YES __Test/jet.obj __Livery/red.png\nICAO B738\n";
    std::ofstream(livery / "red.png") << "not read here";
    Start("[CONFIG]\nAircraftOutput = instances\nReplayAtRecordedSpeed = 1\n");
    RunSeconds(0.2);
    ASSERT_EQ(xpsim::objects::instances().size(), 3u);
    const xpsim::objects::Object &object = *xpsim::objects::instances()[0]->object;
    // Compares the files themselves, not the spelling of their paths, which needs red.png to
    // exist.
    EXPECT_TRUE(fs::equivalent(object.texture, livery / "red.png")) << object.texture;
    EXPECT_EQ(object.batches.size(), 1u) << "the object's own triangles and animation";
}

}  // namespace
