/*
 * Builds a tree of bounding boxes over points on the globe and supplies the distances a
 * nearest-point search prunes it with. build() turns the points into unit vectors, and buildNode()
 * halves a range along its widest axis until a leaf is small enough. points_ and vectors_ run in
 * parallel and must be reordered together, as nodes name ranges of both by index.
 * squaredDistanceToBox() and pruneBound() measure straight chords through the unit sphere, one
 * squared and one not, while angleBetween() gives the angle along the surface.
 */
#include "host/nearest_index.h"

#include <algorithm>
#include <numbers>

namespace xpsim::navigation {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// A range of 9 is still split, into 4 and 5; one of 8 stays a leaf.
constexpr int kLeafPoints = 8;
// Far above the rounding of the chord and angle formulas, far below any spacing of aids.
constexpr double kChordMargin = 1e-9;

}  // namespace

double angleBetween(double lat1, double lon1, double lat2, double lon2) {
    constexpr double r = kRadiansPerDegree;
    const double a = std::sin((lat2 - lat1) * r / 2);
    const double b = std::sin((lon2 - lon1) * r / 2);
    const double h = a * a + std::cos(lat1 * r) * std::cos(lat2 * r) * b * b;
    // Rounding can lift h just above 1 for opposite points, and asin would then give NaN. The
    // result is in radians, from 0 to pi.
    return 2 * std::asin(std::sqrt(std::min(1.0, h)));
}

// As vectors, longitudes 179 and -179 are close neighbours, so the boxes need no special case at
// the date line or the poles.
NearestIndex::Vector NearestIndex::unit(double latitude, double longitude) {
    const double lat = latitude * kRadiansPerDegree, lon = longitude * kRadiansPerDegree;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double NearestIndex::squaredDistanceToBox(const Vector &q, const Node &node) {
    auto gap = [](double v, double low, double high) { return v < low ? low - v : (v > high ? v - high : 0.0); };
    const double dx = gap(q.x, node.low.x, node.high.x);
    const double dy = gap(q.y, node.low.y, node.high.y);
    const double dz = gap(q.z, node.low.z, node.high.z);
    return dx * dx + dy * dy + dz * dz;
}

double NearestIndex::pruneBound(const Best &best) {
    // Until something nearer than the far side of the globe is found, no box may be pruned; the
    // negated test catches NaN too.
    if (!(best.angle < std::numbers::pi)) return INFINITY;
    // An angle a spans a chord of 2 sin(a/2), so 60 degrees gives 1. The margin keeps rounding
    // from pruning a box that holds an equally near point.
    return 2 * std::sin(best.angle / 2) + kChordMargin;
}

void NearestIndex::build(std::vector<Point> points) {
    points_ = std::move(points);
    vectors_.clear();
    nodes_.clear();
    // An empty index has no nodes at all; otherwise the root is node 0.
    if (points_.empty()) return;
    vectors_.reserve(points_.size());
    for (const Point &p : points_) vectors_.push_back(unit(p.latitude, p.longitude));
    buildNode(0, static_cast<int>(points_.size()));
}

int NearestIndex::buildNode(int begin, int end) {
    const int index = static_cast<int>(nodes_.size());
    // Takes the slot before the children take theirs, so a parent comes ahead of them.
    nodes_.push_back({});
    Vector low = vectors_[static_cast<size_t>(begin)], high = low;
    for (int i = begin; i < end; ++i) {
        const Vector &v = vectors_[static_cast<size_t>(i)];
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    int left = -1, right = -1;
    if (end - begin > kLeafPoints) {
        const double spread[3] = {high.x - low.x, high.y - low.y, high.z - low.z};
        const int axis = static_cast<int>(std::max_element(spread, spread + 3) - spread);
        auto coordinate = [axis](const Vector &v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
        // Points and their vectors move together: sort an order, then apply it to both.
        std::vector<int> order(static_cast<size_t>(end - begin));
        for (int i = begin; i < end; ++i) order[static_cast<size_t>(i - begin)] = i;
        const int middle = (end - begin) / 2;
        // Splitting by count rather than by value makes both halves shorter even when points
        // coincide, so the recursion ends.
        std::nth_element(order.begin(), order.begin() + middle, order.end(), [&](int a, int b) {
            return coordinate(vectors_[static_cast<size_t>(a)]) < coordinate(vectors_[static_cast<size_t>(b)]);
        });
        std::vector<Point> points;
        std::vector<Vector> vectors;
        for (const int i : order) {
            points.push_back(points_[static_cast<size_t>(i)]);
            vectors.push_back(vectors_[static_cast<size_t>(i)]);
        }
        std::copy(points.begin(), points.end(), points_.begin() + begin);
        std::copy(vectors.begin(), vectors.end(), vectors_.begin() + begin);
        left = buildNode(begin, begin + middle);
        right = buildNode(begin + middle, end);
    }
    // Written through the index after the recursion, because the children's push_back may move
    // nodes_ and leave a reference dangling.
    nodes_[static_cast<size_t>(index)] = {low, high, begin, end, left, right};
    return index;
}

}  // namespace xpsim::navigation
