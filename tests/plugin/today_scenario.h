// The built module on the stand-in as today's simulator runs it: a set started automatically
// with a moving aircraft in slot 1 and a parked one in slot 2, and optionally the plane holder
// fixture, another plug-in that holds the multiplayer aircraft first.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "driver/simulator.h"
#include "host/display.h"
#include "plugin_test_support.h"
#include "sets/set_file.h"

namespace today_scenario {

namespace fs = std::filesystem;
using namespace test_support;

// Slot 1 flies east 50 metres a record; slot 2 stands still.
inline constexpr double kMovingStartX = 100.0;
inline constexpr double kMovingStep = 50.0;
inline constexpr double kMovingY = 300.0;
inline constexpr double kMovingZ = -200.0;
inline constexpr double kParked[3] = {-100.0, 100.0, 200.0};
inline constexpr int kRecords = 600;
// Ticks a second: twelve frames of 60 between ticks.
inline constexpr int kFrameRate = 5;

class TodayScenario : public ::testing::Test {
protected:
    void SetUp() override {
        Install("plugin/lin.xpl", root_.pluginFolder() / "64/lin.xpl");
        WriteTracks();
        root_.writeSettings("[CONFIG]\nFrameRate = " + std::to_string(kFrameRate) +
                            "\nExtrapolation = 1\nAutoStart = 1\nDefaultSetFileName = Today.vls\n"
                            "ConversionOverwritesExistingFile = 0\nDisplayAircraftID = 1\n"
                            "[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 2\n");
    }
    // The plane holder loads before Volantra: its folder sorts first.
    void InstallPlaneHolder() const {
        Install("fixtures/PlaneHolder/lin.xpl", root_.pluginFolder().parent_path() / "PlaneHolder/64/lin.xpl");
    }
    void Start(int version, xpsim::Renderer renderer = xpsim::Renderer::Modern, bool rendering = false) {
        xpsim::HostConfig config;
        config.root = root_.path();
        config.xplaneVersion = version;
        config.renderer = renderer;
        sim_ = std::make_unique<xpsim::Simulator>(config, rendering);
        volantra_ = sim_->pluginNamed("Volantra");
        ASSERT_NE(volantra_, XPLM_NO_PLUGIN_ID);
    }
    xpsim::Simulator &sim() { return *sim_; }

    double Plane(int n, const char *field, int index = 0) const {
        return sim_->dataref("sim/multiplayer/position/plane" + std::to_string(n) + "_" + field, index);
    }
    float Zulu() const { return static_cast<float>(sim_->dataref("sim/time/zulu_time_sec")); }
    int Override(int n) const {
        return static_cast<int>(sim_->dataref("sim/operation/override/override_planepath", n));
    }
    std::string Log() const { return root_.log(); }
    static bool Contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

    // Every drawing callback of the plug-in has been called: none waits in a phase the
    // renderer skips.
    void ExpectEveryDrawingCallbackCalled() const {
        int registered = 0;
        for (const auto &c : xpsim::display::drawCallbacks()) {
            if (c.plugin != volantra_) continue;
            ++registered;
            EXPECT_GT(c.calls, 0) << "phase " << c.phase << (c.before ? " before" : " after");
        }
        EXPECT_GT(registered, 0);
    }

    // One frame at a time over the seconds: frames where slot 1 moved on from where it stood
    // by the zulu step times its delta, and frames where a tick put it on a record first.
    struct Motion {
        int extrapolated = 0;
        int ticked = 0;
        int wrong = 0;
    };
    Motion WatchSlotOne(double seconds) {
        Motion motion;
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            const double before = Plane(1, "x");
            const float zulu_before = Zulu();
            sim_->runFrames(1);
            const float dt = Zulu() - zulu_before;
            const double base = Plane(1, "x") - dt * kMovingStep;
            const double record = (base - kMovingStartX) / kMovingStep;
            if (std::abs(base - before) < 1e-3)
                ++motion.extrapolated;
            else if (std::abs(record - std::round(record)) < 1e-4)
                ++motion.ticked;
            else
                ++motion.wrong;
        }
        return motion;
    }

    SimulatorRoot root_;
    std::unique_ptr<xpsim::Simulator> sim_;
    XPLMPluginID volantra_ = XPLM_NO_PLUGIN_ID;

private:
    static void Install(const char *built, const fs::path &target) {
        fs::create_directories(target.parent_path());
        fs::copy_file(fs::path(VOLANTRA_TEST_BINARY_DIR) / built, target, fs::copy_options::overwrite_existing);
    }
    // Version 2 tracks play from their stored local fields.
    void WriteTracks() const {
        std::vector<FrameRecord> moving = NumberedRecords(kRecords);
        std::vector<FrameRecord> parked = NumberedRecords(kRecords);
        for (int k = 0; k < kRecords; ++k) {
            FrameRecord &m = moving[static_cast<size_t>(k)];
            m.local_x = kMovingStartX + kMovingStep * k;
            m.local_y = kMovingY;
            m.local_z = kMovingZ;
            m.pitch = m.roll = 0.0f;
            m.heading = 90.0f;
            FrameRecord &p = parked[static_cast<size_t>(k)];
            p.local_x = kParked[0];
            p.local_y = kParked[1];
            p.local_z = kParked[2];
            p.pitch = p.roll = 0.0f;
            p.heading = 270.0f;
        }
        WriteTrackFile(root_.pluginFolder() / "moving.vld", 2, moving);
        WriteTrackFile(root_.pluginFolder() / "parked.vld", 2, parked);
        SetEntry entries[kSetEntryCount] = {};
        const char *tracks[] = {nullptr, "moving.vld", "parked.vld"};
        for (int slot = 1; slot <= 2; ++slot) {
            SetEntry &e = entries[slot];
            e.in_use = 1;
            std::snprintf(e.track_name, sizeof e.track_name, "%s", tracks[slot]);
            e.offset = 1;
            e.loaded = 1;
            e.mark_in = 1;
            e.mark_out = kRecords - 1;
            e.loop = 1;
        }
        std::ofstream(root_.pluginFolder() / "Today.vls", std::ios::binary)
            .write(reinterpret_cast<const char *>(entries), sizeof entries);
    }
};

}  // namespace today_scenario
