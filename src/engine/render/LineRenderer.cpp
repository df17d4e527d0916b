/*
 * Edits a line's points with bounds-checked access and computes the local box that encloses them
 * and the line's width.
 */
#include "engine/render/LineRenderer.h"

namespace hy {

LineRenderer::LineRenderer() {
    castShadows = false;
    receiveShadows = false;
}

void LineRenderer::setPositionCount(int n) {
    n = std::max(n, 0);
    Vec3 fill = positions.empty() ? Vec3(0) : positions.back();
    positions.resize(size_t(n), fill);
}

void LineRenderer::setPosition(int i, Vec3 p) {
    if (i >= 0 && i < int(positions.size())) positions[size_t(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
    if (i >= 0 && i < int(positions.size())) return positions[size_t(i)];
    return Vec3(0);
}

Bounds LineRenderer::localBounds() const {
    if (positions.empty()) return {};
    Bounds b{positions[0], Vec3(0)};
    const Mat4& toLocal = useWorldSpace ? transform().worldToLocal() : Mat4(1);
    for (Vec3 p : positions) b.encapsulate(Vec3(toLocal * Vec4(p, 1)));
    // Half the wider end is added on every axis: widths 0.1 and 0.3 with a multiplier of 2 pad by
    // 0.3.
    b.extents += Vec3(std::max(startWidth, endWidth) * widthMultiplier * 0.5f);
    return b;
}

}  // namespace hy
