/*
 * Draws the placed object instances with immediate-mode OpenGL, each batch under its own copy of
 * the instance's matrix so that animations do not leak into the next one. An object's texture is
 * read from disk when first needed and then kept in a cache keyed by path, failures included. The
 * cached names belong to the current context, so the cache must be emptied while that context
 * still exists. Lighting is left as the caller set it.
 */
#include "render/instances.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/objects.h"
#include "host/utf8_path.h"
#include "render/gl.h"
#include "render/render.h"

namespace xpsim::render::instances {
namespace {

// Textures by their file, 0 for one that cannot be read (drawn untextured).
std::map<std::string, GLuint> &textureCache() {
    static std::map<std::string, GLuint> cache;
    return cache;
}

// Only the text is lowered before comparing, so the tail must be given in lower case.
bool endsWith(const std::string &text, const char *tail) {
    const size_t n = std::strlen(tail);
    if (text.size() < n) return false;
    return std::equal(text.end() - n, text.end(), tail, [](char a, char b) { return std::tolower(a) == b; });
}

// Acts on the texture bound at the time. The highest level has to match what was uploaded: OpenGL
// treats a texture as incomplete when its filter needs mipmaps that are missing, and its default
// minifying filter does need them.
void useMipmaps(int levels) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// OBJ8 texture coordinates start at the bottom row; the picture's rows come top first.
bool uploadPng(const std::string &path) {
    Image image;
    if (!readPng(path, image)) return false;
    const size_t row = size_t(image.width) * 3;
    std::vector<unsigned char> bottomUp(image.rgb.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.rgb.begin() + y * row, row, bottomUp.begin() + (image.height - 1 - y) * row);
    // Rows are packed without padding. At a width of 5 a row has 15 bytes, while the default
    // alignment of 4 would make OpenGL step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    useMipmaps(1);
    return true;
}

// Reads a little-endian value whatever the host's byte order. The caller must make sure that
// offset + 3 lies inside the bytes.
uint32_t word(const std::vector<unsigned char> &bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

// DXT1, DXT3 or DXT5 with its mipmaps, uploaded compressed.
bool uploadDds(const std::string &path) {
    std::ifstream in(utf8Path(path), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t kHeader = 128;
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), "DDS ", 4) != 0) return false;
    const int height = int(word(bytes, 12)), width = int(word(bytes, 16));
    // A header that gives no mipmap count still has its base level.
    const int levels = std::max(1, int(word(bytes, 28)));
    const std::string fourCc(reinterpret_cast<const char *>(bytes.data() + 84), 4);
    GLenum format;
    int blockBytes = 16;
    if (fourCc == "DXT1") format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, blockBytes = 8;
    else if (fourCc == "DXT3") format = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    else if (fourCc == "DXT5") format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    else return false;
    size_t offset = kHeader;
    int w = width, h = height, uploaded = 0;
    for (; uploaded < levels && w > 0 && h > 0; ++uploaded) {
        // Blocks cover 4 by 4 pixels and partial ones count whole: 10 by 6 pixels in DXT1 take 3 *
        // 2 blocks of 8 bytes, 48 in all.
        const size_t size = size_t((w + 3) / 4) * size_t((h + 3) / 4) * blockBytes;
        // A file that ends early keeps the levels that were complete; useMipmaps is then told the
        // number really uploaded.
        if (offset + size > bytes.size()) break;
        glCompressedTexImage2D(GL_TEXTURE_2D, uploaded, format, w, h, 0, GLsizei(size), bytes.data() + offset);
        offset += size;
        // A side stops at 1 while the other keeps halving, so 8 by 2 goes on to 4 by 1, 2 by 1 and
        // 1 by 1.
        w = std::max(1, w / 2), h = std::max(1, h / 2);
    }
    if (uploaded == 0) return false;
    useMipmaps(uploaded);
    return true;
}

GLuint texture(const std::string &path) {
    // The entry goes in as 0 before loading, so a file that failed is not read again on every
    // frame. It gets another chance once forgetTextures has cleared the cache.
    auto [it, inserted] = textureCache().try_emplace(path, 0);
    if (!inserted) return it->second;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const bool read = endsWith(path, ".dds") ? uploadDds(path) : uploadPng(path);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!read) {
        glDeleteTextures(1, &name);
        name = 0;
    }
    return it->second = name;
}

// Between the keys around the value; the first or last key outside them.
std::array<float, 4> atValue(const std::vector<std::array<float, 4>> &keys, float value) {
    // No keys give zeros, which move and turn nothing.
    if (keys.empty()) return {};
    if (value <= keys.front()[0]) return keys.front();
    for (size_t k = 1; k < keys.size(); ++k) {
        const auto &a = keys[k - 1], &b = keys[k];
        // The first key at or above the value ends the search. With two keys at 5, a value of 5
        // takes the first, and values above 5 start from the second, which makes a jump.
        if (value > b[0]) continue;
        // Between keys at 0 and 10 holding 0 and 20, a value of 2.5 gives f = 0.25 and a result of
        // 5.
        const float f = b[0] == a[0] ? 1.0f : (value - a[0]) / (b[0] - a[0]);
        return {value, a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f, a[3] + (b[3] - a[3]) * f};
    }
    return keys.back();
}

// Applies the batch's animations; false when one of them hides it.
bool animate(const objects::Instance &instance, const objects::Batch &batch) {
    bool shown = true;
    for (int t : batch.transforms) {
        const objects::Transform &transform = instance.object->transforms[t];
        const float v = objects::value(instance, transform.dataref);
        const bool within = v >= transform.low && v <= transform.high;
        switch (transform.kind) {
        case objects::Transform::Kind::Translate: {
            const auto key = atValue(transform.keys, v);
            glTranslatef(key[1], key[2], key[3]);
            break;
        }
        case objects::Transform::Kind::Rotate:
            // For a rotation the key's second number is the angle in degrees; the other two are
            // not used.
            glRotatef(atValue(transform.keys, v)[1], transform.axis[0], transform.axis[1], transform.axis[2]);
            break;
        case objects::Transform::Kind::Hide:
            // The last Hide or Show whose range holds its value wins: with both values at 0.7,
            // Hide 0 to 1 followed by Show 0.5 to 1 leaves the batch shown.
            if (within) shown = false;
            break;
        case objects::Transform::Kind::Show:
            if (within) shown = true;
            break;
        }
    }
    return shown;
}

bool inLod(const objects::Batch &batch, double distance) {
    // A far limit of zero or less means visible at any distance. The near limit is included and
    // the far one is not, so at 1000 m the ranges 0 to 1000 and 1000 to 5000 do not both draw.
    return batch.lodFar <= 0 || (distance >= batch.lodNear && distance < batch.lodFar);
}

void drawInstance(const view::Matrices &view, const objects::Instance &instance) {
    const objects::Object &object = *instance.object;
    const objects::Placement &p = instance.position;
    const double distance = std::hypot(p.x - view.eye.x, p.y - view.eye.y, p.z - view.eye.z);
    const GLuint name = object.texture.empty() ? 0 : texture(object.texture);
    if (name != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, name);
        // White leaves the texture's colours unchanged when they are multiplied with it.
        glColor3f(1, 1, 1);
    } else {
        glColor3f(0.7f, 0.7f, 0.72f);
    }
    glPushMatrix();
    glTranslated(p.x, p.y, p.z);
    // Heading runs clockwise seen from above and OpenGL turns the other way about +y, hence the
    // minus: heading 90 turns -z to +x. Heading, pitch and roll must stay in this order, as each
    // turns about axes already turned.
    glRotated(-p.heading, 0, 1, 0);
    glRotated(p.pitch, 1, 0, 0);
    glRotated(-p.roll, 0, 0, 1);
    for (const objects::Batch &batch : object.batches) {
        if (!inLod(batch, distance)) continue;
        glPushMatrix();
        if (animate(instance, batch)) {
            glBegin(GL_TRIANGLES);
            for (int i = batch.offset; i < batch.offset + batch.count; ++i) {
                const objects::Vertex &v = object.vertices[object.indices[i]];
                glNormal3f(v.nx, v.ny, v.nz);
                glTexCoord2f(v.s, v.t);
                glVertex3f(v.x, v.y, v.z);
            }
            glEnd();
        }
        glPopMatrix();
    }
    glPopMatrix();
    if (name != 0) {
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
}

}  // namespace

void draw(const view::Matrices &view) {
    for (size_t i = 0; i < objects::instanceCount(); ++i)
        if (objects::instanceAt(i).placed) drawInstance(view, objects::instanceAt(i));
}

// Needs the context current. Clearing the map also matters for a later context, where the old
// names would mean nothing.
void forgetTextures() {
    for (const auto &[path, name] : textureCache())
        if (name != 0) glDeleteTextures(1, &name);
    textureCache().clear();
}

}  // namespace xpsim::render::instances
