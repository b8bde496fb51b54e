/*
 * Builds the corner text in a fixed buffer and draws it over a dark box. DrawStatusLine asks
 * StatusLineText for the text and draws nothing when it is empty. The recorder's state is only
 * read here, and a running recording hides any message, even with the line switched off.
 */
#include "recorder/shell/status_line.h"

#include <XPLMGraphics.h>
#include <XPLMProcessing.h>
// After the SDK headers, which bring in what the GL header needs on Windows.
#include "platform/gl.h"

#include <cstdio>
#include <cstring>

#include "recorder/config/recorder_settings.h"
#include "recorder/writer/recording_session.h"

namespace {

constexpr double kMessageSeconds = 30.0;
constexpr int kMargin = 10;
constexpr int kPadding = 4;

}  // namespace

void StatusLineText(char (&out)[kStatusLineSize]) {
    out[0] = '\0';
    if (recording) {
        if (recorder_settings.ShowStatusLine == 0) return;
        const long seconds = static_cast<long>(RecordingSeconds());
        // 3725 seconds give "REC 01:02:05": 1 hour, 62 % 60 minutes, 5 seconds.
        std::snprintf(out, sizeof out, "REC %02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
        return;
    }
    // Before the first report the time is 0 but the message is empty, so nothing shows at start-up
    // either.
    if (XPLMGetElapsedTime() - RecorderMessageTime() < kMessageSeconds)
        std::snprintf(out, sizeof out, "%s", RecorderMessage().c_str());
}

int DrawStatusLine(XPLMDrawingPhase, int, void *) {
    char text[kStatusLineSize];
    StatusLineText(text);
    const int length = static_cast<int>(std::strlen(text));
    if (length == 0) return 1;
    int width = 0, height = 0, char_height = 0;
    XPLMGetScreenSize(&width, &height);
    XPLMGetFontDimensions(xplmFont_Proportional, nullptr, &char_height, nullptr);
    const int text_width = static_cast<int>(XPLMMeasureString(xplmFont_Proportional, text, length));
    const int right = width - kMargin, top = height - kMargin;
    const int left = right - text_width - 2 * kPadding, bottom = top - char_height - 2 * kPadding;

    // Only blending is on, which the translucent box needs; with texturing left on, the quad would
    // take colour from whichever texture was bound.
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    glBegin(GL_QUADS);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glVertex2i(left, top);
    glEnd();
    float red[3] = {1.0f, 0.25f, 0.2f};
    XPLMDrawString(red, left + kPadding, bottom + kPadding + 2, text, nullptr,
                   xplmFont_Proportional);
    return 1;
}
