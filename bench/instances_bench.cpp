// A frame of two hundred aircraft drawn as instances of the shipped library, against what it
// cannot do without: for each aircraft one XPLMWorldToLocal and one XPLMInstanceSetPosition
// with its values, on instances of the same objects.
#include <XPLMGraphics.h>
#include <XPLMInstance.h>
#include <XPLMScenery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench_plugin.h"
#include "host/objects.h"
#include "host/processing.h"
#include "playback/instance_output.h"
#include "ratio.h"

namespace {

using namespace bench_support;

constexpr int kAircraft = 200;
// Length of the baseline's value array and of its list of dataref names, which must agree:
// XPLMInstanceSetPosition reads one float per name.
constexpr int kAnimationValues = 15;
const char *const kTypes[] = {"B738", "A320", "B77W", "E175", "AT76", "C172", "EC35"};

// Degrees, degrees and metres, as XPLMWorldToLocal takes them.
struct World {
    double latitude, longitude, altitude;
};

// Each aircraft circles one centre at its own radius, turning 0.001 rad a frame. Aircraft 0 at
// frame 0 is at 37.6388, -122.375 and 300 m; aircraft 60 has radius 0.05 and flies at 400 m. The
// result depends on i and frame alone, so work and baseline compute positions the same way.
World At(int i, int frame) {
    const double angle = frame * 0.001 + i * 0.7, radius = 0.02 + 0.0005 * i;
    return {37.6188 + radius * std::cos(angle), -122.375 + radius * std::sin(angle), 300.0 + 10.0 * (i % 50)};
}

void BM_InstanceFrame(benchmark::State &state) {
    BenchPlugin plugin;
    // Copied before Start, so that the models are in place when the plug-in starts.
    fs::copy(fs::path(VOLANTRA_SOURCE_DIR) / "demo/Resources/plugins/Volantra/CSL", plugin.root().pluginFolder() / "CSL",
             fs::copy_options::recursive);
    plugin.Start("[CONFIG]\nAircraftOutput = instances\n");
    xpsim::plugins::CallingPlugin calling(kPluginId);
    // The types repeat after seven: aircraft 7 is a B738 again.
    for (int i = 0; i < kAircraft; ++i)
        AssignInstanceModel(kFirstFreeInstanceAircraft + i, kTypes[i % std::size(kTypes)], "", "", "VT", 0);
    xpsim::advanceClock();
    xpsim::processing::runFlightLoops();  // the objects arrive
    // With fewer aircraft drawn, the work would be measured against a baseline that still moves
    // all 200.
    if (InstanceAircraftDrawn() != kAircraft) return state.SkipWithError("the models did not load");

    // The baseline's own instances of the same objects.
    std::vector<XPLMInstanceRef> own;
    std::vector<XPLMObjectRef> objects;
    // One element more than the names: it stays null and ends the list for XPLMCreateInstance.
    const char *names[kAnimationValues + 1] = {};
    // One name fills all the places, since only the number of values matters to the baseline.
    for (int k = 0; k < kAnimationValues; ++k) names[k] = "libxplanemp/controls/gear_ratio";
    for (const xpsim::objects::Object *object : xpsim::objects::loaded())
        objects.push_back(XPLMLoadObject(object->path.c_str()));
    for (int i = 0; i < kAircraft; ++i) own.push_back(XPLMCreateInstance(objects[static_cast<size_t>(i) % objects.size()], names));

    int frame = 0;
    InstancePose pose{};
    pose.gear = 1.0f;
    const auto work = [&] {
        for (int i = 0; i < kAircraft; ++i) {
            const World w = At(i, frame);
            PlaceInstanceAircraftAt(kFirstFreeInstanceAircraft + i, w.latitude, w.longitude, w.altitude, pose);
        }
        OutputInstanceFrame();
    };
    const auto necessary = [&] {
        // The first value is 1, the other fourteen are 0.
        float values[kAnimationValues] = {1.0f};
        for (int i = 0; i < kAircraft; ++i) {
            const World w = At(i, frame);
            XPLMDrawInfo_t where = {sizeof(XPLMDrawInfo_t), 0, 0, 0, 0, 0, 0};
            double x, y, z;
            XPLMWorldToLocal(w.latitude, w.longitude, w.altitude, &x, &y, &z);
            where.x = static_cast<float>(x), where.y = static_cast<float>(y), where.z = static_cast<float>(z);
            XPLMInstanceSetPosition(own[static_cast<size_t>(i)], &where, values);
        }
    };
    // The frame number moves on before each call, so every timed frame has new positions.
    for (auto _ : state) {
        ++frame;
        work();
    }
    // The step is passed separately from work and baseline, and frame runs on from the loop above.
    ReportRatio(state, work, necessary, [&] { ++frame; }, RatioSampling{25, 20, 20});
    // Instances go before the objects they draw, and each XPLMLoadObject above is matched by one
    // unload.
    for (XPLMInstanceRef instance : own) XPLMDestroyInstance(instance);
    for (XPLMObjectRef object : objects) XPLMUnloadObject(object);
}
BENCHMARK(BM_InstanceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
