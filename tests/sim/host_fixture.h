// A fresh host on an empty temporary simulator root for each test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "host/host.h"
#include "host/processing.h"

namespace xpsim::testing {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("xpsim-host-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root_);
        config() = HostConfig{};
        config().root = root_.string() + "/";
        resetHost();
    }
    void TearDown() override {
        config() = HostConfig{};
        resetHost();
        std::filesystem::remove_all(root_);
    }

    // Writes a file under the root (folders made as needed).
    void writeFile(const std::string &relative, const std::string &contents) {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << contents;
    }
    // One frame of the simulator: the clock steps, then the flight loops run.
    static void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            advanceClock();
            processing::runFlightLoops();
        }
    }

    std::filesystem::path root_;
};

}  // namespace xpsim::testing
