// The built plug-in on the simulator stand-in, started on a root of its own with a set that
// auto start plays: what the tool's files become in the plug-in's hands.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "driver/simulator.h"
#include "vld_fixture.h"

namespace vld_test {

class StandInRoot {
public:
    explicit StandInRoot(const fs::path &root) : root_(root) {
        fs::create_directories(pluginFolder() / "64");
        fs::copy_file(fs::path(VOLANTRA_TEST_BINARY_DIR) / "plugin/lin.xpl", pluginFolder() / "64/lin.xpl",
                      fs::copy_options::overwrite_existing);
        fs::create_directories((root_ / kAircraftPath).parent_path());
        std::ofstream(root_ / kAircraftPath) << "model\n";
    }

    fs::path pluginFolder() const { return root_ / "Resources/plugins/Volantra"; }

    // Auto start plays the set one second after start, every tick one record on.
    std::unique_ptr<xpsim::Simulator> start(const std::string &set_name, double latitude, double longitude,
                                            double elevation, const std::string &more_settings = "") const {
        std::ofstream(pluginFolder() / "Volantra.ini")
            << "[CONFIG]\nAutoStart = 1\nAutoLoadSet = 0\nExtrapolation = 0\nFrameRate = 10.0\nDefaultSetFileName = "
            << set_name << "\n" << more_settings;
        xpsim::HostConfig config;
        config.root = root_.string() + "/";
        config.referenceLatitude = latitude;
        config.referenceLongitude = longitude;
        config.referenceElevation = elevation;
        return std::make_unique<xpsim::Simulator>(config, false);
    }

private:
    fs::path root_;
};

}  // namespace vld_test
