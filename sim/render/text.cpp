/*
 * Breaks a string into lines and draws each with glBitmap in the fixed-width font. draw() reads
 * the current matrices, switches off the GL features that would alter the bitmaps, and projects
 * the start of each line to the window on its own. layout() returns views into the caller's
 * characters, not copies, so the characters must outlive them.
 */
#include "render/text.h"

#include <algorithm>
#include <cmath>

#include "font/font_metrics.h"
#include "font/glyphs.h"
#include "render/gl.h"
#include "render/gl_state.h"
#include "render/view.h"

namespace xpsim::render::text {

std::vector<std::string_view> layout(std::string_view text, const int *wrapWidth) {
    if (!wrapWidth) return {text};
    // At least one character fits, whatever the width: with zero the loop would cut empty pieces
    // and never end.
    const size_t perLine = std::max(1, *wrapWidth / fonts::kCharWidth);
    std::vector<std::string_view> lines;
    while (text.size() > perLine) {
        // The search starts at perLine itself, so a blank just after a full line counts: with 5
        // per line, "hello world" is cut at 5 into "hello" and "world". A blank at 0 would give an
        // empty line, so that case is cut by length.
        size_t cut = text.rfind(' ', perLine);
        if (cut == std::string_view::npos || cut == 0) {
            lines.push_back(text.substr(0, perLine));
            text.remove_prefix(perLine);
            continue;
        }
        lines.push_back(text.substr(0, cut));
        text.remove_prefix(cut + 1);
    }
    lines.push_back(text);
    return lines;
}

void draw(const float rgb[3], int x, int y, std::string_view text, const int *wrapWidth) {
    view::Matrix projection, modelview;
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview.data());

    // Bitmaps go through texturing, fog, depth and alpha tests: none of them belongs to text.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    for (int unit = 0; unit < state::kTextureUnits; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glDisable(GL_TEXTURE_2D);
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glColor3fv(rgb);

    const auto lines = layout(text, wrapWidth);
    for (size_t i = 0; i < lines.size(); ++i) {
        double windowX, windowY;
        const view::Point start{double(x), double(y - int(i) * fonts::kCharHeight), 0};
        if (!view::project(projection, modelview, start, windowX, windowY)) continue;
        // A window position is valid even off the screen, so a text cut by the edge still
        // shows its visible part.
        glWindowPos2i(int(std::lround(windowX)), int(std::lround(windowY)));
        // glBitmap moves the raster position on by kCharWidth, so only the first character needs
        // placing.
        for (char c : lines[i])
            glBitmap(fonts::kCharWidth, fonts::kCharHeight, 0, glyphs::kBaselineRow, fonts::kCharWidth, 0,
                     glyphs::bitmap(static_cast<unsigned char>(c)).data());
    }
    glPopClientAttrib();
    glPopAttrib();
}

}  // namespace xpsim::render::text
