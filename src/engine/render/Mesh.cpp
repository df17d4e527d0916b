/*
 * Box arithmetic, blend shape trimming and the upkeep of mesh arrays. The release methods free
 * memory once the arrays are no longer needed, while clearGeometry() keeps the capacity for
 * refilling. Of the methods here only recalculateNormals() marks the mesh as changed; after other
 * edits the caller must do so.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace hy {

void Bounds::encapsulate(Vec3 p) {
    // The old box always stays inside the new one, so growing a default box also takes in the
    // origin; start from a first point instead.
    Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    *this = fromMinMax(lo, hi);
}
void Bounds::encapsulate(const Bounds& b) {
    encapsulate(b.min());
    encapsulate(b.max());
}
bool Bounds::contains(Vec3 p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}
bool Bounds::intersects(const Bounds& b) const {
    Vec3 d = glm::abs(b.center - center);
    Vec3 e = extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

// Each new extent sums the old ones weighted by the absolute matrix entries, since signed terms
// could cancel and shrink the box. A quarter turn about y takes extents (1, 2, 3) to (3, 2, 1).
Bounds Bounds::transformed(const Mat4& m) const {
    Bounds b{Vec3(m * Vec4(center, 1)), Vec3(0)};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) b.extents[i] += std::abs(m[j][i]) * extents[j];
    return b;
}

void BlendShape::trim() {
    const size_t n = std::max(deltaPositions.size(), deltaNormals.size());
    auto moves = [&](size_t i) {
        return (i < deltaPositions.size() && deltaPositions[i] != Vec3(0)) ||
               (i < deltaNormals.size() && deltaNormals[i] != Vec3(0));
    };
    // If only vertices 5 to 7 of 10 move, lo is 5 and hi is 8, so three offsets stay and
    // firstVertex grows by 5. When nothing moves, both end at n and the arrays become empty.
    size_t lo = 0, hi = n;
    while (lo < hi && !moves(lo)) ++lo;
    while (hi > lo && !moves(hi - 1)) --hi;
    auto cut = [&](std::vector<Vec3>& v) {
        if (v.empty()) return;
        // The two arrays may differ in length, so both ends are clamped to this one.
        std::vector<Vec3> run(v.begin() + long(std::min(lo, v.size())), v.begin() + long(std::min(hi, v.size())));
        v.swap(run);
    };
    cut(deltaPositions);
    cut(deltaNormals);
    firstVertex += uint32_t(lo);
}

SubMesh Mesh::subMesh(int i) const {
    // With no sub-meshes listed, any index gives the whole range; otherwise an index out of range
    // throws.
    if (subMeshes.empty()) return SubMesh{0, uint32_t(indices.size())};
    return subMeshes.at(size_t(i));
}

int Mesh::blendShapeIndex(const std::string& n) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == n) return int(i);
    return -1;
}

namespace {
/// Frees the arrays of a mesh's looks: its normals, tangents, both uv sets and colours. swap() rather than
/// clear() so that the memory goes too.
void freeLooks(Mesh& m) {
    std::vector<Vec3>().swap(m.normals);
    std::vector<Vec4>().swap(m.tangents);
    std::vector<Vec2>().swap(m.uv);
    std::vector<Vec2>().swap(m.uv2);
    std::vector<Color>().swap(m.colors);
}
}  // namespace

void Mesh::releaseArrays() {
    // A second call would otherwise overwrite the kept vertex count with 0.
    if (positions.empty()) return;
    // The implicit single range is written down while the index count is still known.
    if (subMeshes.empty()) subMeshes.push_back(SubMesh{0, uint32_t(indices.size())});
    releasedVertices_ = int(positions.size());
    std::vector<Vec3>().swap(positions);
    freeLooks(*this);
    std::vector<uint32_t>().swap(indices);
}

void Mesh::clearGeometry() {
    positions.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    uv2.clear();
    colors.clear();
    indices.clear();
    subMeshes.clear();
}

void Mesh::releaseLooks() {
    looksReleased_ = true;
    freeLooks(*this);
}

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Left-handed, clockwise front faces: the normal is (b - a) x (c - a).
        Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        float l = glm::length(n);
        // Vertices that no triangle uses, or only degenerate ones, get an upward normal instead of
        // a division by zero.
        n = l > 1e-12f ? n / l : Vec3(0, 1, 0);
    }
    markChanged();
}

}  // namespace hy
