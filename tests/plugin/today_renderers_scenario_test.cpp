// The plug-in on the simulators pilots fly: 11.00 with OpenGL, 11.50 with the modern renderer
// and 12 (always modern). Extrapolation moves the aircraft between ticks and the labels stand at
// each aircraft's place on every one of them.
#include "label_pixels.h"
#include "render/render.h"
#include "today_scenario.h"

namespace today_scenario {
namespace {

using namespace label_pixels;

struct Simulator {
    int version;
    xpsim::Renderer renderer;
    const char *name;
};
const Simulator kSimulators[] = {
    {11000, xpsim::Renderer::OpenGL, "11000-opengl"},
    {11500, xpsim::Renderer::Modern, "11500-modern"},
    {12100, xpsim::Renderer::Modern, "12100"},
};

class RenderersScenario : public TodayScenario, public ::testing::WithParamInterface<Simulator> {};

TEST_P(RenderersScenario, ExtrapolationMovesTheAircraftEveryFrameBetweenTicks) {
    Start(GetParam().version, GetParam().renderer);
    sim().runSeconds(2.5);  // the set started at one second; its clock now ticks steadily
    ASSERT_GT(Plane(1, "x"), kMovingStartX);
    const Motion motion = WatchSlotOne(2.0);
    EXPECT_EQ(motion.wrong, 0);
    // Ten ticks in two seconds, the aircraft moved on in each of the frames between them.
    EXPECT_NEAR(motion.ticked, 2 * kFrameRate, 1);
    EXPECT_GE(motion.extrapolated, 100);
    EXPECT_DOUBLE_EQ(Plane(2, "x"), kParked[0]) << "no delta, no motion";
    ExpectEveryDrawingCallbackCalled();
}

TEST_P(RenderersScenario, LabelsStandAtTheProjectedAircraft) {
    Start(GetParam().version, GetParam().renderer, true);
    if (!xpsim::render::available()) GTEST_SKIP() << "no OpenGL context";
    sim().runSeconds(1.5);
    const std::string name = std::string("today-labels-") + GetParam().name + ".png";
    const std::string path = ::testing::TempDir() + name;
    ASSERT_TRUE(sim().screenshot(path));
    std::printf("screenshot: %s\n", path.c_str());
    Image image;
    ASSERT_TRUE(xpsim::render::readPng(path, image));
    double x = 0, y = 0;
    ASSERT_TRUE(xpsim::render::projectToScreen(kParked[0], kParked[1], kParked[2], x, y));
    EXPECT_TRUE(TextAt(image, "02", x, y)) << "at " << x << "," << y;
    // Slot 1's label stands at its current record, which the aircraft has left by less than a
    // record's step since the tick.
    const double record_x = kMovingStartX + kMovingStep * std::floor((Plane(1, "x") - kMovingStartX) / kMovingStep);
    ASSERT_TRUE(xpsim::render::projectToScreen(record_x, kMovingY, kMovingZ, x, y));
    EXPECT_TRUE(TextAt(image, "01", x, y)) << "at " << x << "," << y;
    ExpectEveryDrawingCallbackCalled();
}

INSTANTIATE_TEST_SUITE_P(Simulators, RenderersScenario, ::testing::ValuesIn(kSimulators),
                         [](const auto &info) { return std::to_string(info.param.version) + (info.param.renderer == xpsim::Renderer::Modern ? "Modern" : "OpenGL"); });

}  // namespace
}  // namespace today_scenario
