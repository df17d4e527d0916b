/*
 * Gathers vertices and triangles and turns them into a Mesh. Points and normals pass through the
 * current transform as they enter, so changing it later does not move what is already stored; join
 * is the exception and takes its input untransformed. Triangles go to the current slot, and with
 * more than one slot each becomes a submesh. A mirroring transform is made up for in triangle, so
 * callers wind faces as if there were none. One index addresses positions, normals and colors
 * alike, so the three arrays must keep equal lengths.
 */
#include "content/models/kit/MeshBuilder.h"

#include <algorithm>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/kit/Polygon.h"
#include "engine/render/Graphics.h"

namespace hy::models {

namespace {
// Newell's normal of a polygon (unnormalised; its length is twice the area).
Vec3 newell(std::span<const Vec3> p) {
    // Summing over all edges also works for concave outlines and for a straight run of first
    // corners. A unit square in the xy plane, counter-clockwise, gives (0, 0, 2).
    Vec3 n(0);
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec3& a = p[i];
        const Vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}
}  // namespace

void MeshBuilder::setTransform(const Mat4& m) {
    // The stack is left alone, so a later popTransform still returns to what the last push saved.
    transform_ = m;
    updateDerived();
}

void MeshBuilder::pushTransform(const Mat4& m) {
    stack_.push_back(transform_);
    // `m` works inside the current space: points go through it first, then through the outer
    // transform.
    transform_ = transform_ * m;
    updateDerived();
}

void MeshBuilder::popTransform() {
    if (stack_.empty()) return;
    transform_ = stack_.back();
    stack_.pop_back();
    updateDerived();
}

void MeshBuilder::updateDerived() {
    Mat3 m(transform_);
    // The inverse transpose keeps normals upright under uneven scaling. Scaled by (2, 1, 1), the
    // surface direction (1, 1, 0) becomes (2, 1, 0) and its normal (1, -1, 0) becomes (0.5, -1,
    // 0), still at right angles. The matrix must be invertible, so no axis may be scaled to 0.
    normalMatrix_ = glm::transpose(glm::inverse(m));
    // A negative determinant means the transform mirrors, which turns every winding round.
    flips_ = glm::determinant(m) < 0.f;
}

void MeshBuilder::setSlot(int s) {
    slot_ = std::max(0, s);
    // Slots in between are created too: going from slot 0 straight to slot 2 leaves an empty slot
    // 1, which becomes an empty submesh.
    if (size_t(slot_) >= slots_.size()) slots_.resize(size_t(slot_) + 1);
}

uint32_t MeshBuilder::vertex(Vec3 p, Vec3 n, Color c) {
    positions.push_back(Vec3(transform_ * Vec4(p, 1)));
    Vec3 tn = normalMatrix_ * n;
    float l = glm::length(tn);
    // A normal too short to normalise becomes straight up instead of dividing by nearly zero.
    normals.push_back(l > 1e-12f ? tn / l : Vec3(0, 1, 0));
    colors.push_back(c);
    return uint32_t(positions.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    auto& s = slots_[size_t(slot_)];
    if (flips_) std::swap(b, c);
    s.push_back(a);
    s.push_back(b);
    s.push_back(c);
}

void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Corners go round the outline; the cut runs from a to c.
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::face(std::span<const Vec3> p, Vec3 outward) {
    if (p.size() < 3) return;
    Vec3 n = newell(p);
    float l = glm::length(n);
    // Faces with hardly any area are dropped before any vertex is added.
    if (l < 1e-10f) return;
    n /= l;
    // Newell's normal points along (b - a) x (c - a) of the order given, which is Mesh's front.
    bool reverse = glm::dot(n, outward) < 0.f;
    if (reverse) n = -n;
    // Most faces have a few corners: their numbers stay on the stack.
    uint32_t few[16];
    std::vector<uint32_t> many;
    uint32_t* ids = few;
    if (p.size() > std::size(few)) {
        many.resize(p.size());
        ids = many.data();
    }
    // Each face gets vertices of its own, which keeps its edges hard.
    for (size_t i = 0; i < p.size(); ++i) ids[i] = vertex(p[i], n);
    // A fan from corner 0: five corners give 012, 023 and 034. It suits convex outlines; concave
    // ones need polygon.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        if (reverse)
            triangle(ids[0], ids[i + 1], ids[i]);
        else
            triangle(ids[0], ids[i], ids[i + 1]);
    }
}

void MeshBuilder::polygon(std::span<const Vec3> p, Vec3 outward) {
    if (p.size() < 3) return;
    // Used as the normal as it stands, so `outward` must be non-zero and square to the polygon's
    // plane.
    Vec3 n = glm::normalize(outward);
    // Project onto the plane; each triangle's winding is checked against the normal below.
    Vec3 ref = std::fabs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    // The reference axis switches to x when n is nearly vertical, because the cross product of
    // parallel vectors is zero.
    Vec3 u = glm::normalize(glm::cross(ref, n));
    Vec3 v = glm::cross(n, u);
    std::vector<Vec2> flat;
    flat.reserve(p.size());
    for (auto& q : p) flat.push_back({glm::dot(q, u), glm::dot(q, v)});
    auto tris = triangulate(flat);
    std::vector<uint32_t> ids;
    // Same order as `flat`, so the triangulation's indices serve for both.
    for (auto& q : p) ids.push_back(vertex(q, n));
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        uint32_t a = tris[t], b = tris[t + 1], c = tris[t + 2];
        Vec3 cr = glm::cross(p[b] - p[a], p[c] - p[a]);
        // Front faces: (b - a) x (c - a) along the normal.
        if (glm::dot(cr, n) < 0.f) std::swap(b, c);
        triangle(ids[a], ids[b], ids[c]);
    }
}

void MeshBuilder::smoothQuad(const Vec3 (&p)[4], const Vec3 (&n)[4], Vec3 outward) {
    uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = vertex(p[k], n[k]);
    // Both halves are summed, so a quad with two corners on one point still shows which way it
    // faces. The given normals are kept; only the winding may turn.
    Vec3 cr = glm::cross(p[1] - p[0], p[2] - p[0]) + glm::cross(p[2] - p[0], p[3] - p[0]);
    if (glm::dot(cr, outward) >= 0.f)
        quad(i[0], i[1], i[2], i[3]);
    else
        quad(i[0], i[3], i[2], i[1]);
}

namespace {
/// Room for `more` elements, growing by doubling as push_back would, so that appending piece by piece stays
/// linear.
template <class T>
void makeRoom(std::vector<T>& v, size_t more) {
    if (v.size() + more > v.capacity()) v.reserve(std::max(v.size() + more, v.capacity() * 2));
}
}  // namespace

void MeshBuilder::reserve(size_t vertices, std::span<const size_t> indices) {
    positions.reserve(vertices);
    normals.reserve(vertices);
    colors.reserve(vertices);
    if (indices.size() > slots_.size()) slots_.resize(indices.size());
    // Counts are indices, not triangles: 100 triangles in a slot need 300.
    for (size_t s = 0; s < indices.size(); ++s) slots_[s].reserve(indices[s]);
}

uint32_t MeshBuilder::appendVertices(const MeshBuilder& o) {
    // Taken before anything is added: with 40 vertices here, index 3 of `o` becomes 43. `o` must
    // be another builder, since the loop below runs up to its size.
    uint32_t base = uint32_t(positions.size());
    makeRoom(positions, o.positions.size());
    makeRoom(normals, o.positions.size());
    makeRoom(colors, o.positions.size());
    for (size_t i = 0; i < o.positions.size(); ++i) {
        positions.push_back(Vec3(transform_ * Vec4(o.positions[i], 1)));
        Vec3 tn = normalMatrix_ * o.normals[i];
        float l = glm::length(tn);
        normals.push_back(l > 1e-12f ? tn / l : Vec3(0, 1, 0));
        colors.push_back(o.colors[i]);
    }
    return base;
}

void MeshBuilder::appendTriangles(const std::vector<uint32_t>& src, uint32_t base) {
    // Going through triangle applies the mirror swap to appended geometry as well.
    for (size_t t = 0; t + 2 < src.size(); t += 3) triangle(base + src[t], base + src[t + 1], base + src[t + 2]);
}

void MeshBuilder::append(const MeshBuilder& o) {
    const uint32_t base = appendVertices(o);
    // setSlot moves the current slot while slots are matched number to number; the caller's choice
    // is put back at the end.
    int keep = slot_;
    for (int s = 0; s < o.slotCount(); ++s) {
        setSlot(s);
        auto& src = o.slots_[size_t(s)];
        makeRoom(slots_[size_t(slot_)], src.size());
        appendTriangles(src, base);
    }
    setSlot(keep);
}

void MeshBuilder::appendToSlot(const MeshBuilder& o, int slot) {
    const uint32_t base = appendVertices(o);
    int keep = slot_;
    setSlot(slot);
    makeRoom(slots_[size_t(slot_)], size_t(o.triangleCount()) * 3);
    // All slots of `o` fall into the one slot, so its own division into materials is lost.
    for (int s = 0; s < o.slotCount(); ++s) appendTriangles(o.slots_[size_t(s)], base);
    setSlot(keep);
}

void MeshBuilder::join(MeshBuilder&& o) {
    if (o.slots_.size() > slots_.size()) slots_.resize(o.slots_.size());
    if (positions.empty()) {
        // Nothing here yet: its arrays are taken whole.
        positions = std::move(o.positions);
        normals = std::move(o.normals);
        colors = std::move(o.colors);
        for (size_t s = 0; s < o.slots_.size(); ++s) {
            // With no vertices here the base is 0, so indices can be taken over unshifted.
            if (slots_[s].empty())
                slots_[s] = std::move(o.slots_[s]);
            else
                slots_[s].insert(slots_[s].end(), o.slots_[s].begin(), o.slots_[s].end());
        }
    } else {
        const auto base = uint32_t(positions.size());
        positions.insert(positions.end(), o.positions.begin(), o.positions.end());
        normals.insert(normals.end(), o.normals.begin(), o.normals.end());
        colors.insert(colors.end(), o.colors.begin(), o.colors.end());
        for (size_t s = 0; s < o.slots_.size(); ++s) {
            auto& to = slots_[s];
            makeRoom(to, o.slots_[s].size());
            for (uint32_t i : o.slots_[s]) to.push_back(base + i);
        }
    }
    // Leaves `o` a fresh builder, its transform and slot choice reset too, rather than a set of
    // moved-from arrays.
    o = MeshBuilder{};
}

void MeshBuilder::appendMirrored(const MeshBuilder& o, int ax) {
    pushTransform(mirrorMatrix(ax));
    append(o);
    popTransform();
}

int MeshBuilder::triangleCount() const {
    size_t n = 0;
    for (auto& s : slots_) n += s.size();
    return int(n / 3);
}

MeshPtr MeshBuilder::build(std::string name) const& {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    m->positions = positions;
    m->normals = normals;
    m->colors = colors;
    for (auto& s : slots_) {
        // Start and count within the shared index list: slots of 6 and 3 indices give {0, 6} and
        // {6, 3}. With a single slot the submesh list stays empty.
        SubMesh sm{uint32_t(m->indices.size()), uint32_t(s.size())};
        m->indices.insert(m->indices.end(), s.begin(), s.end());
        if (slots_.size() > 1) m->subMeshes.push_back(sm);
    }
    m->recalculateBounds();
    return m;
}

MeshPtr MeshBuilder::build(std::string name) && {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    m->positions = std::move(positions);
    m->normals = std::move(normals);
    m->colors = std::move(colors);
    if (slots_.size() == 1) {
        m->indices = std::move(slots_[0]);
    } else {
        size_t n = 0;
        for (auto& s : slots_) n += s.size();
        m->indices.reserve(n);
        for (auto& s : slots_) {
            m->subMeshes.push_back(SubMesh{uint32_t(m->indices.size()), uint32_t(s.size())});
            m->indices.insert(m->indices.end(), s.begin(), s.end());
            // The swap frees each slot's memory as soon as it is copied, so the indices are not
            // all held twice at the peak.
            std::vector<uint32_t>().swap(s);
        }
    }
    // Brings the moved-from arrays to a known empty state; the transform and the number of slots
    // remain.
    clear();
    m->recalculateBounds();
    return m;
}

MeshPtr MeshBuilder::buildScenery(std::string name) const {
    // In a const method this picks the copying build, so the builder keeps its geometry.
    MeshPtr m = build(std::move(name));
    m->drawOnly = true;
    graphics::upload(m);
    return m;
}

void MeshBuilder::clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    // The slots are emptied, not removed, so a refilled builder keeps its submesh numbering.
    for (auto& s : slots_) s.clear();
}

void MeshBuilder::shrinkToFit() {
    positions.shrink_to_fit();
    normals.shrink_to_fit();
    colors.shrink_to_fit();
    for (auto& s : slots_) s.shrink_to_fit();
}

Mat4 translation(Vec3 t) { return glm::translate(Mat4(1), t); }
Mat4 rotation(Vec3 e) { return glm::mat4_cast(euler(e)); }
Mat4 rotation(const Quat& q) { return glm::mat4_cast(q); }
Mat4 scaling(Vec3 s) { return glm::scale(Mat4(1), s); }
// Scale, then turn, then shift: (1, 0, 0) scaled by 2, turned 180 degrees about y and moved by (5,
// 0, 0) ends at (3, 0, 0).
Mat4 trs(Vec3 t, const Quat& r, Vec3 s) { return translation(t) * rotation(r) * scaling(s); }
Mat4 mirrorMatrix(int ax) {
    Vec3 s(1);
    // `ax` is 0, 1 or 2 for x, y or z.
    s[ax] = -1;
    return scaling(s);
}

}  // namespace hy::models
