// XPLMGraphics: graphics state, textures and text.
#include <XPLMGraphics.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "font/font_metrics.h"
#include "render/gl.h"
#include "render/gl_state.h"
#include "render/render.h"
#include "render/text.h"
#include "render/textures.h"

using namespace xpsim;

// Does nothing without a context, since a GL call needs one current; any non-zero flag switches
// its feature on.
XPLM_API void XPLMSetGraphicsState(int inEnableFog, int inNumberTexUnits, int inEnableLighting,
                                   int inEnableAlphaTesting, int inEnableAlphaBlending,
                                   int inEnableDepthTesting, int inEnableDepthWriting) {
    if (!render::available()) return;
    render::state::setGraphicsState(inEnableFog, inNumberTexUnits, inEnableLighting,
                                    inEnableAlphaTesting, inEnableAlphaBlending,
                                    inEnableDepthTesting, inEnableDepthWriting);
}

// Units 0 to 3 are accepted and others ignored. The chosen unit stays active afterwards, so later
// texture calls act on it.
XPLM_API void XPLMBindTexture2d(int inTextureNum, int inTextureUnit) {
    if (!render::available() || inTextureUnit < 0 || inTextureUnit >= render::state::kTextureUnits)
        return;
    glActiveTexture(GL_TEXTURE0 + inTextureUnit);
    glBindTexture(GL_TEXTURE_2D, GLuint(inTextureNum));
}

// Textures other than the general interface answer 0, which OpenGL takes as no texture.
XPLM_API int XPLMGetTexture(XPLMTextureID inTexture) {
    return inTexture == xplm_Tex_GeneralInterface ? render::textures::generalInterface() : 0;
}

XPLM_API void XPLMDrawString(float *inColorRGB, int inXOffset, int inYOffset, const char *inChar,
                             int *inWordWrapWidth, XPLMFontID) {
    if (!render::available() || !inColorRGB || !inChar) return;
    render::text::draw(inColorRGB, inXOffset, inYOffset, inChar, inWordWrapWidth);
}

// Zero-padded to inDigits before the point, inDecimals after it; a sign for negative values,
// and '+' for the others when inShowSign is set.
XPLM_API void XPLMDrawNumber(float *inColorRGB, int inXOffset, int inYOffset, double inValue,
                             int inDigits, int inDecimals, int inShowSign, XPLMFontID inFontID) {
    const int decimals = inDecimals > 0 ? inDecimals : 0;
    const int digits = inDigits > 0 ? inDigits : 1;
    // The width counts the point and the decimals: 3 digits and 2 decimals make 6, so 7.5 becomes
    // 007.50. It is a minimum, so larger numbers keep all their digits.
    const int width = digits + (decimals > 0 ? decimals + 1 : 0);
    char number[400];
    // The sign is left out of the padding and put in front later, so -7.5 gives -007.50, one
    // character longer.
    std::snprintf(number, sizeof number, "%0*.*f", width, decimals, std::fabs(inValue));
    // A value that rounds to zero loses its minus: -0.001 with two decimals prints only zeros and
    // counts as not negative.
    const bool negative = std::signbit(inValue) && std::string(number).find_first_not_of("0.") !=
                                                       std::string::npos;
    const std::string text = (negative ? "-" : inShowSign ? "+" : "") + std::string(number);
    XPLMDrawString(inColorRGB, inXOffset, inYOffset, text.c_str(), nullptr, inFontID);
}

// Every font is drawn in the one fixed-width cell.
XPLM_API void XPLMGetFontDimensions(XPLMFontID, int *outCharWidth, int *outCharHeight,
                                    int *outDigitsOnly) {
    if (outCharWidth) *outCharWidth = fonts::kCharWidth;
    if (outCharHeight) *outCharHeight = fonts::kCharHeight;
    if (outDigitsOnly) *outDigitsOnly = 0;
}

// The cell is fixed, so the count alone decides the width; the text is only checked for null.
XPLM_API float XPLMMeasureString(XPLMFontID, const char *inChar, int inNumChars) {
    if (!inChar || inNumChars <= 0) return 0;
    return float(inNumChars * fonts::kCharWidth);
}
