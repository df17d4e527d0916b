#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace hy::models {

/// Collects triangles for one mesh: positions, normals and vertex colours, split into material slots
/// (sub-meshes). Everything added goes through the current transform; a mirroring transform turns the
/// windings round, so that front faces stay clockwise seen from outside (as Mesh wants) and normals
/// point out. Vertex colour alpha starts at 1 and carries baked occlusion once the mesh is baked.
class MeshBuilder {
public:
    /// Colour of the vertices added next.
    Color color{1, 1, 1, 1};

    MeshBuilder() : slots_(1) {}

    // ---- Transform ------------------------------------------------------------------------------
    const Mat4& transform() const { return transform_; }
    void setTransform(const Mat4& m);
    /// Multiplies `m` onto the current transform (m applies first); popTransform restores.
    void pushTransform(const Mat4& m);
    void popTransform();

    // ---- Material slots -------------------------------------------------------------------------
    /// The sub-mesh that new triangles go to; slots are created as needed.
    void setSlot(int slot);
    int slot() const { return slot_; }
    int slotCount() const { return int(slots_.size()); }

    // ---- Raw geometry ---------------------------------------------------------------------------
    /// A vertex at local `p` with local normal `n`, in the current colour (or `c`).
    uint32_t vertex(Vec3 p, Vec3 n) { return vertex(p, n, color); }
    uint32_t vertex(Vec3 p, Vec3 n, Color c);
    /// A triangle of vertex indices, clockwise seen from its front (before the transform).
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    /// Two triangles a-b-c and a-c-d.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    /// A flat convex face whose front looks along `outward` (the winding is chosen from it), with its own
    /// vertices and its true normal: the kit's hard-edged look.
    void face(std::span<const Vec3> points, Vec3 outward);
    void face(std::initializer_list<Vec3> points, Vec3 outward) {
        face(std::span<const Vec3>(points.begin(), points.size()), outward);
    }
    /// A flat face of any simple polygon (concave allowed) lying in a plane with normal `outward`.
    void polygon(std::span<const Vec3> points, Vec3 outward);
    /// A quad with a normal at each corner (smooth shading), front along `outward`.
    void smoothQuad(const Vec3 (&p)[4], const Vec3 (&n)[4], Vec3 outward);

    /// Makes room for `vertices` vertices in all and `indices[s]` indices in all in slot s (making the slots,
    /// as adding triangles to them would), so that adding builders of that much grows the arrays once rather
    /// than with each one.
    void reserve(size_t vertices, std::span<const size_t> indices);
    /// Adds another builder's geometry through the current transform, keeping its slots and colours.
    void append(const MeshBuilder& other);
    /// Adds another builder's geometry with all its triangles in one slot of this builder.
    void appendToSlot(const MeshBuilder& other, int slot);
    /// Adds another builder's geometry mirrored across the plane x = 0 (axis 0), y = 0 (1) or z = 0 (2).
    void appendMirrored(const MeshBuilder& other, int axis = 0);
    /// Adds the geometry of a builder that is done with as it stands, not through the transform, keeping its
    /// slots and colours, as if it had been added here; `other` is left empty.
    void join(MeshBuilder&& other);

    // ---- Results --------------------------------------------------------------------------------
    int vertexCount() const { return int(positions.size()); }
    int triangleCount() const;
    /// Triangles of one slot (indices into the arrays below).
    const std::vector<uint32_t>& slotIndices(int slot) const { return slots_.at(size_t(slot)); }
    std::vector<uint32_t>& slotIndices(int slot) { return slots_.at(size_t(slot)); }
    /// Builds a shared mesh: one sub-mesh a slot (empty slots kept, so slot n is sub-mesh n), bounds set.
    MeshPtr build(std::string name) const&;
    /// The same mesh from a builder that is done with, whose arrays it takes rather than copies; the builder
    /// is left empty.
    MeshPtr build(std::string name) &&;
    /// A mesh of scenery that nothing reads again: it goes to the GPU at once and keeps no arrays of its own
    /// (see Mesh::drawOnly). Read the builder, not the mesh, for colliders.
    MeshPtr buildScenery(std::string name) const;
    /// Removes everything (the transform, colour and slot stay).
    void clear();
    /// Gives back the room the arrays grew into beyond what they hold.
    void shrinkToFit();

    // Geometry after the transform.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;

private:
    Mat4 transform_{1};
    Mat3 normalMatrix_{1};
    bool flips_ = false;
    std::vector<Mat4> stack_;
    std::vector<std::vector<uint32_t>> slots_;
    int slot_ = 0;
    void updateDerived();
    /// Appends `other`'s corners under the current transform; returns the number of the first.
    uint32_t appendVertices(const MeshBuilder& other);
    /// Adds the triangles of a slot's list `src` to the current slot, their corners offset by `base`.
    void appendTriangles(const std::vector<uint32_t>& src, uint32_t base);
};

// ---- Transforms, for pushTransform -------------------------------------------------------------
Mat4 translation(Vec3 t);
/// Euler degrees, applied z, x, y.
Mat4 rotation(Vec3 eulerDegrees);
Mat4 rotation(const Quat& q);
Mat4 scaling(Vec3 s);
Mat4 trs(Vec3 t, const Quat& r, Vec3 s = Vec3(1));
/// A reflection across the plane through the origin normal to axis 0, 1 or 2.
Mat4 mirrorMatrix(int axis);

/// Scoped pushTransform.
class TransformScope {
public:
    TransformScope(MeshBuilder& b, const Mat4& m) : b_(b) { b_.pushTransform(m); }
    ~TransformScope() { b_.popTransform(); }
    TransformScope(const TransformScope&) = delete;
    TransformScope& operator=(const TransformScope&) = delete;

private:
    MeshBuilder& b_;
};

/// Scoped colour (and optionally slot) change.
class ColorScope {
public:
    ColorScope(MeshBuilder& b, Color c, int slot = -1) : b_(b), c_(b.color), s_(b.slot()) {
        b_.color = c;
        if (slot >= 0) b_.setSlot(slot);
    }
    ~ColorScope() {
        b_.color = c_;
        b_.setSlot(s_);
    }
    ColorScope(const ColorScope&) = delete;
    ColorScope& operator=(const ColorScope&) = delete;

private:
    MeshBuilder& b_;
    Color c_;
    int s_;
};

}  // namespace hy::models
