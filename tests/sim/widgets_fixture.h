// A fresh host for widget tests, a log of the messages widgets saw, and user actions.
#pragma once
#include <XPLMDisplay.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/display.h"
#include "host_fixture.h"

namespace xpsim::testing {

struct SeenMessage {
    std::string by;  // which callback saw it
    XPWidgetID widget;
    XPWidgetMessage message;
    intptr_t p1, p2;
};

inline std::vector<SeenMessage> &seen() {
    static std::vector<SeenMessage> log;
    return log;
}

// The messages of one kind, in the order they were seen.
inline std::vector<SeenMessage> seenOf(XPWidgetMessage message) {
    std::vector<SeenMessage> out;
    for (const auto &m : seen())
        if (m.message == message) out.push_back(m);
    return out;
}

// A callback that records every message under a name and handles none.
template <const char *Name>
int recorder(XPWidgetMessage message, XPWidgetID widget, intptr_t p1, intptr_t p2) {
    seen().push_back({Name, widget, message, p1, p2});
    return 0;
}

class WidgetTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        seen().clear();
    }
    void TearDown() override {
        seen().clear();
        HostTest::TearDown();
    }

    static void click(int x, int y) {
        display::mouseEvent(x, y, xplm_MouseDown);
        display::mouseEvent(x, y, xplm_MouseUp);
    }
    static void press(char key, char virtualKey = 0, XPLMKeyFlags modifiers = 0) {
        display::keyEvent(key, modifiers | xplm_DownFlag, virtualKey);
        display::keyEvent(key, modifiers | xplm_UpFlag, virtualKey);
    }
    static void type(const std::string &text) {
        for (char c : text) press(c);
    }
    static std::string descriptor(XPWidgetID w) {
        char buffer[512] = {};
        XPGetWidgetDescriptor(w, buffer, sizeof buffer - 1);
        return buffer;
    }
    // A main window at (100, 500)-(400, 300).
    static XPWidgetID mainWindow(int left = 100, int top = 500, int right = 400, int bottom = 300) {
        return XPCreateWidget(left, top, right, bottom, 1, "Window", 1, nullptr, 1);
    }
};

}  // namespace xpsim::testing
