/*
 * Poses a mesh on the CPU: blend shape deltas are added first, then each vertex is moved by up to
 * four weighted bones, and the result goes into another Mesh in the renderer's object space. The
 * list of shape weights grows only when a weight is set, so it may be shorter than the mesh's list
 * of shapes, and the missing tail counts as zero. The bounds are not taken from posed vertices but
 * estimated from the mesh's own bounds, carried along by the root bone.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace hy {

int SkinnedMeshRenderer::blendShapeCount() const { return mesh ? int(mesh->blendShapes.size()) : 0; }

float SkinnedMeshRenderer::getBlendShapeWeight(int i) const {
    if (i < 0 || i >= int(weights_.size())) return 0;
    return weights_[size_t(i)];
}

void SkinnedMeshRenderer::setBlendShapeWeight(int i, float w) {
    if (i < 0 || i >= blendShapeCount()) return;
    // Setting shape 5 on an empty list makes six entries, the first five of them 0.
    if (int(weights_.size()) <= i) weights_.resize(size_t(i) + 1, 0.f);
    weights_[size_t(i)] = w;
}

float SkinnedMeshRenderer::getBlendShapeWeight(const std::string& n) const {
    return mesh ? getBlendShapeWeight(mesh->blendShapeIndex(n)) : 0.f;
}
void SkinnedMeshRenderer::setBlendShapeWeight(const std::string& n, float w) {
    if (mesh) setBlendShapeWeight(mesh->blendShapeIndex(n), w);
}

// `out` must not be the renderer's own mesh, as its positions are cleared before the source is
// read. Without a mesh, only its positions and normals are emptied.
void SkinnedMeshRenderer::bakeMesh(Mesh& out) const {
    out.positions.clear();
    out.normals.clear();
    if (!mesh) return;
    const Mesh& src = *mesh;
    size_t n = src.positions.size();
    std::vector<Vec3> pos = src.positions;
    std::vector<Vec3> nor = src.normals;
    // Vertices without a normal get one pointing up, so that `nor` can be indexed like `pos`.
    nor.resize(n, Vec3{0, 1, 0});
    for (size_t s = 0; s < src.blendShapes.size() && s < weights_.size(); ++s) {
        float w = weights_[s] / 100.f;
        if (w == 0) continue;
        const BlendShape& bs = src.blendShapes[s];
        // A shape moves a run of vertices from firstVertex on. The clamp keeps the subtraction
        // from wrapping: with n = 100 and firstVertex = 120, first is 100 and room is 0.
        const size_t first = std::min<size_t>(bs.firstVertex, n), room = n - first;
        for (size_t i = 0; i < room && i < bs.deltaPositions.size(); ++i) pos[first + i] += bs.deltaPositions[i] * w;
        for (size_t i = 0; i < room && i < bs.deltaNormals.size(); ++i) nor[first + i] += bs.deltaNormals[i] * w;
    }
    bool skinned = !src.boneWeights.empty() && src.boneIndices.size() == n && !bones.empty();
    if (skinned) {
        // Bone matrices into the renderer's object space.
        Mat4 toLocal = transform().worldToLocal();
        std::vector<Mat4> mats(bones.size(), Mat4(1));
        for (size_t b = 0; b < bones.size(); ++b) {
            Object* bo = bones[b].tryGet();
            Mat4 bind = b < src.bindPoses.size() ? src.bindPoses[b] : Mat4(1);
            // Read from the right: mesh space to bone space at rest, to the world, to this object.
            // A bone whose object is gone keeps the identity.
            if (bo) mats[b] = toLocal * bo->transform().localToWorld() * bind;
        }
        for (size_t i = 0; i < n; ++i) {
            Vec4 w = src.boneWeights[i];
            glm::u16vec4 bi = src.boneIndices[i];
            Mat4 m(0);
            float total = 0;
            for (int k = 0; k < 4; ++k) {
                if (w[k] <= 0 || bi[k] >= mats.size()) continue;
                m += mats[bi[k]] * w[k];
                total += w[k];
            }
            // With no usable bone the vertex keeps its blended position.
            if (total <= 0) continue;
            // Makes up for skipped bones: weights of 0.5 and 0.3 sum to 0.8 and so count as 0.625
            // and 0.375.
            m /= total;
            pos[i] = Vec3(m * Vec4(pos[i], 1));
            nor[i] = Vec3(m * Vec4(nor[i], 0));
        }
    }
    for (auto& v : nor) {
        float l = glm::length(v);
        v = l > 1e-8f ? v / l : Vec3{0, 1, 0};
    }
    out.name = src.name;
    out.positions = std::move(pos);
    out.normals = std::move(nor);
    out.colors = src.colors;
    out.uv = src.uv;
    out.indices = src.indices;
    out.subMeshes = src.subMeshes;
    out.recalculateBounds();
    out.markChanged();
}

Bounds SkinnedMeshRenderer::localBounds() const {
    if (!mesh) return {};
    Bounds b = mesh->bounds;
    // The bind bounds travel with the root bone (a seated person's hair sits where the head has gone), then
    // allow for a generous pose range around them.
    auto root = std::find(bones.begin(), bones.end(), rootBone);
    if (rootBone && root != bones.end() && size_t(root - bones.begin()) < mesh->bindPoses.size()) {
        Mat4 m = transform().worldToLocal() * rootBone->transform().localToWorld() *
                 mesh->bindPoses[size_t(root - bones.begin())];
        Vec3 c = Vec3(m * Vec4(b.center, 1));
        Vec3 e{0};
        // Absolute matrix entries give the box around the turned box: half sizes (1, 2, 0) turned
        // 90 degrees about z become (2, 1, 0).
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * b.extents[j];
        b = {c, e};
    }
    b.extents = b.extents * 1.5f + Vec3(0.1f);
    return b;
}

}  // namespace hy
