// A track's recorded path in the simulator's local frame: the polyline through its records,
// for placing the samples of a played aircraft along it.
#pragma once
#include <XPLMGraphics.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tracks/track_format.h"

namespace demo_path {

// One frame of an aircraft: local position, heading and pitch.
struct Sample {
    double x, y, z;
    double heading, pitch;
};

inline double Distance(const Sample &a, const Sample &b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The heading change from a to b the short way round.
inline double Turn(double a, double b) { return std::remainder(b - a, 360.0); }

// Where a sample lies: `at` in records along the path (2.5: half way from record 2 to 3), and
// how far from it.
struct Place {
    double at;
    double distance;
};

class TrackPath {
public:
    TrackPath() = default;
    // Reads a version 3 track; positions from its world fields, as the plug-in places them.
    explicit TrackPath(const std::filesystem::path &file) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        FileHeader header;
        std::memcpy(&header, bytes.data(), sizeof header);
        rate_ = header.recorded_fps;
        for (size_t at = sizeof header; at + sizeof(FrameRecord) <= bytes.size(); at += sizeof(FrameRecord)) {
            FrameRecord r;
            std::memcpy(&r, bytes.data() + at, sizeof r);
            Sample s{0, 0, 0, r.heading, r.pitch};
            XPLMWorldToLocal(r.latitude, r.longitude, r.altitude / 3.28, &s.x, &s.y, &s.z);
            points_.push_back(s);
        }
    }

    double rate() const { return rate_; }
    double last() const { return static_cast<double>(points_.size() - 1); }
    double seconds() const { return last() / rate_; }
    const Sample &point(int k) const { return points_[static_cast<size_t>(k)]; }

    // The nearest point of the path, searched near the place of the previous sample (the whole
    // path without one), so that standing records at the end never send it back.
    Place Locate(const Sample &s, double near = -1.0) const {
        int first = 0, end = static_cast<int>(points_.size()) - 1;
        if (near >= 0.0) {
            first = std::max(0, static_cast<int>(near) - 2);
            end = std::min(end, static_cast<int>(near) + 200);
        }
        Place best{0.0, INFINITY};
        for (int k = first; k < end; ++k) {
            const Sample &a = points_[static_cast<size_t>(k)], &b = points_[static_cast<size_t>(k) + 1];
            const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
            const double length2 = dx * dx + dy * dy + dz * dz;
            double t = length2 > 0.0 ? ((s.x - a.x) * dx + (s.y - a.y) * dy + (s.z - a.z) * dz) / length2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const Sample on{a.x + t * dx, a.y + t * dy, a.z + t * dz, 0, 0};
            const double d = Distance(s, on);
            if (d < best.distance - 1e-9) best = {k + t, d};
        }
        return best;
    }

    // Along the path from one place to another (either order).
    double LengthBetween(double from, double to) const {
        if (from > to) std::swap(from, to);
        double length = 0.0;
        for (int k = static_cast<int>(from); k < static_cast<int>(std::ceil(to)) && k < static_cast<int>(last()); ++k) {
            const double t0 = std::max(from - k, 0.0), t1 = std::min(to - k, 1.0);
            length += (t1 - t0) * Segment(k);
        }
        return length;
    }
    // The fastest recorded speed, metres a second, on the segments the stretch touches.
    double FastestBetween(double from, double to) const {
        return Largest(from, to, [this](int k) { return Segment(k) * rate_; });
    }
    // The largest heading and pitch changes from one record to the next on those segments.
    double LargestHeadingChangeBetween(double from, double to) const {
        return Largest(from, to, [this](int k) { return std::abs(Turn(point(k).heading, point(k + 1).heading)); });
    }
    double LargestPitchChangeBetween(double from, double to) const {
        return Largest(from, to, [this](int k) { return std::abs(point(k + 1).pitch - point(k).pitch); });
    }

private:
    double Segment(int k) const { return Distance(point(k), point(k + 1)); }
    template <typename F>
    double Largest(double from, double to, F value) const {
        if (from > to) std::swap(from, to);
        const int first = std::max(0, static_cast<int>(std::floor(from)));
        const int end = std::min(static_cast<int>(last()) - 1, static_cast<int>(std::floor(to)));
        double largest = 0.0;
        for (int k = first; k <= end; ++k) largest = std::max(largest, value(k));
        return largest;
    }

    double rate_ = 0.0;
    std::vector<Sample> points_;
};

}  // namespace demo_path
