// The built module in the stand-in on a root with airports, tracks and set files, and what the
// automatic modes leave on the screen and in the log.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/simulator.h"
#include "plugin_test_support.h"
#include "sets/set_file.h"

namespace auto_modes_test {

namespace fs = std::filesystem;
using namespace test_support;

const fs::path kModule = fs::path(VOLANTRA_TEST_BINARY_DIR) / "plugin/lin.xpl";

struct AirportAt {
    const char *id;
    const char *name;
    double latitude, longitude;
};
constexpr AirportAt kSfo = {"KSFO", "San Francisco Intl", 37.618806, -122.375417};
constexpr AirportAt kOak = {"KOAK", "Metropolitan Oakland Intl", 37.721278, -122.220722};
constexpr AirportAt kHayward = {"KHWD", "Hayward Executive", 37.658889, -122.121667};

// The four windows by where they are built.
enum class Window { ControlPanel, FlightData, MultiTrack, AirportData };

class AutoModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(kModule, root_.pluginFolder() / "lin.xpl");
        config_.root = root_.path();
    }

    void WriteAirports(const std::vector<AirportAt> &airports) const {
        std::ofstream csv(root_.path() + "airports.csv");
        csv << std::setprecision(12);
        csv << "identifier,name,latitude,longitude,elevation\n";
        for (const AirportAt &a : airports) csv << a.id << "," << a.name << "," << a.latitude << "," << a.longitude << ",0\n";
    }
    // A version 3 track of a slow climb out of the point, one record a 25th of a second.
    void WriteTrack(const std::string &name, double latitude, double longitude) const {
        std::vector<FrameRecord> records = NumberedRecords(600);
        for (size_t k = 0; k < records.size(); ++k) {
            records[k].latitude = latitude + 1e-5 * static_cast<double>(k);
            records[k].longitude = longitude + 1e-5 * static_cast<double>(k);
            records[k].altitude = 10.0 + 0.5 * static_cast<double>(k);
        }
        WriteTrackFile(root_.pluginFolder() / name, 3, records);
    }
    // A set playing each track from its first frame in its slot, looping.
    void WriteSet(const std::string &name, const std::vector<std::pair<int, std::string>> &slots) const {
        SetEntry entries[kSetEntryCount] = {};
        for (const auto &[slot, track] : slots) {
            SetEntry &e = entries[slot];
            e.in_use = 1;
            std::snprintf(e.track_name, sizeof e.track_name, "%s", track.c_str());
            e.offset = 1;
            e.loaded = 1;
            e.mark_in = 1;
            e.mark_out = 599;
            e.loop = 1;
        }
        std::ofstream(root_.pluginFolder() / name, std::ios::binary)
            .write(reinterpret_cast<const char *>(entries), sizeof entries);
    }

    std::string log() const { return root_.log(); }
    int CountInLog(const std::string &line) const {
        const std::string text = log();
        int count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
        return count;
    }
    std::string folder() const { return root_.pluginFolder().string() + "/"; }

    // Whether the window is shown; nullopt while it is not built.
    static std::optional<bool> Shown(const xpsim::Simulator &sim, Window window) {
        static constexpr int kCorners[][2] = {{10, 600}, {260, 600}, {260, 550}, {500, 255}};
        const auto [left, top] = kCorners[static_cast<int>(window)];
        std::optional<bool> shown;
        for (const auto &w : sim.widgetList())
            if (w.root && w.left == left && w.top == top) shown = w.visible;
        return shown;
    }
    // The value field right of the airport data window's label, as the user sees it: a hidden
    // window is shown for the look and hidden again.
    static std::string AirportValue(xpsim::Simulator &sim, const std::string &label) {
        const bool hidden = Shown(sim, Window::AirportData) == false;
        const std::vector<std::string> toggle = {"Plugins", "Volantra", "Airport Data Display Toggle"};
        if (hidden) sim.pickMenu(toggle);
        std::string value = "(no such label)";
        const auto widgets = sim.widgetList();
        for (size_t i = 0; i + 1 < widgets.size(); ++i)
            if (widgets[i].descriptor == label && widgets[i].left == 520) value = widgets[i + 1].descriptor;
        if (hidden) sim.pickMenu(toggle);
        return value;
    }
    static double PlaneX(const xpsim::Simulator &sim, int n) {
        return sim.dataref("sim/multiplayer/position/plane" + std::to_string(n) + "_x");
    }
    // The aircraft moves while time passes: its slot is playing.
    static bool Moving(xpsim::Simulator &sim, int n) {
        const double before = PlaneX(sim, n);
        sim.runSeconds(0.2);
        return PlaneX(sim, n) != before;
    }

    SimulatorRoot root_;
    xpsim::HostConfig config_;
};

}  // namespace auto_modes_test
