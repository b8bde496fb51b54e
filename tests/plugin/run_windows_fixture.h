// The plug-in started in this process with its windows built by "Run", tracks loaded into
// slots as the file dialog leaves them, and reads of what the windows show.
#pragma once
#include <XPStandardWidgets.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <string>

#include "config/plugin_state.h"
#include "host/menus.h"
#include "playback/track_loader.h"
#include "plugin_test_support.h"
#include "ui/control_panel.h"
#include "ui/multi_track_panel.h"
#include "ui/window_refresh.h"
#include "widgets/popup_button.h"
#include "widgets/widget_tree.h"

namespace run_windows {

using namespace test_support;

inline std::string Descriptor(XPWidgetID widget) {
    char text[512] = "";
    XPGetWidgetDescriptor(widget, text, sizeof text - 1);
    return text;
}

inline intptr_t Property(XPWidgetID widget, XPWidgetPropertyID property) {
    return XPGetWidgetProperty(widget, property, nullptr);
}

// The widgets of a window, root first, in creation order.
inline std::vector<xpsim::widgets::WidgetInfo> WindowWidgets(XPWidgetID root) {
    std::vector<xpsim::widgets::WidgetInfo> widgets;
    for (const auto &w : xpsim::widgets::all()) {
        if (w.id == root || w.parent == root) widgets.push_back(w);
    }
    return widgets;
}

class RunWindowsTest : public ::testing::Test {
protected:
    void Start(int xplane_version = 12100) {
        ResetSimulator(root_, xplane_version);
        // Version 2 tracks stay version 2, playing their recorded local coordinates.
        root_.writeSettings("[CONFIG]\nConversionOverwritesExistingFile = 0\n[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 3\n");
        StartPlugin();
        ClearTrackTable();
        started_ = true;
        ASSERT_TRUE(xpsim::menus::pick({"Plugins", "Volantra", "Run"}));
    }
    void TearDown() override {
        if (started_) StopPlugin();
        ClearTrackTable();
        multi_track_page = 0;
        monitored_track = 0;
        track_file_loaded = 0;
    }

    // A track of count numbered records in the slot, its set entry in use.
    void Load(int32_t slot, int count, int32_t version = 3) {
        const std::string name = "track" + std::to_string(slot) + ".vld";
        WriteTrackFile(root_.pluginFolder() / name, version, NumberedRecords(count));
        xpsim::plugins::CallingPlugin calling(kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot(name.c_str(), slot), 1);
        set_table[slot].in_use = 1;
        RefreshWindows();
    }

    // As a user's click reaches the plug-in: the widget's message, sent up its chain.
    static void Press(XPWidgetID button) {
        ASSERT_NE(button, nullptr);
        XPSendMessageToWidget(button, xpMsg_PushButtonPressed, xpMode_UpChain, reinterpret_cast<intptr_t>(button), 0);
    }
    static void Tick(XPWidgetID box, int32_t state) {
        ASSERT_NE(box, nullptr);
        XPSetWidgetProperty(box, xpProperty_ButtonState, state);
        XPSendMessageToWidget(box, xpMsg_ButtonStateChanged, xpMode_UpChain, reinterpret_cast<intptr_t>(box), state);
    }
    static void Choose(ControlPanelWidget popup, int32_t item) {
        XPWidgetID button = control_panel[popup];
        XPSetWidgetProperty(button, PopupSelection, item);
        XPSendMessageToWidget(button, PopupItemChosen, xpMode_UpChain, reinterpret_cast<intptr_t>(button), item);
    }
    // A window hidden after "Run" shown by its menu toggle, as the user looks at it.
    static void ShowByMenu(const char *toggle) { ASSERT_TRUE(xpsim::menus::pick({"Plugins", "Volantra", toggle})); }
    static int32_t SlotSelection() { return static_cast<int32_t>(Property(control_panel[kSlotSelector], PopupSelection)); }

    SimulatorRoot root_;
    bool started_ = false;
};

}  // namespace run_windows
