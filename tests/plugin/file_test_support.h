// Pieces shared by the tests of the plug-in's files: a started-up file layer on a temporary
// simulator root, raw file bytes, and a way to make writes fail half-way.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/log.h"
#include "config/plugin_state.h"
#include "config/settings.h"
#include "file_size_limit.h"
#include "playback/track_loader.h"
#include "plugin_test_support.h"

namespace file_test_support {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

template <typename T>
std::string BytesOf(const T &value) {
    return std::string(reinterpret_cast<const char *>(&value), sizeof value);
}

using test_support::Header;

// Header and records, each record cut to record_length bytes as the given version stores it.
inline std::string TrackBytes(const FileHeader &header, const std::vector<FrameRecord> &records,
                              int32_t record_length = kRecordSize) {
    std::string bytes = BytesOf(header);
    for (const FrameRecord &record : records) bytes += BytesOf(record).substr(0, static_cast<size_t>(record_length));
    return bytes;
}

// The plug-in's file layer as start-up leaves it, with message boxes going to the log (an
// automatic mode is on) so that every report can be read back.
class PluginFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::ResetSimulator(root_, 12100);
        BuildPluginFolderPath();
        ReadSimulatorVersion();
        SetDefaultSettings();
        settings.AutoStart = 1;
        settings.LogFile = 1;
        settings.DebugLoggingLevel = 3;
        StartLog();
        test_support::ClearTrackTable();
        track_file_loaded = 0;
    }
    void TearDown() override {
        test_support::ClearTrackTable();
        SetDefaultSettings();
    }

    fs::path folder() const { return root_.pluginFolder(); }
    std::string inFolder(const std::string &name) const { return plugin_folder_path + name; }
    std::string log() const { return root_.log(); }
    bool logHas(const std::string &text) const { return log().find(text) != std::string::npos; }
    void writeTrack(const std::string &name, int32_t version, int count) const {
        test_support::WriteTrackFile(folder() / name, version, test_support::NumberedRecords(count));
    }
    // The message box report of an automatic mode.
    static std::string Notification(const std::string &title, const std::string &line1, const std::string &line2) {
        return "MessageBox notification :: Title = " + title + ", Message 1 = " + line1 + ", Message 2 = " + line2;
    }

    test_support::SimulatorRoot root_;
};

}  // namespace file_test_support
