#pragma once
#include "engine/core/Math.h"

namespace hy {

/// An axis-aligned rectangle in pixels (or canvas units): `x`, `y` is the bottom-left corner, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect fromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    /// Edges count as inside on the bottom-left and outside on the top-right, so that tiles do not overlap.
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool overlaps(const Rect& o) const { return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y; }
    /// The common part, empty (zero size) when they do not overlap.
    Rect intersect(const Rect& o) const {
        Vec2 lo = glm::max(min(), o.min()), hi = glm::min(max(), o.max());
        return fromMinMax(lo, glm::max(lo, hi));
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace hy
