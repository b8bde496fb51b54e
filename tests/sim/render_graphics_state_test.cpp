// XPLMSetGraphicsState and the texture functions act on the real OpenGL state.
#include <GL/gl.h>
#include <GL/glext.h>
#include <XPLMGraphics.h>

#include "render_fixture.h"

namespace xpsim::testing {
namespace {

using RenderGraphicsStateTest = RenderTest;

// glIsEnabled(GL_TEXTURE_2D) answers for the active texture unit alone, so the unit is selected
// first. Unit 0 is selected again before returning, because the checks that follow count on it
// being active.
bool enabledOnUnit(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    const bool on = glIsEnabled(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    return on;
}

TEST_F(RenderGraphicsStateTest, EachSwitchSetsItsCapability) {
    struct Case {
        // All fields are switches of 0 or 1 except units, which is a number of texture units.
        int fog, units, lighting, alphaTest, blend, depthTest, depthWrite;
    } cases[] = {{0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0},
                 {0, 2, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0},
                 {0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 1},
                 {0, 4, 0, 1, 1, 1, 0}};
    // GL state carries over from one row to the next, so a row also proves that switches are
    // turned off: {1, 0, 0, ...} follows the row with everything on.
    for (const Case &c : cases) {
        XPLMSetGraphicsState(c.fog, c.units, c.lighting, c.alphaTest, c.blend, c.depthTest, c.depthWrite);
        SCOPED_TRACE(::testing::Message() << c.fog << c.units << c.lighting << c.alphaTest << c.blend
                                          << c.depthTest << c.depthWrite);
        EXPECT_EQ(glIsEnabled(GL_FOG), c.fog);
        // With units = 2, units 0 and 1 must be on and units 2 and 3 off.
        for (int unit = 0; unit < 4; ++unit) EXPECT_EQ(enabledOnUnit(unit), unit < c.units) << unit;
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), c.lighting);
        EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), c.alphaTest);
        EXPECT_EQ(glIsEnabled(GL_BLEND), c.blend);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), c.depthTest);
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask, c.depthWrite);
    }
}

TEST_F(RenderGraphicsStateTest, GeneralInterfaceIsARealTextureBoundOnTheAskedUnit) {
    const int texture = XPLMGetTexture(xplm_Tex_GeneralInterface);
    ASSERT_NE(texture, 0);
    EXPECT_TRUE(glIsTexture(GLuint(texture)));
    // Bindings belong to a unit, so the test looks at unit 1 for the texture and then at unit 0,
    // which must still have none.
    XPLMBindTexture2d(texture, 1);
    GLint bound = 0;
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, texture);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "unit 0 keeps its own binding";
}

}  // namespace
}  // namespace xpsim::testing
