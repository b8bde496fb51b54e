// The built module in the stand-in, driven as a user drives it: the menu, mouse presses and
// releases at screen points, typed keys. The plug-in's own functions are never called.
#pragma once
#include <XPStandardWidgets.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>
#include <volantra_version.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "driver/keys.h"
#include "driver/simulator.h"
#include "plugin_test_support.h"
#include "ui/control_panel.h"

namespace scenario {

namespace fs = std::filesystem;

inline constexpr const char *kPanelTitle = "Volantra v" VOLANTRA_VERSION " - traffic replay";

class PanelScenario : public ::testing::Test {
protected:
    void Start(int xplane_version = 12100, const std::string &settings = "", bool rendering = false,
               int frames_per_second = 60) {
        const fs::path module = fs::path(VOLANTRA_TEST_BINARY_DIR) / "plugin/lin.xpl";
        fs::create_directories(root_.pluginFolder() / "64");
        fs::copy_file(module, root_.pluginFolder() / "64/lin.xpl", fs::copy_options::overwrite_existing);
        root_.writeSettings(settings);
        xpsim::HostConfig config;
        config.root = root_.path();
        config.xplaneVersion = xplane_version;
        config.framesPerSecond = frames_per_second;
        sim_ = std::make_unique<xpsim::Simulator>(config, rendering);
    }

    xpsim::Simulator &sim() { return *sim_; }
    bool Pick(const char *item) { return sim_->pickMenu({"Plugins", "Volantra", item}); }

    // Root widgets whose window can be seen.
    std::vector<xpsim::widgets::WidgetInfo> VisibleRoots() const {
        std::vector<xpsim::widgets::WidgetInfo> roots;
        for (const auto &w : sim_->widgetList())
            if (w.root && w.visible) roots.push_back(w);
        return roots;
    }
    int RootsTitled(const std::string &title) const {
        int count = 0;
        for (const auto &w : sim_->widgetList())
            if (w.root && w.descriptor == title) ++count;
        return count;
    }

    // The widgets of the newest panel: its window, then its children in creation order. The
    // multi-track panel has the same title, not the same place.
    std::vector<xpsim::widgets::WidgetInfo> Panel() const {
        const auto all = sim_->widgetList();
        XPWidgetID window = nullptr;
        for (const auto &w : all)
            if (w.root && w.descriptor == kPanelTitle && w.left == 10 && w.top == 600) window = w.id;
        std::vector<xpsim::widgets::WidgetInfo> panel;
        for (const auto &w : all)
            if (w.id == window || (window != nullptr && w.parent == window)) panel.push_back(w);
        return panel;
    }
    xpsim::widgets::WidgetInfo Widget(ControlPanelWidget which) const {
        const auto panel = Panel();
        EXPECT_EQ(panel.size(), static_cast<size_t>(kControlPanelWidgetCount));
        return panel.size() == kControlPanelWidgetCount ? panel[which] : xpsim::widgets::WidgetInfo{};
    }
    XPWidgetID Id(ControlPanelWidget which) const { return Widget(which).id; }
    std::string Text(ControlPanelWidget which) const { return Widget(which).descriptor; }
    intptr_t Property(ControlPanelWidget which, XPWidgetPropertyID property) const {
        return XPGetWidgetProperty(Id(which), property, nullptr);
    }

    // Press and release in the middle of the widget, with a frame after each.
    void Click(ControlPanelWidget which) {
        const auto w = Widget(which);
        sim_->click((w.left + w.right) / 2, (w.top + w.bottom) / 2);
    }
    // Replaces the field's text by typing, as a user would: caret to the end, erase, type.
    void TypeInto(ControlPanelWidget field, const std::string &text) {
        Click(field);
        Key("down");
        const size_t length = Text(field).size();
        for (size_t i = 0; i < length; ++i) Key("backspace");
        sim_->typeText(text);
    }
    void Key(const std::string &name) {
        const auto stroke = xpsim::keys::byName(name);
        ASSERT_TRUE(stroke.has_value()) << name;
        sim_->pressKey(stroke->key, stroke->virtualKey, stroke->flags);
    }

    // Full-screen free windows: open popup menus.
    int OpenMenus() const {
        int count = 0;
        for (const auto &w : sim_->windows())
            if (w.left == 0 && w.top == 768 && w.right == 1024 && w.bottom == 0) ++count;
        return count;
    }

    std::string Log() const { return root_.log(); }
    bool Logged(const std::string &line) const { return root_.log().find(line + "\n") != std::string::npos; }

    test_support::SimulatorRoot root_;
    std::unique_ptr<xpsim::Simulator> sim_;
};

}  // namespace scenario
