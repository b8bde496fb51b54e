// Nearest-point search over points on the sphere: a 3-D tree of their unit vectors, which gives
// what a walk over every point in order gives (the smallest central angle, the lowest number
// on equal angles) while looking at a few leaves only.
#pragma once
#include <cmath>
#include <vector>

namespace xpsim::navigation {

// Central angle between two points given in degrees, in radians.
double angleBetween(double lat1, double lon1, double lat2, double lon2);

class NearestIndex {
public:
    struct Point {
        int number;  // what the search answers; ties go to the lowest
        double latitude, longitude;
    };
    struct Best {
        int number = -1;
        double angle = INFINITY;
    };

    void build(std::vector<Point> points);

    // Improves best with the nearest of the points that accept(number) takes.
    template <typename Accept>
    void nearest(double latitude, double longitude, Accept accept, Best &best) const;

private:
    struct Vector {
        double x, y, z;
    };
    struct Node {
        Vector low, high;    // the box around the node's points
        int begin, end;      // its points in points_
        int left, right;     // children, -1 for a leaf
    };
    static Vector unit(double latitude, double longitude);
    static double squaredDistanceToBox(const Vector &q, const Node &node);
    int buildNode(int begin, int end);
    // The chord to the best angle, widened a little so that rounding never prunes a tie.
    static double pruneBound(const Best &best);

    std::vector<Point> points_;
    std::vector<Vector> vectors_;
    std::vector<Node> nodes_;
};

template <typename Accept>
void NearestIndex::nearest(double latitude, double longitude, Accept accept, Best &best) const {
    if (nodes_.empty()) return;
    const Vector q = unit(latitude, longitude);
    int stack[128];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node &node = nodes_[static_cast<size_t>(stack[--depth])];
        const double bound = pruneBound(best);
        if (squaredDistanceToBox(q, node) > bound * bound) continue;
        if (node.left < 0) {
            for (int i = node.begin; i < node.end; ++i) {
                const Point &p = points_[static_cast<size_t>(i)];
                if (!accept(p.number)) continue;
                const double angle = angleBetween(latitude, longitude, p.latitude, p.longitude);
                if (angle < best.angle || (angle == best.angle && p.number < best.number)) best = {p.number, angle};
            }
            continue;
        }
        // The nearer child last, so that it is searched first.
        const Node &left = nodes_[static_cast<size_t>(node.left)];
        const Node &right = nodes_[static_cast<size_t>(node.right)];
        const bool leftNearer = squaredDistanceToBox(q, left) <= squaredDistanceToBox(q, right);
        stack[depth++] = leftNearer ? node.right : node.left;
        stack[depth++] = leftNearer ? node.left : node.right;
    }
}

}  // namespace xpsim::navigation
