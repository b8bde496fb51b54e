// The renderer of today's simulator: which drawing phases each version and back end calls, and
// the view datarefs that place 2-D drawing over the 3-D scene.
#include <XPLMDataAccess.h>
#include <XPLMDisplay.h>
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "host/datarefs.h"
#include "host/host.h"
#include "render/render.h"

namespace xpsim::testing {
namespace {

// Calls per phase, before and after callbacks together. Start clears it for each case, and
// operator[] gives 0 for a phase that was never called, which the checks on legacy phases rely on.
std::map<int, int> callsByPhase;

// Registered once as a before and once as an after callback, so a phase that runs adds two per
// frame. The answer 1 lets the simulator's own drawing go ahead.
int count(XPLMDrawingPhase phase, int, void *) {
    ++callsByPhase[phase];
    return 1;
}

class ModernRendererTest : public ::testing::Test {
protected:
    // Called from the test body and not from SetUp, because it takes parameters and one test may
    // start several hosts. The configuration goes back to its defaults first, so no case inherits
    // from the one before, and the version and renderer are in place by the time resetHost runs.
    void Start(int version, Renderer renderer) {
        config() = HostConfig{};
        config().xplaneVersion = version;
        config().renderer = renderer;
        resetHost();
        callsByPhase.clear();
        render::camera() = {};
    }
    void TearDown() override {
        // The configuration is shared by the whole process, so the defaults are put back for
        // whichever test runs next.
        config() = HostConfig{};
        resetHost();
    }
};

TEST_F(ModernRendererTest, LegacyScenePhasesRunOnlyUnderOpenGL) {
    struct Case {
        int version;
        Renderer renderer;
        // Whether the legacy phases are expected to stay silent; this is the outcome, not the
        // renderer asked for. Version 11000 asks for Modern and still expects false.
        bool modern;
        bool hasDriverDataref;
    } const cases[] = {
        {11000, Renderer::Modern, false, false},  // no modern back end yet: the choice is moot
        {11500, Renderer::OpenGL, false, true},
        {11500, Renderer::Modern, true, true},
        {12100, Renderer::OpenGL, true, true},  // 12 always renders with the modern back end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.version << (c.renderer == Renderer::Modern ? " modern" : " opengl"));
        Start(c.version, c.renderer);
        // Registration has to follow Start, and the totals below hold only if Start leaves no
        // callbacks of the previous case behind.
        for (int phase : {xplm_Phase_FirstScene, xplm_Phase_Airplanes, xplm_Phase_LastScene, xplm_Phase_Modern3D,
                          xplm_Phase_Window})
            for (int before : {0, 1}) ASSERT_EQ(XPLMRegisterDrawCallback(count, phase, before, nullptr), 1);
        for (int frame = 0; frame < 3; ++frame) render::drawFrame();

        // Three frames with a before and an after call each make 6; under the modern back end the
        // legacy phases are expected to make none.
        const int legacy = c.modern ? 0 : 6;
        EXPECT_EQ(callsByPhase[xplm_Phase_FirstScene], legacy);
        EXPECT_EQ(callsByPhase[xplm_Phase_Airplanes], legacy);
        EXPECT_EQ(callsByPhase[xplm_Phase_LastScene], legacy);
        EXPECT_EQ(callsByPhase[xplm_Phase_Modern3D], 6);
        EXPECT_EQ(callsByPhase[xplm_Phase_Window], 6);

        const XPLMDataRef driver = XPLMFindDataRef("sim/graphics/view/using_modern_driver");
        EXPECT_EQ(driver != nullptr, c.hasDriverDataref);
        // Version 11000 has no such dataref, so driver is null here. Reading it must give 0 and
        // the write query below must answer 0 as well.
        EXPECT_EQ(XPLMGetDatai(driver), c.modern ? 1 : 0);
        EXPECT_EQ(XPLMCanWriteDataRef(driver), 0);
    }
}

// A non-fatal EXPECT is used because ASSERT cannot stand in a function that returns a value. If
// the read fails, the test is marked as failed and the elements not filled stay 0.
std::array<float, 16> matrix(const char *name) {
    std::array<float, 16> m{};
    EXPECT_EQ(XPLMGetDatavf(XPLMFindDataRef(name), m.data(), 0, 16), 16) << name;
    return m;
}

// The matrices are column-major, as OpenGL keeps them: the element at (row, column) is m[4 *
// column + row], so the x translation is m[12].
std::array<double, 4> times(const std::array<float, 16> &m, const std::array<double, 4> &v) {
    std::array<double, 4> out{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) out[row] += m[4 * column + row] * v[column];
    return out;
}

// What a plug-in computes from the datarefs alone, as the simulator documents it.
bool projectThroughDatarefs(double x, double y, double z, double &screenX, double &screenY) {
    // The fourth component 1 marks a point, so the matrix's translation applies to it.
    const auto eye = times(matrix("sim/graphics/view/world_matrix"), {x, y, z, 1});
    const auto clip = times(matrix("sim/graphics/view/projection_matrix_3d"), eye);
    // A clip w of zero or less means the point is not in front of the camera. The division below
    // would then be meaningless, and the screen coordinates are left unset.
    if (clip[3] <= 0) return false;
    const int width = XPLMGetDatai(XPLMFindDataRef("sim/graphics/view/window_width"));
    const int height = XPLMGetDatai(XPLMFindDataRef("sim/graphics/view/window_height"));
    // Dividing by w gives -1 to 1 across the view, which is mapped to 0 to width: with a width of
    // 1024, a quotient of 0 lands on 512.
    screenX = width * (clip[0] / clip[3] * 0.5 + 0.5);
    screenY = height * (clip[1] / clip[3] * 0.5 + 0.5);
    return true;
}

TEST_F(ModernRendererTest, ViewDatarefsFollowTheCameraOfEachFrame) {
    Start(12100, Renderer::Modern);
    struct Point {
        double x, y, z;
    } const points[] = {{0, 0, 0}, {-450, 60, 100}, {380, 20, 300}, {1200, 900, -4000}};
    // Two different cameras are used, so matrices left over from the first frame would fail in the
    // second step.
    for (int step = 0; step < 2; ++step) {
        render::Camera &camera = render::camera();
        camera.x = step ? -700 : 0;
        camera.y = step ? 250 : 400;
        camera.z = step ? 900 : 1800;
        camera.fieldOfViewDegrees = step ? 45 : 60;
        // The frame comes after the camera has moved and before the datarefs are read, since they
        // are expected to describe the frame last drawn.
        render::drawFrame();
        for (const Point &p : points) {
            double expectedX, expectedY, x, y;
            ASSERT_TRUE(render::projectToScreen(p.x, p.y, p.z, expectedX, expectedY));
            ASSERT_TRUE(projectThroughDatarefs(p.x, p.y, p.z, x, y));
            // The datarefs hold floats while projectToScreen gives doubles, hence a tolerance of a
            // twentieth of a pixel.
            EXPECT_NEAR(x, expectedX, 0.05) << step << ": " << p.x << "," << p.y << "," << p.z;
            EXPECT_NEAR(y, expectedY, 0.05) << step << ": " << p.x << "," << p.y << "," << p.z;
        }
        double x, y;
        EXPECT_FALSE(projectThroughDatarefs(camera.x, camera.y, camera.z + 500, x, y)) << "behind the camera";
    }
    EXPECT_EQ(XPLMCanWriteDataRef(XPLMFindDataRef("sim/graphics/view/world_matrix")), 0);
}

}  // namespace
}  // namespace xpsim::testing
