/*
 * Sweeps the profile along the spline into rings of vertices and joins neighbouring rings with
 * triangles. Changes are not built at once: setClipRange sets dirty_, and onLateUpdate compares
 * the version sum with the one rebuild stored. The same mesh_ object is refilled each time, so its
 * holders see the new geometry.
 */
#include "kits/spline/SplineMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace hy::spline {

std::vector<Vec2> SplineMesh::flatStrip(float width) { return {{-width / 2, 0}, {width / 2, 0}}; }

// The first point is not repeated at the end, so without closedProfile one side stays open. Fewer
// than 3 sides are raised to 3.
std::vector<Vec2> SplineMesh::tube(float radius, int sides) {
    std::vector<Vec2> p;
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i) {
        // Clockwise seen along the curve, so that the outside faces out.
        float a = -2 * kPi * float(i) / float(sides);
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

void SplineMesh::setClipRange(double from, double to) {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    if (from == clipFrom_ && to == clipTo_) return;
    clipFrom_ = from;
    clipTo_ = to;
    dirty_ = true;
}

Ref<Spline> SplineMesh::curve() const { return spline ? spline : get<Spline>(); }

void SplineMesh::rebuild() {
    dirty_ = false;
    Mesh& m = *mesh_;
    m.clearGeometry();
    Ref<Spline> s = curve();
    // Must match the sum in onLateUpdate, or every frame rebuilds. This object's own pose counts
    // because the vertices are stored relative to it.
    builtVersion_ = s ? s->version() + object().transform().changeCount() : 0;
    size_t np = profile.size();
    if (s && np >= 2 && clipTo_ > clipFrom_ && s->pointCount() >= 2) {
        float len = s->length();
        float d0 = float(clipFrom_) * len, d1 = float(clipTo_) * len;
        // For 10 metres at spacing 3 this gives ceil(3.33) + 1 = 5 rings, 2.5 metres apart, so
        // both ends are met exactly.
        int rings = std::max(2, int(std::ceil((d1 - d0) / std::max(spacing, 0.01f))) + 1);
        const Transform& own = object().transform();
        // Distances around the profile, for u.
        std::vector<float> around(np + 1, 0.f);
        for (size_t j = 1; j <= np; ++j) around[j] = around[j - 1] + glm::length(profile[j % np] - profile[j - 1]);
        // A closed profile repeats its first point as an extra column, so that u can reach 1 at
        // the seam instead of running back to 0.
        size_t cols = closedProfile ? np + 1 : np;
        for (int r = 0; r < rings; ++r) {
            float d = d0 + (d1 - d0) * float(r) / float(rings - 1);
            SplineSample smp = s->evaluate(s->percentAtDistance(d));
            Vec3 right = smp.right();
            for (size_t j = 0; j < cols; ++j) {
                Vec2 p = profile[j % np] * smp.size;
                Vec3 world = smp.position + right * p.x + smp.up * p.y;
                m.positions.push_back(own.inverseTransformPoint(world));
                // v counts from the start of the curve, not of the clip range, so the texture
                // stays in place as the range changes.
                m.uv.push_back(
                    {around[j] / std::max(around[closedProfile ? np : np - 1], 1e-6f), d / std::max(uvLength, 1e-6f)});
                if (usePointColors) m.colors.push_back(smp.color);
            }
        }
        auto idx = [cols](int r, size_t j) { return uint32_t(size_t(r) * cols + j); };
        for (int r = 0; r + 1 < rings; ++r)
            for (size_t j = 0; j + 1 < cols; ++j) {
                // Clockwise seen from the side the profile's normal points to (up for a flat strip).
                uint32_t a = idx(r, j), b = idx(r, j + 1), c = idx(r + 1, j), e = idx(r + 1, j + 1);
                // With two columns, the first quad has corners 0, 1, 2, 3 and gives triangles 0,
                // 2, 1 and 1, 2, 3.
                m.indices.insert(m.indices.end(), {a, c, b, b, c, e});
            }
        m.recalculateNormals();
    }
    // Also reached when nothing was built, so a spline that is removed or clipped away leaves an
    // empty mesh.
    m.recalculateBounds();
    m.markChanged();
    if (auto mr = get<MeshRenderer>()) mr->mesh = mesh_;
}

void SplineMesh::onEnable() { rebuild(); }

void SplineMesh::onLateUpdate() {
    Ref<Spline> s = curve();
    uint64_t v = s ? s->version() + object().transform().changeCount() : 0;
    if (dirty_ || v != builtVersion_) rebuild();
}

}  // namespace hy::spline
