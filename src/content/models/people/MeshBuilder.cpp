/*
 * Builds skinned body geometry by appending to parallel vertex arrays and one index list, which
 * `toMesh` copies into a mesh. `loft` joins a chain of cross-sections into a tube and `surface`
 * samples a function on a grid, with `ellipsoid` as a special case of it. Both write points
 * through `vertex` and faces through `triangle`, which picks the winding from a point inside the
 * shape. The `anchor` member is shared state: it is stamped on each new vertex, so it must be set
 * before the vertices it belongs to.
 */
#include "content/models/people/MeshBuilder.h"

namespace hy::people {

namespace {
/// A point on a rounded rectangle / ellipse: the superellipse with exponent from `square`.
Vec2 ringPoint(float a, float square) {
    float c = std::cos(a), s = std::sin(a);
    if (square <= 0) return {c, s};
    float e = 2.f / (2.f + 6.f * square);  // 1 → circle, small → box
    // A negative base with a fractional exponent gives NaN, so the power is taken of the magnitude
    // and the sign put back. With `square` 1 the exponent is 0.25, and the 45° point moves from
    // 0.707 to about 0.917 on both axes, close to a box corner.
    auto sp = [e](float v) { return std::copysign(std::pow(std::fabs(v), e), v); };
    return {sp(c), sp(s)};
}
}  // namespace

uint32_t MeshBuilder::vertex(Vec3 p, Color c, Bind b, Part part, Vec2 param) {
    positions.push_back(p);
    colors.push_back(c);
    bones.push_back(glm::u16vec4(uint16_t(b.a), uint16_t(b.b), 0, 0));
    // The two weights sum to 1: `t` 0.25 gives 0.75 to bone `a` and 0.25 to bone `b`.
    weights.push_back(Vec4(1 - b.t, b.t, 0, 0));
    parts.push_back(part);
    params.push_back(param);
    anchors.push_back(anchor);
    return uint32_t(positions.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 inside) {
    Vec3 pa = positions[a], pb = positions[b], pc = positions[c];
    Vec3 n = glm::cross(pb - pa, pc - pa);
    Vec3 mid = (pa + pb + pc) / 3.f;
    // If the normal points towards `inside`, two corners are swapped, so callers may pass corners
    // in either order.
    if (glm::dot(n, mid - inside) < 0) std::swap(b, c);
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void MeshBuilder::loft(const std::vector<Ring>& rings, int sides, Part part, bool capStart, bool capEnd, bool seam) {
    if (rings.size() < 2) return;
    // A seam repeats the first point at the end of the ring, so the parameter can reach 1 there
    // instead of jumping back to 0 across the last face.
    const int perRing = seam ? sides + 1 : sides;
    std::vector<uint32_t> first(rings.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        const Ring& g = rings[r];
        anchor = g.center;
        Vec3 d = glm::normalize(g.dir);
        // Removes the part of `side` along the ring's direction so the section stays perpendicular
        // to it; a parallel `side` leaves almost nothing, hence the fallback.
        Vec3 u = g.side - d * glm::dot(g.side, d);
        if (glm::length(u) < 1e-5f) u = glm::cross(d, axis::forward);
        u = glm::normalize(u);
        Vec3 w = glm::cross(d, u);
        first[r] = uint32_t(positions.size());
        for (int s = 0; s < perRing; ++s) {
            float a = 2 * kPi * float(s % sides) / float(sides);
            Vec2 q = ringPoint(a, g.square);
            vertex(g.center + u * (q.x * g.rx) + w * (q.y * g.ry), g.color, g.bind, part,
                   {float(s) / float(sides), float(r) / float(rings.size() - 1)});
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        Vec3 inside = (rings[r].center + rings[r + 1].center) * 0.5f;
        for (int s = 0; s < sides; ++s) {
            uint32_t a = first[r] + uint32_t(s), b = first[r] + uint32_t((s + 1) % perRing);
            uint32_t c = first[r + 1] + uint32_t(s), d = first[r + 1] + uint32_t((s + 1) % perRing);
            triangle(a, b, d, inside);
            triangle(a, d, c, inside);
        }
    }
    auto cap = [&](size_t r, Vec3 outward) {
        const Ring& g = rings[r];
        anchor = g.center;
        // The cap is a shallow cone: radii 0.10 and 0.06 raise its tip by 0.021.
        uint32_t c = vertex(g.center + outward * (std::min(g.rx, g.ry) * 0.35f), g.color, g.bind, part);
        Vec3 inside = g.center - outward * 0.5f * std::max(g.rx, g.ry);
        for (int s = 0; s < sides; ++s)
            triangle(c, first[r] + uint32_t(s), first[r] + uint32_t((s + 1) % perRing), inside);
    };
    if (capStart) cap(0, -glm::normalize(rings.front().dir));
    if (capEnd) cap(rings.size() - 1, glm::normalize(rings.back().dir));
}

void MeshBuilder::surface(const std::function<Vec3(float, float)>& f, int nu, int nv, Vec3 inside,
                          const std::function<Color(Vec3)>& color, const std::function<Bind(Vec3)>& bind, Part part,
                          bool poles, bool facingIn) {
    anchor = inside;
    uint32_t base = uint32_t(positions.size());
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i < nu; ++i) {
            float u = float(i) / float(nu), v = float(j) / float(nv);
            Vec3 p = f(u, v);
            vertex(p, color(p), bind(p), part, {u, v});
        }
    // Columns wrap round and share vertices, while rows do not, which is why there are `nv + 1`
    // rows.
    auto at = [&](int i, int j) { return base + uint32_t(j * nu + (i % nu)); };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            uint32_t a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
            size_t before = indices.size();
            // At a pole a whole row falls on one point, so the triangle with two corners in that
            // row has no area and is left out.
            if (!(poles && j == 0)) triangle(a, b, d, inside);
            if (!(poles && j == nv - 1)) triangle(a, d, c, inside);
            if (facingIn)
                for (size_t t = before; t < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
        }
}

void MeshBuilder::ellipsoid(Vec3 center, Vec3 radii, int nu, int nv, Color c, Bind b, Part part, Quat rot) {
    surface(
        [&](float u, float v) {
            float th = v * kPi, ph = u * 2 * kPi;
            Vec3 p{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
            // Scaling comes before rotation, so `radii` are measured along the ellipsoid's own
            // axes.
            return center + rot * (p * radii);
        },
        nu, nv, center, [&](Vec3) { return c; }, [&](Vec3) { return b; }, part, true);
}

void MeshBuilder::toMesh(Mesh& m) const {
    m.positions = positions;
    m.colors = colors;
    m.boneIndices = bones;
    m.boneWeights = weights;
    m.indices = indices;
    // Normals are derived from the positions and indices, so both must be copied first.
    m.recalculateNormals();
    m.recalculateBounds();
}

}  // namespace hy::people
