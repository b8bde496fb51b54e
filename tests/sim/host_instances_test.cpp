// Objects read from OBJ8 files and the instances plug-ins place of them: what loads, what is
// refused, who holds an object, and where an instance stands with the values it carries.
#include <XPLMDisplay.h>
#include <XPLMInstance.h>
#include <XPLMScenery.h>

#include <string>

#include "host/display.h"
#include "host/objects.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

// A square in two triangles, its gear in an animation group hidden while retracted.
const std::string kSquare =
    "I\n800\nOBJ\n\nTEXTURE square.png\nPOINT_COUNTS 4 0 0 16\n"
    "VT -1 0 -1 0 1 0 0 0\nVT 1 0 -1 0 1 0 1 0\nVT 1 0 1 0 1 0 1 1\nVT -1 0 1 0 1 0 0 1\n"
    "IDX10 0 1 2 0 2 3 0 1 2 0\nIDX 2\nIDX 3\nIDX 0\nIDX 1\nIDX 2\nIDX 0\n"
    "ATTR_LOD 0 1000\nTRIS 0 6\n"
    "ANIM_begin\nANIM_hide 0 0.5 libxplanemp/controls/gear_ratio\n"
    "ANIM_trans 0 0 0 0 -2 0 0 1 libxplanemp/controls/gear_ratio\nTRIS 6 6\nANIM_end\n"
    "ATTR_LOD 1000 20000\nTRIS 12 3\n";

// Checks OBJ8 text given straight to objects::parse, then objects and instances made through the
// SDK. The parsing tests need no host; the instance tests write the same square under the root of
// a fresh one and load it from there. What the SDK calls did is read back from the host's own
// lists, objects::instances() and objects::loaded(). An object leaves the loaded list only once it
// is unloaded and no instance holds it.
TEST(ObjectParseTest, ReadsTablesLevelsAndAnimations) {
    objects::Object object;
    std::string error;
    ASSERT_TRUE(objects::parse(kSquare, "/models/", object, error)) << error;
    EXPECT_EQ(object.texture, "/models/square.png");
    EXPECT_EQ(object.vertices.size(), 4u);
    // Ten indices come from the IDX10 line and one from each of the six IDX lines.
    EXPECT_EQ(object.indices.size(), 16u);
    // One batch for each TRIS line: the near body, the animated gear and the far level.
    ASSERT_EQ(object.batches.size(), 3u);
    EXPECT_EQ(object.batches[1].transforms.size(), 2u) << "hide and translate of the gear group";
    EXPECT_TRUE(object.batches[2].transforms.empty()) << "after ANIM_end";
    EXPECT_FLOAT_EQ(object.batches[2].lodNear, 1000);
    EXPECT_FLOAT_EQ(object.batches[2].lodFar, 20000);
    // A batch lists its transforms as indices into the object's shared table, here first the hide
    // and then the translation.
    const objects::Transform &gear = object.transforms[object.batches[1].transforms[1]];
    ASSERT_EQ(gear.keys.size(), 2u);
    // The second key moves the gear to y = -2, and y sits at index 2 of a key.
    EXPECT_FLOAT_EQ(gear.keys[1][2], -2);
}

TEST(ObjectParseTest, RefusesWhatTheFormatDoesNotAllow) {
    const std::string header = "I\n800\nOBJ\n";
    const std::string triangle = "VT 0 0 0 0 1 0 0 0\nVT 1 0 0 0 1 0 0 0\nVT 0 1 0 0 1 0 0 0\nIDX 0\nIDX 1\nIDX 2\n";
    // The second text is both the label of the case and a part the error message must contain, so
    // rewording a message in the parser breaks this test.
    const struct {
        std::string text, why;
    } cases[] = {
        {"A\n700\nOBJ\n" + triangle, "not an OBJ8 header"},
        {header.substr(0, 6), "the file ends inside the header"},
        {header + "VT 1 2 3\n", "VT needs eight numbers"},
        {header + triangle + "TRIS 1 3\n", "TRIS outside the index table"},
        {header + triangle + "IDX 7\nTRIS 3 1\n", "index outside the vertex table"},
        {header + triangle + "ANIM_begin\nTRIS 0 3\n", "ANIM_begin without ANIM_end"},
        {header + triangle + "ANIM_rotate 0 1 0 0 90 0 1\n", "ANIM_rotate outside ANIM_begin"},
    };
    for (const auto &c : cases) {
        objects::Object object;
        std::string error;
        EXPECT_FALSE(objects::parse(c.text, "", object, error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

class InstancesTest : public HostTest {};

TEST_F(InstancesTest, AnInstanceCarriesItsPositionAndValues) {
    writeFile("Objects/square.obj", kSquare);
    EXPECT_EQ(XPLMLoadObject("Objects/missing.obj"), nullptr);
    XPLMObjectRef object = XPLMLoadObject("Objects/square.obj");
    ASSERT_NE(object, nullptr);
    // The null ends the list. Values are matched to these names by position, so the 0.25 below
    // belongs to the flap ratio.
    const char *names[] = {"libxplanemp/controls/gear_ratio", "libxplanemp/controls/flap_ratio", nullptr};
    XPLMInstanceRef instance = XPLMCreateInstance(object, names);
    ASSERT_NE(instance, nullptr);
    const XPLMDrawInfo_t where = {sizeof(XPLMDrawInfo_t), 10, 20, -30, 2, 90, -5};
    const float values[] = {1.0f, 0.25f};
    XPLMInstanceSetPosition(instance, &where, values);

    ASSERT_EQ(objects::instances().size(), 1u);
    const objects::Instance &placed = *objects::instances()[0];
    EXPECT_TRUE(placed.placed);
    EXPECT_DOUBLE_EQ(placed.position.z, -30);
    EXPECT_FLOAT_EQ(placed.position.heading, 90);
    EXPECT_FLOAT_EQ(objects::value(placed, "libxplanemp/controls/flap_ratio"), 0.25f);
    // The instance was not created with this name, so the value comes from the dataref itself,
    // which is 0 while the simulator runs.
    EXPECT_FLOAT_EQ(objects::value(placed, "sim/time/paused"), 0.0f) << "any other dataref as it stands";

    // The instance holds its object after the unload; destroying it lets the object go.
    XPLMUnloadObject(object);
    EXPECT_EQ(objects::loaded().size(), 1u);
    XPLMDestroyInstance(instance);
    EXPECT_TRUE(objects::loaded().empty());
    EXPECT_TRUE(objects::instances().empty());
}

// Hands the instance to the drawing callback, so it must be set before the callbacks are called.
XPLMInstanceRef drawnInstance = nullptr;
int PlaceWhileDrawing(XPLMDrawingPhase, int, void *) {
    const XPLMDrawInfo_t where = {sizeof(XPLMDrawInfo_t), 1, 2, 3, 0, 0, 0};
    // The instance is created with an empty name list, so there are no values to pass.
    XPLMInstanceSetPosition(drawnInstance, &where, nullptr);
    return 1;
}

TEST_F(InstancesTest, APlacementFromADrawingCallbackIsRefused) {
    writeFile("Objects/square.obj", kSquare);
    XPLMObjectRef object = XPLMLoadObject("Objects/square.obj");
    const char *none[] = {nullptr};
    drawnInstance = XPLMCreateInstance(object, none);
    XPLMRegisterDrawCallback(PlaceWhileDrawing, xplm_Phase_Window, 0, nullptr);
    // Calls the callbacks directly, without a renderer. The phase and the 0 for "after" must match
    // the registration, or the placement is never tried and the count stays at 0.
    display::callDrawCallbacks(xplm_Phase_Window, 0);
    EXPECT_EQ(objects::placementsRefused(), 1);
    // The refusal leaves the instance in the list but without a place.
    EXPECT_FALSE(objects::instances()[0]->placed);
    XPLMUnregisterDrawCallback(PlaceWhileDrawing, xplm_Phase_Window, 0, nullptr);
}

}  // namespace
}  // namespace xpsim::testing
