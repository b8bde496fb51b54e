// A fresh stand-in host with one main window for the custom widgets, mouse actions at screen
// points, and a record of the messages the widgets send up to the window.
#pragma once
#include <XPLMDisplay.h>
#include <XPStandardWidgets.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <vector>

#include "config/plugin_state.h"
#include "host/display.h"
#include "host/host.h"
#include "widgets/colour_scheme.h"
#include "widgets/list_box.h"
#include "widgets/popup_button.h"
#include "widgets/popup_menu.h"

struct SentMessage {
    XPWidgetMessage message;
    intptr_t param1, param2;
};

class WidgetHost : public ::testing::Test {
protected:
    void SetUp() override {
        xpsim::config() = xpsim::HostConfig{};
        ConfigureHost(xpsim::config());
        xpsim::resetHost();
        ReadSimulatorVersion();
        ForgetSchemeDatarefs();
        messages().clear();
        window = XPCreateWidget(0, 740, 1024, 0, 1, "Widgets", 1, nullptr, xpWidgetClass_MainWindow);
        XPAddWidgetCallback(window, RecordMessage);
    }
    void TearDown() override {
        ClosePopupMenu();
        xpsim::resetHost();
    }
    virtual void ConfigureHost(xpsim::HostConfig &) {}

    static void Press(int x, int y) { xpsim::display::mouseEvent(x, y, xplm_MouseDown); }
    static void Drag(int x, int y) { xpsim::display::mouseEvent(x, y, xplm_MouseDrag); }
    static void Release(int x, int y) { xpsim::display::mouseEvent(x, y, xplm_MouseUp); }
    static void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    // Without a press held, a drag only moves the pointer.
    static void Hover(int x, int y) { Drag(x, y); }

    static std::vector<SentMessage> &messages() {
        static std::vector<SentMessage> sent;
        return sent;
    }
    // Windows covering the whole screen: an open popup menu.
    static int OpenMenuWindows() {
        int count = 0;
        for (const auto &w : xpsim::display::windowsBackToFront())
            if (w.left == 0 && w.top == 768 && w.right == 1024 && w.bottom == 0) ++count;
        return count;
    }

    XPWidgetID window = nullptr;

private:
    static int RecordMessage(XPWidgetMessage message, XPWidgetID, intptr_t param1, intptr_t param2) {
        if (message != PopupItemChosen && message != ListBoxItemPicked) return 0;
        messages().push_back({message, param1, param2});
        return 1;
    }
};
