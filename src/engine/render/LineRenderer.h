#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace hy {

/// A strip through points, facing the camera, with a width and colour running from start to end.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    /// World positions when true, the object's own space when false.
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    float widthMultiplier = 1;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};

    LineRenderer();

    int positionCount() const { return int(positions.size()); }
    /// Grows with copies of the last point (or zeros) or drops points from the end.
    void setPositionCount(int n);
    /// Out of range indices are ignored.
    void setPosition(int index, Vec3 p);
    Vec3 getPosition(int index) const;
    void setPositions(std::vector<Vec3> p) { positions = std::move(p); }
    void setWidth(float start, float end) { startWidth = start, endWidth = end; }
    void setColors(Color start, Color end) { startColor = start, endColor = end; }

    Bounds localBounds() const override;
};

}  // namespace hy
