#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy::spline {

enum class Space { Local, World };

/// One control point. Positions and handles are in the spline object's local space unless read or written
/// with Space::World.
struct SplinePoint {
    enum class Type { Smooth, Broken };
    bool changed = false;  ///< set by editors that move a point, cleared when the spline rebuilds
    Type type = Type::Smooth;
    Vec3 position{0};
    Color color{1, 1, 1, 1};
    Vec3 normal{0, 1, 0};  ///< the curve's up at this point
    float size = 1;        ///< width factor of meshes made along the curve
    Vec3 tangentIn{0};     ///< handle before the point (Bezier), as a position
    Vec3 tangentOut{0};    ///< handle after the point (Bezier), as a position
};

enum class SplineType {
    CatmullRom,  ///< passes through every point, smooth, handles unused
    Bezier,      ///< passes through every point, shaped by the handles
    Linear,      ///< straight lines between points
};

/// A point on the curve, in world space.
struct SplineSample {
    Vec3 position{0};
    Vec3 forward{0, 0, 1};  ///< unit tangent
    Vec3 up{0, 1, 0};       ///< unit, square to forward
    Color color{1, 1, 1, 1};
    float size = 1;
    double percent = 0;  ///< where on the curve, 0 to 1

    Vec3 right() const { return glm::normalize(glm::cross(up, forward)); }
    Quat rotation() const { return lookRotation(forward, up); }
};

/// A curve through points, on a scene object (it moves with the object). Lengths and distances are in
/// world metres. After changing `points` directly, call markChanged().
class Spline : public Component {
public:
    SplineType type = SplineType::CatmullRom;
    bool closed = false;
    /// Samples per segment for lengths and distance look-ups.
    int sampleRate = 16;
    std::vector<SplinePoint> points;

    int pointCount() const { return int(points.size()); }
    std::vector<SplinePoint> getPoints(Space space = Space::World) const;
    void setPoints(std::vector<SplinePoint> pts, Space space = Space::World);
    /// Makes a spline's points from positions alone (handles a third of the way to the neighbours).
    void setPositions(const std::vector<Vec3>& positions, Space space = Space::World);
    void markChanged();
    /// Changes with every change of the points or of the object's pose.
    uint64_t version() const;

    /// The curve at a fraction of its parameter (not of its length; see percentAtDistance).
    SplineSample evaluate(double percent) const;
    Vec3 evaluatePosition(double percent) const { return evaluate(percent).position; }
    /// World length of the whole curve.
    float length() const;
    /// Length between two fractions.
    float length(double from, double to) const;
    /// The fraction `distance` metres along the curve from its start (clamped to the curve).
    double percentAtDistance(float distance) const;
    float distanceAtPercent(double percent) const;

private:
    struct Table {
        uint64_t version = 0;
        std::vector<double> percents;
        std::vector<Vec3> positions;
        std::vector<float> distances;  // cumulative
    };
    const Table& table() const;
    SplineSample evaluateLocal(double percent) const;
    mutable Table table_;
    uint64_t edits_ = 1;
};

}  // namespace hy::spline
