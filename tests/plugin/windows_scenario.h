// The built module in the stand-in with a set of tracks loaded through " Load Set", and what the
// flight data window and the multi-track panel show. Driven with the mouse only.
#pragma once
#include <XPLMGraphics.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "control_panel_scenario.h"
#include "render/render.h"
#include "sets/set_file.h"
#include "widgets/popup_button.h"
#include "widgets/popup_menu.h"

namespace windows_scenario {

using namespace scenario;
using namespace test_support;

// A row of the multi-track panel: its widgets in the order the panel creates them.
enum RowWidget {
    kRowBeginning,
    kRowSkipBack,
    kRowReverse,
    kRowStop,
    kRowForward,
    kRowSkipForward,
    kRowEnd,
    kRowProgress,
    kRowLoadedBox,
    kRowLoopBox,
    kRowNumber,
    kRowCaption,
    kRowMarkIn,
    kRowMarkInField,
    kRowFrameField,
    kRowMarkOutField,
    kRowMarkOut,
    kRowWidgetCount,
};
enum PagingWidget { kPreviousPage, kPageNumber, kNextPage };

struct SlotTrack {
    int slot;
    std::string name;
    int records;
    int32_t version;
};

class WindowsScenario : public PanelScenario {
protected:
    // The tracks as files and one set that plays each in its slot from frame 1.
    void WriteSet(const std::string &set_name, const std::vector<SlotTrack> &tracks) const {
        SetEntry entries[kSetEntryCount] = {};
        for (const SlotTrack &t : tracks) {
            WriteTrackFile(root_.pluginFolder() / t.name, t.version, NumberedRecords(t.records));
            SetEntry &e = entries[t.slot];
            e.in_use = 1;
            std::snprintf(e.track_name, sizeof e.track_name, "%s", t.name.c_str());
            e.offset = 1;
            e.loaded = 1;
            e.mark_in = 1;
            e.mark_out = t.records - 1;
        }
        std::ofstream(root_.pluginFolder() / set_name, std::ios::binary)
            .write(reinterpret_cast<const char *>(entries), sizeof entries);
    }

    // The button, the first file of its dialog's list, " OK"; the next clock call closes the dialog.
    void LoadFirst(ControlPanelWidget button, const std::string &dialog_title) {
        Click(button);
        const auto list = WidgetIn(dialog_title, -1);
        ASSERT_NE(list.id, nullptr) << "no file dialog";
        sim().click(list.left + 30, list.top - 6);
        ASSERT_TRUE(sim().clickCaption(" OK"));
        sim().runSeconds(1.5);
    }
    void LoadFirstSet() { LoadFirst(kLoadSetButton, "Load Set File"); }

    // Opens the popup button's menu and picks the item, as the menu lays it out on screen.
    void ChooseItem(ControlPanelWidget popup, const char *item_list, int item) {
        const auto button = Widget(popup);
        const int current = static_cast<int>(Property(popup, PopupSelection));
        Click(popup);
        int char_width = 0;
        XPLMGetFontDimensions(xplmFont_Menus, &char_width, nullptr, nullptr);
        const PopupMenuLayout layout = LayOutPopupMenu(item_list, current, button.left, button.top, char_width);
        const PopupMenuItem &target = layout.items.at(static_cast<size_t>(item));
        sim().click(layout.menu_left + (target.left + target.right) / 2, layout.menu_top + (target.top + target.bottom) / 2);
    }

    // The first child of the window titled so with the class (-1 for a custom widget).
    xpsim::widgets::WidgetInfo WidgetIn(const std::string &title, int widget_class) const {
        const auto all = sim_->widgetList();
        XPWidgetID window = nullptr;
        for (const auto &w : all)
            if (w.root && w.descriptor == title) window = w.id;
        for (const auto &w : all)
            if (window != nullptr && w.parent == window && w.widgetClass == widget_class) return w;
        return {};
    }

    // The widgets of a window found by its place: the window, then its children.
    std::vector<xpsim::widgets::WidgetInfo> WindowAt(int left, int top) const {
        const auto all = sim_->widgetList();
        XPWidgetID window = nullptr;
        for (const auto &w : all)
            if (w.root && w.left == left && w.top == top) window = w.id;
        std::vector<xpsim::widgets::WidgetInfo> widgets;
        for (const auto &w : all)
            if (window != nullptr && (w.id == window || w.parent == window)) widgets.push_back(w);
        return widgets;
    }

    std::vector<xpsim::widgets::WidgetInfo> FlightDataWindow() const { return WindowAt(260, 600); }
    // The value shown beside the label.
    std::string FlightValue(const std::string &label) const {
        const auto widgets = FlightDataWindow();
        for (size_t i = 0; i + 1 < widgets.size(); ++i)
            if (widgets[i].widgetClass == xpWidgetClass_Caption && widgets[i].descriptor == label)
                return widgets[i + 1].descriptor;
        ADD_FAILURE() << "no row " << label;
        return "";
    }

    std::vector<xpsim::widgets::WidgetInfo> MultiTrackPanel() const { return WindowAt(260, 550); }
    xpsim::widgets::WidgetInfo RowWidgetInfo(int row, RowWidget which) const {
        return MultiTrackPanel().at(2 + kRowWidgetCount * row + which);
    }
    xpsim::widgets::WidgetInfo Paging(PagingWidget which) const {
        return MultiTrackPanel().at(2 + kRowWidgetCount * 5 + which);
    }
    void ClickOn(const xpsim::widgets::WidgetInfo &w) { sim().click((w.left + w.right) / 2, (w.top + w.bottom) / 2); }
    void ClickRow(int row, RowWidget which) { ClickOn(RowWidgetInfo(row, which)); }
    std::string PageNumber() const { return Paging(kPageNumber).descriptor; }

    // Starts with pictures, or skips the test on a machine without OpenGL.
    void StartRendering(const std::string &settings = "") {
        Start(12100, settings, true);
        if (!xpsim::render::available()) GTEST_SKIP() << "no OpenGL context";
    }
    // Written where the test's temporary files go, for a look by eye.
    xpsim::render::Image Screenshot(const std::string &name) {
        const std::string path = ::testing::TempDir() + name;
        EXPECT_TRUE(sim().screenshot(path));
        std::printf("screenshot: %s\n", path.c_str());
        xpsim::render::Image image;
        EXPECT_TRUE(xpsim::render::readPng(path, image));
        return image;
    }
    // Pixels of the widget's left part that stand out from the colour at its right end: the
    // text written into it.
    static int TextPixels(const xpsim::render::Image &image, const xpsim::widgets::WidgetInfo &w) {
        const auto ground = image.at(w.right - 3, (w.top + w.bottom) / 2);
        int count = 0;
        for (int y = w.bottom + 4; y < w.top - 4; ++y)
            for (int x = w.left + 2; x < (w.left + w.right) / 2; ++x) {
                const auto p = image.at(x, y);
                if (std::abs(p.r - ground.r) + std::abs(p.g - ground.g) + std::abs(p.b - ground.b) > 120) ++count;
            }
        return count;
    }
};

}  // namespace windows_scenario
