// Object instances drawn in the 3-D view under both renderers: textured, moved by the values
// they carry, within their levels of detail.
#include <XPLMInstance.h>
#include <XPLMScenery.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render_fixture.h"

namespace xpsim::testing {
namespace {

// A 20 m square on the ground, slid 40 m along x as the gear goes down; drawn up to 2 km away.
const std::string kSlidingSquare =
    "I\n800\nOBJ\nTEXTURE red.png\nPOINT_COUNTS 4 0 0 6\n"
    "VT -10 0.5 -10 0 1 0 0 0\nVT 10 0.5 -10 0 1 0 1 0\nVT 10 0.5 10 0 1 0 1 1\nVT -10 0.5 10 0 1 0 0 1\n"
    "IDX 0\nIDX 2\nIDX 1\nIDX 0\nIDX 3\nIDX 2\nATTR_LOD 0 2000\n"
    "ANIM_begin\nANIM_trans 0 0 0 40 0 0 0 1 libxplanemp/controls/gear_ratio\nTRIS 0 6\nANIM_end\n";

bool Red(render::Image::Pixel p) { return p.r > 100 && p.r > 2 * p.g && p.r > 2 * p.b; }

render::Image::Pixel PixelAt(const render::Image &image, double x, double z) {
    double sx, sy;
    EXPECT_TRUE(render::projectToScreen(x, 0.5, z, sx, sy));
    return image.at(int(sx), int(sy));
}

// A DXT1 texture of one 4 by 4 block, every texel the block's first colour: red.
void WriteRedDds(const std::filesystem::path &path) {
    unsigned char header[128] = {'D', 'D', 'S', ' ', 124};
    const auto word = [&](int offset, uint32_t value) {
        for (int b = 0; b < 4; ++b) header[offset + b] = static_cast<unsigned char>(value >> (8 * b));
    };
    word(8, 0x1007);  // caps, height, width, pixel format
    word(12, 4), word(16, 4), word(28, 1);
    word(76, 32), word(80, 4);  // pixel format: size, a four-character code
    std::copy_n("DXT1", 4, header + 84);
    const unsigned char block[8] = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(header), sizeof header);
    out.write(reinterpret_cast<const char *>(block), sizeof block);
}

void DrawsTheInstanceWhereItStands() {
    const auto root = std::filesystem::temp_directory_path() / ("xpsim-objects-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Objects");
    std::ofstream(root / "Objects/square.obj") << kSlidingSquare;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png.height = 4;
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(4 * 4 * 3, 0);
    for (size_t i = 0; i < pixels.size(); i += 3) pixels[i] = 230;
    ASSERT_TRUE(png_image_write_to_file(&png, (root / "Objects/red.png").c_str(), 0, pixels.data(), 12, nullptr));
    config().root = root.string() + "/";

    XPLMObjectRef object = XPLMLoadObject("Objects/square.obj");
    ASSERT_NE(object, nullptr);
    const char *names[] = {"libxplanemp/controls/gear_ratio", nullptr};
    XPLMInstanceRef instance = XPLMCreateInstance(object, names);
    const XPLMDrawInfo_t here = {sizeof(XPLMDrawInfo_t), 0, 0, 0, 0, 0, 0};
    const float down = 1;
    XPLMInstanceSetPosition(instance, &here, &down);
    render::Image image;
    ASSERT_TRUE(render::capture(image));
    EXPECT_TRUE(Red(PixelAt(image, 40, 0))) << "slid along x with the gear down";
    EXPECT_FALSE(Red(PixelAt(image, 0, 0)));

    // Beyond its far level of detail the object is not drawn.
    const XPLMDrawInfo_t far = {sizeof(XPLMDrawInfo_t), 0, 0, -3000, 0, 0, 0};
    XPLMInstanceSetPosition(instance, &far, &down);
    ASSERT_TRUE(render::capture(image));
    EXPECT_FALSE(Red(PixelAt(image, 40, -3000)));

    XPLMDestroyInstance(instance);
    XPLMUnloadObject(object);

    // The same object with a compressed texture.
    WriteRedDds(root / "Objects/red.dds");
    std::string text = kSlidingSquare;
    text.replace(text.find("red.png"), 7, "red.dds");
    std::ofstream(root / "Objects/square_dds.obj") << text;
    object = XPLMLoadObject("Objects/square_dds.obj");
    ASSERT_NE(object, nullptr);
    instance = XPLMCreateInstance(object, names);
    XPLMInstanceSetPosition(instance, &here, &down);
    ASSERT_TRUE(render::capture(image));
    EXPECT_TRUE(Red(PixelAt(image, 40, 0))) << "drawn with its DXT1 texture";
    XPLMDestroyInstance(instance);
    XPLMUnloadObject(object);
    std::filesystem::remove_all(root);
}

class ModernInstancesTest : public RenderTest {};
class OpenGLInstancesTest : public OpenGLRenderTest {};

TEST_F(ModernInstancesTest, DrawsTheInstanceWhereItStands) { DrawsTheInstanceWhereItStands(); }
TEST_F(OpenGLInstancesTest, DrawsTheInstanceWhereItStands) { DrawsTheInstanceWhereItStands(); }

}  // namespace
}  // namespace xpsim::testing
