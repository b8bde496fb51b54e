// The day traffic scenarios on a generated day: the module started with the day, and where
// each aircraft is against where its flight was.
#pragma once
#include <XPLMGraphics.h>
#include <XPLMPlanes.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frame/local_frame.h"
#include "generated_day.h"
#include "windows_scenario.h"

namespace day_scenario {

using namespace windows_scenario;
using xpsim::LocalPosition;

using namespace generated_day;

class DayScenario : public WindowsScenario {
protected:
    static constexpr const char *kDayName = "KSFO_2026-06-01.vlday";

    // The day in the plug-in folder, the module started with the CONFIG lines and the log on,
    // the day loaded through the menu.
    void StartWithDay(const std::vector<GeneratedFlight> &flights, double time_of_day,
                      const std::string &config = "FrameRate = 25\n", bool rendering = false) {
        flights_ = flights;
        WriteDay(root_.pluginFolder(), kDayName, flights);
        Start(12100, "[CONFIG]\n" + config + "[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 3\n", rendering);
        SetTimeOfDay(time_of_day);
        LoadDay(kDayName);
    }

    void LoadDay(const std::string &name) {
        ASSERT_TRUE(Pick("Load Day File"));
        sim().runFrames(1);
        const auto list = WidgetIn("Load Day File", -1);
        ASSERT_NE(list.id, nullptr) << "no day file dialog";
        sim().click(list.left + 30, list.top - 6);
        ASSERT_TRUE(sim().clickCaption(" OK")) << name;
        sim().runFrames(2);
    }

    void SetTimeOfDay(double seconds) {
        sim().setDataref("sim/time/zulu_time_sec", seconds);
        sim().runFrames(1);
    }
    // The time of day the module read in the last frame.
    double TimeOfDay() const { return static_cast<float>(sim_->dataref("sim/time/zulu_time_sec")); }

    int AircraftShown() const {
        int total = 0, active = 0;
        XPLMPluginID controller = 0;
        XPLMCountAircraft(&total, &active, &controller);
        return active - 1;
    }
    LocalPosition Aircraft(int n) const {
        const std::string p = "sim/multiplayer/position/plane" + std::to_string(n) + "_";
        return {sim_->dataref(p + "x"), sim_->dataref(p + "y"), sim_->dataref(p + "z")};
    }
    LocalPosition Expected(const GeneratedFlight &f, double time_of_day) const {
        double lat, lon, x, y, z;
        f.At(time_of_day, lat, lon);
        XPLMWorldToLocal(lat, lon, f.elevation, &x, &y, &z);
        return {x, y, z};
    }
    static double Between(const LocalPosition &a, const LocalPosition &b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }

    // Metres from the user as "nearest" means it: north, east and up from the user's point.
    double FromUser(const GeneratedFlight &f, double time_of_day) const {
        const double user_lat = sim_->dataref("sim/flightmodel/position/latitude");
        const double user_lon = sim_->dataref("sim/flightmodel/position/longitude");
        const double user_elev = sim_->dataref("sim/flightmodel/position/elevation");
        double lat, lon;
        f.At(time_of_day, lat, lon);
        const double north = (lat - user_lat) * 111132.954;
        const double east = (lon - user_lon) * 111319.491 * std::cos(user_lat * kRadiansPerDegree);
        const double up = f.elevation - user_elev;
        return std::sqrt(north * north + east * east + up * up);
    }

    // The flight each shown aircraft flies, found by where it is: the active flight within
    // half a metre of it at the time of day, or none.
    std::vector<std::optional<size_t>> FlightsShown(double time_of_day) const {
        std::vector<std::optional<size_t>> shown;
        for (int n = 1; n <= AircraftShown(); ++n) {
            std::optional<size_t> found;
            for (size_t f = 0; f < flights_.size(); ++f)
                if (flights_[f].ActiveAt(time_of_day) && Between(Aircraft(n), Expected(flights_[f], time_of_day)) < 0.5)
                    found = f;
            shown.push_back(found);
        }
        return shown;
    }

    std::vector<size_t> ActiveFlights(double time_of_day) const {
        std::vector<size_t> active;
        for (size_t f = 0; f < flights_.size(); ++f)
            if (flights_[f].ActiveAt(time_of_day)) active.push_back(f);
        return active;
    }

    std::vector<GeneratedFlight> flights_;
};

}  // namespace day_scenario
