// The simulator's local frame around a reference point: x east, y up, z south, in metres.
// One definition, used by the stand-in's XPLMWorldToLocal and XPLMLocalToWorld and by the
// track tool, so that both turn local positions into the same world positions.
#pragma once

namespace xpsim {

struct WorldPosition {
    double latitude, longitude, elevation;  // degrees, degrees, metres
};

struct LocalPosition {
    double x, y, z;
};

class LocalFrame {
public:
    LocalFrame(double latitude, double longitude, double elevation);
    ~LocalFrame();
    LocalFrame(const LocalFrame &) = delete;
    LocalFrame &operator=(const LocalFrame &) = delete;

    WorldPosition toWorld(const LocalPosition &local) const;
    LocalPosition toLocal(const WorldPosition &world) const;
    const WorldPosition &origin() const { return origin_; }

private:
    struct Model;
    WorldPosition origin_;
    Model *model_;
};

}  // namespace xpsim
