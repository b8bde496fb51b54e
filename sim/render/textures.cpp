/*
 * Keeps one plain grey texture, made once by create() and released by destroy(), both of which
 * need the context current.
 */
#include "render/textures.h"

#include <vector>

#include "render/gl.h"

namespace xpsim::render::textures {
namespace {

constexpr int kSize = 256;
// 0 means not created; glGenTextures never hands out 0.
GLuint generalInterfaceName = 0;

}  // namespace

void create() {
    // A second call keeps the existing texture, so a name already handed out stays valid.
    if (generalInterfaceName) return;
    // A neutral panel grey: the art itself is drawn by the widget layer.
    const std::vector<unsigned char> pixels(kSize * kSize * 4, 160);
    glGenTextures(1, &generalInterfaceName);
    glBindTexture(GL_TEXTURE_2D, generalInterfaceName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

void destroy() {
    if (generalInterfaceName) glDeleteTextures(1, &generalInterfaceName);
    generalInterfaceName = 0;
}

// Gives a nonzero name even before create(); destroy() never deletes that substitute.
int generalInterface() {
    return generalInterfaceName ? int(generalInterfaceName) : kGeneralInterfaceWithoutContext;
}

}  // namespace xpsim::render::textures
