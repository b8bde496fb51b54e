// The track tool run as a user runs it: the built vld in a temporary folder, its exit code,
// what it printed and the files it left.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tracks/track_file.h"

namespace vld_test {

namespace fs = std::filesystem;

inline constexpr const char *kAircraftPath = "Aircraft/General Aviation/Trainer 172/trainer172.acf";

inline std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Quoted for the shell: every argument goes through as one word.
inline std::string Quoted(const std::string &word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Outcome {
    int exit_code;
    std::string out, err;
};

// A header as a recorder writes it.
inline FileHeader Header(int32_t version) {
    FileHeader header{};
    header.header_size = kHeaderSize;
    header.record_size = kRecordSize;
    header.file_version = version;
    header.file_type = 1;
    header.frame_offset = 7;
    header.recorded_fps = 10.0f;
    std::snprintf(header.aircraft_path, sizeof header.aircraft_path, "%s", kAircraftPath);
    return header;
}

// A straight climbing run north-east at 50 m/s from near the origin, ten records a second.
inline std::vector<FrameRecord> Flight(int count, int32_t version) {
    std::vector<FrameRecord> records;
    for (int k = 0; k < count; ++k) {
        FrameRecord r{};
        const double t = k / 10.0;
        r.local_x = 35.0 * t;
        r.local_y = 20.0 + 2.0 * t;
        r.local_z = -35.0 * t;
        if (version >= 3) {
            r.latitude = 47.0 + 0.0003 * t;
            r.longitude = 8.0 + 0.00045 * t;
            r.altitude = (400.0 + 2.0 * t) * 3.28;
        }
        r.heading = 45.0f;
        r.elapsed_time = static_cast<float>(t);
        r.beacon_lights = version >= 2 ? 1 : 0;
        records.push_back(r);
    }
    return records;
}

// The bytes of a track file; version 1 records keep their 132 bytes.
inline std::string TrackBytes(const FileHeader &header, const std::vector<FrameRecord> &records) {
    std::string bytes(reinterpret_cast<const char *>(&header), sizeof header);
    const size_t length = header.file_version == 1 ? kVersion1RecordSize : kRecordSize;
    for (const FrameRecord &r : records) bytes.append(reinterpret_cast<const char *>(&r), length);
    return bytes;
}

inline TrackData ReadTrack(const fs::path &path) {
    TrackData data;
    EXPECT_EQ(ReadTrackData(path.string().c_str(), kRecordSize, data), TrackFileStatus::kRead) << path;
    return data;
}

class VldTest : public ::testing::Test {
protected:
    VldTest() {
        std::string pattern = (fs::temp_directory_path() / "vld-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~VldTest() override { fs::remove_all(folder_); }

    fs::path in(const std::string &name) const { return folder_ / name; }

    Outcome vld(const std::vector<std::string> &arguments) const {
        std::string command = Quoted(VLD_PATH);
        for (const std::string &a : arguments) command += " " + Quoted(a);
        const fs::path out = folder_ / ".stdout", err = folder_ / ".stderr";
        command += " > " + Quoted(out.string()) + " 2> " + Quoted(err.string());
        const int status = std::system(command.c_str());
        Outcome run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
        fs::remove(out);
        fs::remove(err);
        return run;
    }

    // The files of the folder, for checking that nothing was written.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    void writeTrack(const std::string &name, int32_t version, int count) const {
        WriteBytes(in(name), TrackBytes(Header(version), Flight(count, version)));
    }

    fs::path folder_;
};

}  // namespace vld_test
