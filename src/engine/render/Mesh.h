#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hy {

/// An axis-aligned box.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  ///< half the size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.f; }
    void encapsulate(Vec3 p);
    void encapsulate(const Bounds& b);
    bool contains(Vec3 p) const;
    bool intersects(const Bounds& b) const;
    /// The box around this one moved by `m`.
    Bounds transformed(const Mat4& m) const;
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

/// A named set of per-vertex offsets, weighted 0 to 100 on a skinned mesh. The offsets are those of a run of
/// vertices from `firstVertex` on (a face's shape moves only the head's); the others stay where they are.
struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaPositions;
    std::vector<Vec3> deltaNormals;  ///< may be empty
    uint32_t firstVertex = 0;
    /// Keeps only the run from the first vertex the shape moves or turns to the last.
    void trim();
};

/// The GPU's copy of a drawOnly mesh worked out ahead of its upload (see graphics::pack).
struct PackedMesh;

/// A range of indices drawn with one material.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

/// Triangle geometry shared by renderers and colliders. Arrays beside `positions` are either empty or the
/// same length. Meshes are made once and shared (std::shared_ptr); change one only through its owner, then
/// call markChanged() so that the GPU copy is refreshed.
class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<Vec2> uv;
    std::vector<Vec2> uv2;
    /// Vertex colours in linear 0..1; alpha is baked ambient occlusion or opacity, as the material says.
    std::vector<Color> colors;
    std::vector<uint32_t> indices;   ///< triangles, clockwise seen from the front (left-handed)
    std::vector<SubMesh> subMeshes;  ///< empty: one sub-mesh of all indices

    // Skinning: up to four bones a vertex, and the inverse bind pose of each bone.
    std::vector<glm::u16vec4> boneIndices;
    std::vector<Vec4> boneWeights;
    std::vector<Mat4> bindPoses;
    std::vector<BlendShape> blendShapes;

    Bounds bounds;

    /// For meshes that nothing reads once they are drawn (the world's scenery): drawing frees the arrays as
    /// soon as the GPU holds them, keeping the vertex count, the sub-meshes and the bounds. Filling the arrays
    /// again and calling markChanged() uploads the mesh anew.
    bool drawOnly = false;
    /// For meshes whose looks nothing reads once they are drawn, though colliders read their shape (a
    /// vehicle's parts): drawing frees every array but the positions and indices as soon as the GPU holds the
    /// mesh, and keeps the GPU copy while the mesh lives. Filling the arrays again and calling markChanged()
    /// uploads the mesh anew.
    bool drawOnlyLooks = false;

    /// A mesh level of detail: a plainer mesh drawn in this one's place wherever it looks less than
    /// `plainerBelow` of the screen's height tall (scaled by the level-of-detail bias, as LODGroup levels
    /// are). Every renderer of the mesh shares it, and shadows are still cast from this mesh. The plainer mesh may
    /// have a plainer one of its own, for where it looks smaller still.
    std::shared_ptr<Mesh> plainer;
    float plainerBelow = 0;
    /// Set by graphics::pack in place of the arrays, which it frees: what the upload hands to the GPU.
    std::shared_ptr<PackedMesh> packed;

    int vertexCount() const { return positions.empty() ? releasedVertices_ : int(positions.size()); }
    int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh subMesh(int i) const;
    int blendShapeIndex(const std::string& shapeName) const;

    void recalculateBounds();
    /// Smooth normals from the triangles (vertices that share a position but not an index stay hard).
    void recalculateNormals();
    /// Empties the vertex arrays (positions, normals, tangents, both uv sets and colours), the indices and the
    /// sub-meshes, keeping their memory, for geometry built again in place; skinning is left as it is.
    void clearGeometry();
    /// Marks the mesh as changed so that drawing uploads it again.
    void markChanged() { ++version_; }
    uint64_t version() const { return version_; }
    /// True once drawing has freed the arrays of a drawOnly mesh.
    bool released() const { return releasedVertices_ > 0 && positions.empty(); }
    /// Frees the vertex and index arrays and keeps their counts (drawing calls it after uploading).
    void releaseArrays();
    /// True once drawing has freed the looks of a drawOnlyLooks mesh (all but its positions and indices).
    bool looksReleased() const { return looksReleased_ && normals.empty() && colors.empty(); }
    /// Frees every array but the positions and indices (drawing calls it after uploading).
    void releaseLooks();

private:
    uint64_t version_ = 1;
    int releasedVertices_ = 0;
    bool looksReleased_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace hy
