// The dataref registry through the SDK: lookups, types, scalars and arrays.
#include <XPLMDataAccess.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/datarefs.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

using DatarefsTest = HostTest;

// Drives the dataref registry through the XPLM C calls: a name is looked up once, then its handle
// is read and written, with a few checks by name through datarefs::size and datarefs::get. The
// tests run on the host that HostTest resets in SetUp, so they start from default values. The
// configuration is a global that the tests follow with resetHost when they change it. The tests of
// time step the simulator with runFrames, where 60 frames make one second.
XPLMDataRef find(const std::string &name) { return XPLMFindDataRef(name.c_str()); }

TEST_F(DatarefsTest, UnknownNamesGiveNullAndNullHandlesDoNothing) {
    EXPECT_EQ(find("sim/no/such/dataref"), nullptr);
    // The other aircraft end at plane19, which the table in the next test finds, so plane20 is the
    // first number past the end.
    EXPECT_EQ(find("sim/multiplayer/position/plane20_x"), nullptr);
    EXPECT_EQ(XPLMFindDataRef(nullptr), nullptr);
    int ints[4] = {7, 7, 7, 7};
    float floats[4] = {7, 7, 7, 7};
    XPLMSetDatai(nullptr, 1);
    XPLMSetDataf(nullptr, 1);
    XPLMSetDatad(nullptr, 1);
    XPLMSetDatavi(nullptr, ints, 0, 4);
    XPLMSetDatavf(nullptr, floats, 0, 4);
    EXPECT_EQ(XPLMGetDatai(nullptr), 0);
    EXPECT_EQ(XPLMGetDataf(nullptr), 0.0f);
    EXPECT_EQ(XPLMGetDatad(nullptr), 0.0);
    EXPECT_EQ(XPLMGetDatavi(nullptr, ints, 0, 4), 0);
    // With a live handle a null destination asks for the size; the null handle is decided first,
    // so the answer is 0.
    EXPECT_EQ(XPLMGetDatavf(nullptr, nullptr, 0, 4), 0);
    EXPECT_EQ(XPLMGetDataRefTypes(nullptr), xplmType_Unknown);
    EXPECT_EQ(XPLMCanWriteDataRef(nullptr), 0);
    // Still 7 after the read above, so a read through a null handle leaves the caller's buffer
    // alone as well as answering 0.
    EXPECT_EQ(ints[0], 7);
}

TEST_F(DatarefsTest, TheSimulatorsDatarefsHaveTheirTypesAndSizes) {
    // The types are compared as a whole bit mask, so a scalar that offers both float and double
    // must report both bits. A size of 1 marks a scalar and skips the array check below.
    struct Case {
        std::string name;
        XPLMDataTypeID types;
        int size;
    } cases[] = {
        {"sim/flightmodel/position/local_x", xplmType_Float | xplmType_Double, 1},
        {"sim/flightmodel/position/latitude", xplmType_Float | xplmType_Double, 1},
        {"sim/flightmodel/position/psi", xplmType_Float | xplmType_Double, 1},
        {"sim/aircraft/parts/acf_gear_deploy", xplmType_FloatArray, 10},
        {"sim/cockpit/electrical/taxi_light_on", xplmType_Int, 1},
        {"sim/multiplayer/position/plane1_x", xplmType_Float | xplmType_Double, 1},
        {"sim/multiplayer/position/plane19_gear_deploy", xplmType_FloatArray, 10},
        {"sim/multiplayer/position/plane19_yolk_yaw", xplmType_Float | xplmType_Double, 1},
        {"sim/multiplayer/position/plane7_strobe_lights_on", xplmType_Int, 1},
        {"sim/operation/override/override_planepath", xplmType_IntArray, 20},
        {"sim/time/zulu_time_sec", xplmType_Float | xplmType_Double, 1},
        {"sim/time/paused", xplmType_Int, 1},
        {"sim/graphics/colors/menu_text_rgb", xplmType_FloatArray, 3},
        {"sim/graphics/misc/cockpit_light_level_g", xplmType_Float | xplmType_Double, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const XPLMDataRef ref = find(c.name);
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(XPLMGetDataRefTypes(ref), c.types);
        EXPECT_EQ(datarefs::size(c.name), c.size);
        if (c.size > 1) {
            // Offset 5 lies past the end of the three menu text colours, yet the answer must be 3:
            // the offset and count play no part when there is no destination.
            EXPECT_EQ(c.types == xplmType_IntArray ? XPLMGetDatavi(ref, nullptr, 5, 1)
                                                   : XPLMGetDatavf(ref, nullptr, 5, 1),
                      c.size)
                << "a NULL destination answers the size whatever the offset";
        }
    }
}

TEST_F(DatarefsTest, ReadsOfAnotherTypeAnswerZeroAndWritesOfAnotherTypeDoNothing) {
    const XPLMDataRef light = find("sim/multiplayer/position/plane3_landing_lights_on");
    const XPLMDataRef pitch = find("sim/multiplayer/position/plane3_the");
    const XPLMDataRef gear = find("sim/multiplayer/position/plane3_gear_deploy");
    XPLMSetDatai(light, 1);
    // Each write of the wrong type follows a good one, so one that got through would show: the
    // light would lose its 1 and the pitch its 2.5. Float and double are not foreign to each
    // other, as the pitch is written as a double and read as a float.
    XPLMSetDataf(light, 5.0f);
    XPLMSetDatad(pitch, 2.5);
    XPLMSetDatai(pitch, 9);
    EXPECT_EQ(XPLMGetDatai(light), 1);
    EXPECT_EQ(XPLMGetDataf(light), 0.0f);
    EXPECT_EQ(XPLMGetDatad(light), 0.0);
    EXPECT_EQ(XPLMGetDataf(pitch), 2.5f);
    EXPECT_EQ(XPLMGetDatai(pitch), 0);
    // Left unset, since the read of a float array as ints must copy nothing and only its answer is
    // checked.
    int ints[10];
    EXPECT_EQ(XPLMGetDatavi(gear, ints, 0, 10), 0);
    EXPECT_EQ(XPLMGetDataf(gear), 0.0f);
}

TEST_F(DatarefsTest, FloatingScalarsKeepTheirStoredPrecision) {
    const XPLMDataRef x = find("sim/multiplayer/position/plane2_x");      // double
    const XPLMDataRef psi = find("sim/multiplayer/position/plane2_psi");  // float
    XPLMSetDatad(x, 12345.678901234);
    XPLMSetDatad(psi, 0.1);
    EXPECT_DOUBLE_EQ(XPLMGetDatad(x), 12345.678901234);
    // The float storage rounds 0.1 on the way in, and widening it again cannot bring the lost
    // digits back, so the expected value is 0.1f and not 0.1.
    EXPECT_EQ(XPLMGetDatad(psi), static_cast<double>(0.1f));
    EXPECT_EQ(XPLMGetDataf(x), 12345.678901234f);
}

TEST_F(DatarefsTest, ArraysReadAndWriteWithOffsetAndCount) {
    const XPLMDataRef path = find("sim/operation/override/override_planepath");
    int ones[20];
    for (int &v : ones) v = 1;
    XPLMSetDatavi(path, ones, 18, 5);  // truncated at the end of the array
    XPLMSetDatavi(path, ones, 3, 2);
    // Filled with -1, which no element holds, so an element the read failed to copy would show in
    // the comparison.
    std::vector<int> all(20, -1);
    EXPECT_EQ(XPLMGetDatavi(path, all.data(), 0, 20), 20);
    std::vector<int> expected(20, 0);
    expected[3] = expected[4] = expected[18] = expected[19] = 1;
    EXPECT_EQ(all, expected);

    // The number copied is what is left after the offset, at most max: from 17 there are 20 - 17 =
    // 3 elements, though 10 are asked for. An offset at the end or below zero copies nothing and
    // is not clamped into range.
    struct Case {
        int offset, max, copied;
    } reads[] = {{0, 20, 20}, {17, 10, 3}, {19, 1, 1}, {20, 5, 0}, {-1, 5, 0}, {0, 0, 0}};
    for (const Case &c : reads) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset << " max " << c.max);
        int out[32];
        EXPECT_EQ(XPLMGetDatavi(path, out, c.offset, c.max), c.copied);
    }

    const XPLMDataRef gear = find("sim/multiplayer/position/plane5_gear_deploy");
    float half[3] = {0.5f, 0.5f, 0.5f};
    // Only elements 8 and 9 take the 0.5, the third value falling past the end of ten. The read
    // from 6 then shows two untouched elements at their starting value of 1.0 before the two
    // written ones.
    XPLMSetDatavf(gear, half, 8, 3);
    float last[4] = {};
    EXPECT_EQ(XPLMGetDatavf(gear, last, 6, 4), 4);
    EXPECT_EQ(std::vector<float>(last, last + 4), (std::vector<float>{1.0f, 1.0f, 0.5f, 0.5f}));
}

TEST_F(DatarefsTest, ByteArraysReadAndWriteAsBytes) {
    const XPLMDataRef icao = find("sim/cockpit2/tcas/targets/icao_type");
    EXPECT_EQ(XPLMGetDataRefTypes(icao), xplmType_Data);
    // Sizes and offsets of a byte array count bytes: 64 slots of 8 make 512.
    EXPECT_EQ(XPLMGetDatab(icao, nullptr, 0, 0), 64 * 8);
    char type[] = "A320";
    // Writes the four letters and their terminator at byte 24, the start of slot 3. The x
    // characters in the buffer below make sure the terminator that ends the string comes from the
    // dataref.
    XPLMSetDatab(icao, type, 8 * 3, 5);
    char out[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(XPLMGetDatab(icao, out, 8 * 3, 8), 8);
    EXPECT_STREQ(out, "A320");
    // Starts at byte 510 of 512, so two of the eight bytes asked for remain.
    EXPECT_EQ(XPLMGetDatab(icao, out, 64 * 8 - 2, 8), 2) << "cut at the end";
    EXPECT_EQ(XPLMGetDatai(icao), 0);
}

TEST_F(DatarefsTest, ThePositionOfTheUserAircraftCannotBeWrittenByPlugins) {
    const XPLMDataRef latitude = find("sim/flightmodel/position/latitude");
    EXPECT_EQ(XPLMCanWriteDataRef(latitude), 0);
    // The write is dropped without an error, so the latitude still reads as the reference latitude
    // of the configuration. The local position next to it does report itself writable.
    XPLMSetDatad(latitude, 10.0);
    EXPECT_DOUBLE_EQ(XPLMGetDatad(latitude), config().referenceLatitude);
    EXPECT_FLOAT_EQ(XPLMGetDataf(latitude), static_cast<float>(config().referenceLatitude));
    EXPECT_EQ(XPLMCanWriteDataRef(find("sim/flightmodel/position/local_x")), 1);
}

TEST_F(DatarefsTest, TheColourDatarefsCanBeLeftOutButTheLightLevelsStay) {
    EXPECT_NE(find("sim/graphics/colors/menu_text_rgb"), nullptr);
    config().colourDatarefs = false;
    // SetUp has already reset the host with the colours in place, so the changed setting needs
    // another reset to take effect. TearDown puts the default configuration back for the next
    // test.
    resetHost();
    EXPECT_EQ(find("sim/graphics/colors/menu_text_rgb"), nullptr);
    EXPECT_EQ(find("sim/graphics/colors/glass_text_rgb"), nullptr);
    const XPLMDataRef red = find("sim/graphics/misc/cockpit_light_level_r");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(XPLMGetDataf(red), 1.0f);
}

TEST_F(DatarefsTest, ZuluTimeRunsWithSimTimeAndFromWhatIsWrittenIntoItAndStandsWhilePaused) {
    const XPLMDataRef zulu = find("sim/time/zulu_time_sec");
    const float start = XPLMGetDataf(zulu);
    EXPECT_EQ(start, static_cast<float>(config().zuluStartSeconds));
    runFrames(120);
    EXPECT_NEAR(XPLMGetDataf(zulu), start + 2.0f, 0.01f);
    // A written time becomes the new base: 60 frames later it reads 101, with nothing left of the
    // earlier start.
    XPLMSetDataf(zulu, 100.0f);
    runFrames(60);
    EXPECT_NEAR(XPLMGetDataf(zulu), 101.0f, 0.01f);

    const XPLMDataRef paused = find("sim/time/paused");
    XPLMSetDatai(paused, 1);
    // These 90 frames would add 1.5 seconds if time ran. After the pause the 30 frames add only
    // their own half second, giving 101.5 and not 103.
    runFrames(90);
    EXPECT_NEAR(XPLMGetDataf(zulu), 101.0f, 0.01f);
    XPLMSetDatai(paused, 0);
    runFrames(30);
    EXPECT_NEAR(XPLMGetDataf(zulu), 101.5f, 0.01f) << "the time of day runs on from where it stood";
}

TEST_F(DatarefsTest, ZuluTimeRunsAtTheSimulationRateAndWrapsAtMidnight) {
    const XPLMDataRef zulu = find("sim/time/zulu_time_sec");
    const XPLMDataRef speed = find("sim/time/sim_speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(XPLMGetDatai(speed), 1);
    // Two seconds pass at each rate: 4 adds 8 seconds, 0 stops the time of day, and 16 adds 32, so
    // 86390 reaches 86422 and wraps to 22.
    const struct {
        int rate;
        float from, after_two_seconds;
    } cases[] = {{4, 1000.0f, 1008.0f}, {0, 1000.0f, 1000.0f}, {1, 86399.0f, 1.0f}, {16, 86390.0f, 22.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        XPLMSetDatai(speed, c.rate);
        XPLMSetDataf(zulu, c.from);
        runFrames(1);
        // Read after one frame, so the expected value below carries along whatever that frame
        // added to the written time. The tolerance leaves room for float steps of 1/128 second
        // near midnight.
        const float from = XPLMGetDataf(zulu);
        runFrames(120);
        EXPECT_NEAR(XPLMGetDataf(zulu), std::fmod(from - c.from + c.after_two_seconds, 86400.0f), 0.02f);
    }
}

TEST_F(DatarefsTest, HandlesOfAnEarlierRunReachNothing) {
    const XPLMDataRef flaps = find("sim/multiplayer/position/plane1_flap_ratio");
    resetHost();
    // The old handle must not reach the dataref of the same name in the new run, which the lookup
    // by name at the end confirms is still 0.
    XPLMSetDataf(flaps, 0.5f);
    EXPECT_EQ(XPLMGetDataf(flaps), 0.0f);
    EXPECT_EQ(datarefs::get("sim/multiplayer/position/plane1_flap_ratio"), 0.0);
}

}  // namespace
}  // namespace xpsim::testing
