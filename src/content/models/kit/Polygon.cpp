/*
 * Works on 2D outlines held as corner lists, with the last corner joined back to the first. The
 * sign of the area tells which way an outline runs, and both the reordering and the triangulation
 * rest on it. Triangulation takes outlines of either direction, while insetting expects a
 * counter-clockwise one. No state is kept between calls.
 */
#include "content/models/kit/Polygon.h"

#include <algorithm>

namespace hy::models {

// Twice the enclosed area by the shoelace sum, positive when counter-clockwise: the unit square
// from (0,0) through (1,0) gives 2. An empty outline gives 0.
float signedArea2(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

std::vector<Vec2> counterClockwise(std::vector<Vec2> p) {
    if (signedArea2(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

namespace {
float cross2(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
// Expects a, b, c counter-clockwise; a point on an edge counts as inside.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}
}  // namespace

// Clips ears: a convex corner whose triangle holds no other corner is cut off, until three are
// left. The indices refer to `poly`, and the triangles keep its winding.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& poly) {
    std::vector<uint32_t> out;
    size_t n = poly.size();
    if (n < 3) return out;
    bool ccw = signedArea2(poly) >= 0;
    std::vector<uint32_t> idx(n);
    // Walked backwards when clockwise, so that the convexity test below can assume
    // counter-clockwise.
    for (size_t i = 0; i < n; ++i) idx[i] = uint32_t(ccw ? i : n - 1 - i);
    size_t guard = 0;
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            float cr = cross2(a, b, c);
            if (cr <= 1e-12f) continue;  // reflex or flat
            bool blocked = false;
            for (uint32_t j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                // Corners repeated at the same place would count as inside and block the ear.
                if (poly[j] == a || poly[j] == b || poly[j] == c) continue;
                if (inTriangle(poly[j], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            if (ccw)
                out.insert(out.end(), {ia, ib, ic});
            else
                out.insert(out.end(), {ia, ic, ib});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only flat corners are left: drop one and go on.
            idx.erase(idx.begin());
        }
    }
    // A flat remainder adds nothing, so there can be fewer than n - 2 triangles.
    if (idx.size() == 3 && cross2(poly[idx[0]], poly[idx[1]], poly[idx[2]]) > 1e-12f) {
        if (ccw)
            out.insert(out.end(), {idx[0], idx[1], idx[2]});
        else
            out.insert(out.end(), {idx[0], idx[2], idx[1]});
    }
    return out;
}

std::vector<Vec2> inset(const std::vector<Vec2>& p, float d) {
    std::vector<Vec2> out(p.size());
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        Vec2 e0 = b - a, e1 = c - b;
        float l0 = glm::length(e0), l1 = glm::length(e1);
        if (l0 < 1e-9f || l1 < 1e-9f) {
            out[i] = b;
            continue;
        }
        // Inward normals of a counter-clockwise outline point left of each edge.
        Vec2 n0 = Vec2(-e0.y, e0.x) / l0, n1 = Vec2(-e1.y, e1.x) / l1;
        Vec2 m = n0 + n1;
        float ml = glm::length(m);
        if (ml < 1e-6f) {
            out[i] = b + n1 * d;
            continue;
        }
        m /= ml;
        // Moving d off both edges takes d / cos(half the turn) along the bisector: 1.41 d at a
        // square corner. The cap at 3 d stops spikes at sharp ones.
        float k = std::min(d / std::max(glm::dot(m, n1), 1e-3f), 3.f * d);
        out[i] = b + m * k;
    }
    return out;
}

std::vector<Vec2> circle(float r, int segments, Vec2 c) {
    std::vector<Vec2> out;
    for (int i = 0; i < segments; ++i) {
        float a = 2.f * kPi * float(i) / float(segments);
        out.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return out;
}

// Angles are in degrees and both ends are included: 0 to 90 in 2 segments gives points at 0, 45
// and 90.
std::vector<Vec2> arc(Vec2 c, float r, float from, float to, int segments) {
    std::vector<Vec2> out;
    segments = std::max(segments, 1);
    for (int i = 0; i <= segments; ++i) {
        float a = (from + (to - from) * float(i) / float(segments)) * kDeg2Rad;
        out.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return out;
}

}  // namespace hy::models
