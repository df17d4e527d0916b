#include "engine/render/Graphics.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Occluder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Shaders.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace hy::graphics {

namespace {

using Clock = std::chrono::steady_clock;

struct Vertex {
    float p[3];
    float n[3];
    uint8_t c[4];
    float uv[2];
};
static_assert(sizeof(Vertex) == 36);

/// A mesh's vertex as the GPU keeps it: the position as three floats, or as three 16-bit whole steps of a
/// grid (see gridOf) with no padding after them (14 bytes a vertex); the normal packed into 10 bits an axis;
/// the colour in bytes; and texture coordinates only for meshes that have any.
struct VertexFormat {
    bool grid = false;  ///< positions in grid steps
    bool uv = false;
    size_t positionBytes() const { return grid ? 6 : 12; }
    size_t stride() const { return positionBytes() + 8 + (uv ? 8 : 0); }
};

/// A piece of a large mesh: one sub-mesh's triangles whose middles fall in one square of the ground, so
/// that the parts of a mesh out of view or beyond the draw distance are not drawn.
struct Chunk {
    uint32_t first = 0, count = 0;  ///< index range
    Bounds local;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    /// Per sub-mesh, in index order; empty when the mesh is drawn whole.
    std::vector<std::vector<Chunk>> chunks;
    /// A plainer copy of a detailed mesh's triangles for its shadow (first index and count a sub-mesh, in
    /// `plainIbo`, drawn with `plainVao`); empty when the shadow is cast from the mesh itself.
    std::vector<std::pair<uint32_t, uint32_t>> plain;
    GLuint plainVao = 0, plainIbo = 0;
    /// For a mesh that changes shape every frame (a skinned one): plainer copies of its triangles over the
    /// same corners, merged within cells `cell` metres across, each drawn where its cell looks under
    /// kFarCellPixels of a pixel; plainest last.
    struct Far {
        float cell = 0;
        std::vector<std::pair<uint32_t, uint32_t>> ranges;  ///< first index and count a sub-mesh, in `ibo`
        GLuint vao = 0, ibo = 0;
    };
    std::vector<Far> far;
    /// The triangles the plainer copies were made from, so that a mesh whose corners move but whose
    /// triangles stay keeps them.
    uint64_t trianglesKey = 0;
    GLenum indexType = GL_UNSIGNED_INT;  ///< 16-bit indices where the vertices allow
    /// From the buffer's positions to the mesh's: identity for float positions, a scale and offset for
    /// positions kept as whole steps of a grid (see gridOf).
    Mat4 unpack{1};
    float longestEdge = 0;  ///< of any triangle, in the mesh's own space
    uint64_t version = 0;
    std::weak_ptr<Mesh> owner;
    uint64_t lastUsed = 0;
    bool broken = false;
};

struct GpuTexture {
    GLuint tex = 0, fbo = 0, depth = 0;
    uint64_t version = 0;
    int w = 0, h = 0;
    std::weak_ptr<Texture> owner;
    uint64_t lastUsed = 0;
    bool mipmapped = false;
};

/// A frame buffer with a colour texture and a depth buffer.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
    GLenum filter = GL_LINEAR;  ///< how its picture is sampled when it is stretched
};

/// One thing to draw: a range of a buffer with a material and a pose.
struct Item {
    GLuint vao = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    uint32_t first = 0, count = 0;
    const Material* mat = nullptr;
    Mat4 model{1};
    Mat4 unpack{1};  ///< the mesh's GpuMesh::unpack, applied before `model`
    Renderer* renderer = nullptr;
    float dist = 0;  ///< for the drawing order (orderDistance)
    uint32_t variant = 0;
    int queue = 0;
    bool receive = true;
    bool dynamic = false;  ///< drawn from the stream buffer at `first` vertices
    int copyGroup = -1;    ///< drawn once for each copy of State::copyGroups[copyGroup] (MeshRenderer::copies)
    bool lowFlat = false;  ///< flat and wholly below the camera, as the ground is (drawn after what stands on it)
    Bounds bounds;
};

/// A copy in an instanced draw: the first three rows of its pose, the mesh's unpacking included, and its tint.
struct CopyData {
    float rows[12];
    uint8_t tint[4];
};
static_assert(sizeof(CopyData) == 52);

/// The copies of one sub-mesh in a camera's view that share a material, the haze's way and the shadow's
/// receiving: one instanced draw.
struct CopyGroup {
    GpuMesh* gm = nullptr;
    int subMesh = 0;
    SubMesh range;
    const Material* mat = nullptr;
    bool cornerHaze = false, receive = true;
    Renderer* renderer = nullptr;  ///< the first renderer with a copy in it
    Bounds bounds;
    std::vector<CopyData> data;
};

struct State {
    bool ready = false;
    int windowW = 1280, windowH = 720;
    FrameStats stats;
    uint64_t frame = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const Renderer*, std::shared_ptr<Mesh>> skinned;
    std::unordered_map<const Renderer*, MaterialPtr> quadMaterials;  ///< sprites and texts without one
    GLuint white = 0, clouds = 0, dot = 0;
    GLuint streamVao = 0, streamVbo = 0;
    std::vector<Vertex> stream;
    /// The copies drawn by the camera being drawn, and the buffer their instanced draws read them from.
    std::vector<CopyGroup> copyGroups;
    GLuint copyVbo = 0;
    Target scene, screen;
    /// The last frames that drew the 3D view smaller than the screen, and that drew the screen into `flipped`:
    /// a target left idle for kIdleTargetFrames goes, as a view at full size needs neither.
    uint64_t sceneUsed = 0, flippedUsed = 0;
    GLuint shadowTex = 0, shadowFbo = 0;
    int shadowSize = 0;
    /// The shadows of still things, kept over frames; each frame's map starts as a copy of it.
    struct StaticShadows {
        GLuint tex = 0, fbo = 0;
        int size = 0;
        bool valid = false;
        Vec3 center{0};  ///< the camera's place when it was drawn
        Vec3 sunDir{0};
        float range = 0;
        uint64_t key = 0;  ///< which still casters there were
        Mat4 lightVP{1};
        float texel = 0.1f, depthBias = 0.001f;
    } still, next;
    /// The next map of still shadows, drawn a share a frame ahead of the camera before the kept one runs out:
    /// the casters it takes (indices into the frame's still casters) and how many are drawn.
    bool nextStarted = false;
    std::vector<uint32_t> nextCasters;
    std::vector<uint64_t> nextUpTo;  ///< triangles of the casters before each one, and all of them at the end
    size_t nextDone = 0;
    Vec3 shadowCamera{0};  ///< where the camera was at the last shadow pass
    /// Grows whenever the kept map of still shadows changes (drawn anew, or the next one takes over).
    uint64_t stillVersion = 0;
    /// Which kept map this frame's map was last copied from, and the texel rectangles (x0, y0, x1, y1) the
    /// moving casters drawn over the copy covered: only those differ from the kept map.
    uint64_t copiedVersion = ~0ull;
    int copiedSize = 0;
    std::vector<glm::ivec4> moverRects;
    Mat4 shadowMat{1};
    bool shadowOn = false;
    /// Whether shadow maps or the programs that draw or receive shadows may be held (see releaseShadows).
    bool shadowsHeld = false;
    float shadowTexel = 0.1f;
    float shadowDepthBias = 0.001f;
    GLuint emptyVao = 0;
    bool drawing = true;
    /// A picture drawn at a lower render scale waits in `scene` to be stretched over this framebuffer until
    /// the first thing is drawn over it, so that the UI is laid out while the 3D view is still being shaded.
    bool stretchPending = false;
    GLuint stretchTo = 0;
    int stretchW = 0, stretchH = 0;
    /// On a software renderer, a screen the window's size over a smaller 3D view is drawn into `flipped`,
    /// whose rows run top first, and copied to the window as the frame is shown: the software renderer copies
    /// a picture held so as it is, where the window's own frame buffer is one it shades pixel by pixel. `flip`
    /// says this frame's screen is there.
    bool software = false, bgra = false, flip = false;
    Target flipped;
    std::vector<uint32_t> small, big;  ///< the stretch's pictures, read back and made whole
    /// For each of the screen's columns, the view's column it shows; for each of the view's rows (bottom
    /// first), the first of the screen's rows (bottom first) that shows it, and the screen's height last.
    std::vector<uint32_t> fromColumn;
    std::vector<int> firstRow;
    glm::ivec4 mapped{0};  ///< the view's and the screen's sizes they were worked out for
    /// On a software renderer, a fence after each batch of the opaque pass handed over, oldest first, for as
    /// long as it may still be drawing (see handOver).
    std::vector<GLsync> handed;
} g;

/// Frames a render target may stay unused before it is freed: about a second, so that the dynamic resolution
/// going to full size and back now and then does not make it again each time.
constexpr uint64_t kIdleTargetFrames = 30;

uint8_t byte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

/// Hands `rgba` to the bound texture as its first level (replacing that of a texture of the same size when
/// `replace`) and, with `mip`, each smaller level down to one texel as the average of the 2 × 2 texels above
/// it (the last row or column again where a side is odd). They are worked out here rather than by
/// glGenerateMipmap: the software renderer makes levels by drawing them, and builds that drawing's code
/// afresh for each new kind and size of texture, about 110 ms the first time and 15-25 ms for each new size
/// after, in the middle of the frame where a sign's text first shows.
void uploadLevels(int w, int h, const uint8_t* rgba, bool mip, bool replace) {
    auto put = [replace](int level, int lw, int lh, const uint8_t* px) {
        if (replace)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, lw, lh, GL_RGBA, GL_UNSIGNED_BYTE, px);
        else
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    };
    put(0, w, h, rgba);
    if (!mip || !rgba) return;
    std::vector<uint8_t> above, below;
    const uint8_t* from = rgba;
    for (int level = 1; w > 1 || h > 1; ++level) {
        const int lw = std::max(1, w / 2), lh = std::max(1, h / 2);
        below.resize(size_t(lw) * size_t(lh) * 4);
        for (int y = 0; y < lh; ++y) {
            const uint8_t* r0 = from + size_t(std::min(2 * y, h - 1)) * size_t(w) * 4;
            const uint8_t* r1 = from + size_t(std::min(2 * y + 1, h - 1)) * size_t(w) * 4;
            for (int x = 0; x < lw; ++x) {
                const size_t x0 = size_t(std::min(2 * x, w - 1)) * 4, x1 = size_t(std::min(2 * x + 1, w - 1)) * 4;
                uint8_t* o = &below[(size_t(y) * size_t(lw) + size_t(x)) * 4];
                for (size_t c = 0; c < 4; ++c)
                    o[c] = uint8_t((unsigned(r0[x0 + c]) + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
            }
        }
        put(level, lw, lh, below.data());
        above.swap(below);
        from = above.data();
        w = lw;
        h = lh;
    }
}

GLuint makeTexture(int w, int h, const uint8_t* rgba, bool repeat, bool mip) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The filter is set before the pixels (here and for every texture below): a driver that sees a mip-mapping
    // filter when the first level arrives makes room for all the levels.
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mip ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    uploadLevels(w, h, rgba, mip, false);
    return t;
}

// Tileable value noise for the clouds, made without the game's randomness so that drawing never
// changes a run.
float hashNoise(int x, int y, int period) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(period) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h ^ (h >> 16)) / 4294967295.f;
}
float valueNoise(float x, float y, int period) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float tx = x - float(xi), ty = y - float(yi);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = hashNoise(xi, yi, period), b = hashNoise(xi + 1, yi, period);
    float c = hashNoise(xi, yi + 1, period), d = hashNoise(xi + 1, yi + 1, period);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

GLuint makeClouds() {
    const int n = 256;
    std::vector<float> v(size_t(n) * n);
    float lo = 1e9f, hi = -1e9f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float sum = 0, amp = 0.5f, total = 0;
            int period = 4;
            for (int o = 0; o < 5; ++o) {
                float sc = float(period) / float(n);
                sum += valueNoise(float(x) * sc, float(y) * sc, period) * amp;
                total += amp;
                amp *= 0.5f;
                period *= 2;
            }
            float f = sum / total;
            v[size_t(y) * n + size_t(x)] = f;
            lo = std::min(lo, f);
            hi = std::max(hi, f);
        }
    // Stretched to the full range, so that the cover setting means what it says.
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (size_t i = 0; i < v.size(); ++i) {
        uint8_t b = byte((v[i] - lo) / std::max(hi - lo, 1e-6f));
        px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = b;
        px[i * 4 + 3] = 255;
    }
    return makeTexture(n, n, px.data(), true, true);
}

GLuint makeDot() {
    const int n = 32;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            uint8_t* p = &px[(size_t(y) * n + size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = byte(a * a * (3 - 2 * a));
        }
    return makeTexture(n, n, px.data(), false, true);
}

void setupVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, p));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, n));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, c));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
}

/// `v` to the nearest whole number, halves away from zero, as std::lround does, for |v| under 2^31 and
/// without a call: the fraction left once it is cut off is exact (floats from 2^23 up are whole).
inline int32_t roundHalfAway(float v) {
    auto i = int32_t(v);
    const float rest = v - float(i);
    return i + (rest >= 0.5f) - (rest <= -0.5f);
}

/// A unit vector as a signed, normalised 2-10-10-10 integer (w 0).
uint32_t packNormal(Vec3 n) {
    auto axis = [](float v) { return uint32_t(roundHalfAway(std::clamp(v, -1.f, 1.f) * 511.f) & 0x3ff); };
    return axis(n.x) | (axis(n.y) << 10) | (axis(n.z) << 20);
}

/// Positions are kept as whole steps of a grid whose spacing is a power of two no coarser than this (4 mm),
/// the finest that spans the mesh in 16 bits; the grid is the world's own, not the mesh's, so that a corner
/// shared by two meshes of about one size (the land's squares) lands on the same point in both and they meet
/// without a gap.
constexpr float kCoarsestGridStep = 1.f / 256;

/// Chooses the grid for `m`'s positions: true with the step and the first step of each axis, false when the
/// mesh is too large for 16-bit steps of kCoarsestGridStep (its positions stay floats).
bool gridOf(const Mesh& m, float& step, Vec3& first) {
    if (m.positions.empty()) return false;
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec3& p : m.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) return false;
    for (step = 1.f / 65536; step <= kCoarsestGridStep; step *= 2) {
        first = glm::floor(lo / step);
        Vec3 last = glm::ceil(hi / step);
        if (last.x - first.x <= 65535 && last.y - first.y <= 65535 && last.z - first.z <= 65535) return true;
    }
    return false;
}

/// Fills the GPU's vertices (see VertexFormat) and returns their format; `unpack` takes the buffer's positions
/// back to the mesh's.
VertexFormat fillVertices(const Mesh& m, std::vector<uint8_t>& out, Mat4& unpack) {
    size_t n = m.positions.size();
    VertexFormat f;
    f.uv = std::any_of(m.uv.begin(), m.uv.end(), [](Vec2 t) { return t.x != 0 || t.y != 0; });
    float step = 1;
    Vec3 first{0};
    f.grid = gridOf(m, step, first);
    unpack = f.grid ? glm::scale(glm::translate(Mat4(1), first * step), Vec3(step)) : Mat4(1);
    const size_t stride = f.stride(), at = f.positionBytes();
    // The step is a power of two, so multiplying by its inverse is exact, as dividing by it is; the whole
    // steps from nought are rounded without a call while they stay under 2^31.
    const float perStep = 1 / step;
    const bool near = f.grid && std::max({std::fabs(first.x), std::fabs(first.y), std::fabs(first.z)}) < 2e9f;
    const glm::ivec3 from = near ? glm::ivec3(first) : glm::ivec3(0);
    out.assign(n * stride, 0);
    for (size_t i = 0; i < n; ++i) {
        uint8_t* v = &out[i * stride];
        if (near) {
            const Vec3 q = m.positions[i] * perStep;
            uint16_t s[3] = {uint16_t(roundHalfAway(q.x) - from.x), uint16_t(roundHalfAway(q.y) - from.y),
                             uint16_t(roundHalfAway(q.z) - from.z)};
            std::memcpy(v, s, 6);
        } else if (f.grid) {
            Vec3 q = glm::round(m.positions[i] / step) - first;
            uint16_t s[3] = {uint16_t(q.x), uint16_t(q.y), uint16_t(q.z)};
            std::memcpy(v, s, 6);
        } else {
            std::memcpy(v, &m.positions[i], 12);
        }
        uint32_t nr = packNormal(i < m.normals.size() ? m.normals[i] : Vec3{0, 1, 0});
        std::memcpy(v + at, &nr, 4);
        Color c = i < m.colors.size() ? m.colors[i] : Color{1, 1, 1, 1};
        v[at + 4] = byte(c.r), v[at + 5] = byte(c.g), v[at + 6] = byte(c.b), v[at + 7] = byte(c.a);
        if (f.uv) std::memcpy(v + at + 8, &m.uv[i], 8);
    }
    return f;
}

/// Points attribute 0 at the positions of the bound buffer.
void positionLayout(VertexFormat f) {
    auto s = GLsizei(f.stride());
    glEnableVertexAttribArray(0);
    if (f.grid)
        glVertexAttribPointer(0, 3, GL_UNSIGNED_SHORT, GL_FALSE, s, (void*)0);
    else
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, (void*)0);
}

void setupPackedLayout(VertexFormat f) {
    auto s = GLsizei(f.stride());
    const size_t at = f.positionBytes();
    positionLayout(f);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, s, (void*)at);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, (void*)(at + 4));
    if (f.uv) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, s, (void*)(at + 8));
    } else {
        // Read as the constant (0, 0): the attribute's current value, which nothing changes.
        glDisableVertexAttribArray(3);
    }
}

/// Meshes this many metres across, with at least kChunkTriangles triangles, are cut into squares this size.
constexpr float kChunkSize = 25;
constexpr size_t kChunkTriangles = 1024;

/// Orders each sub-mesh's triangles by the ground square their middle falls in (so that the GPU copy's
/// sub-mesh ranges still hold the same triangles) and lists the squares; a small mesh is left whole.
void chunkIndices(const Mesh& mesh, std::vector<uint32_t>& indices, GpuMesh& gm) {
    gm.chunks.clear();
    if (indices.size() / 3 < kChunkTriangles) return;
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec3& p : mesh.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Vec3 size = hi - lo;
    if (std::max(size.x, size.z) < 2 * kChunkSize) return;
    const int nx = std::max(1, int(std::ceil(size.x / kChunkSize))),
              nz = std::max(1, int(std::ceil(size.z / kChunkSize)));
    int subs = mesh.subMeshCount();
    gm.chunks.resize(size_t(subs));
    std::vector<uint32_t> keys, order, sorted;
    for (int s = 0; s < subs; ++s) {
        SubMesh sm = mesh.subMesh(s);
        uint32_t tris = sm.indexCount / 3;
        if (!tris || sm.indexStart + tris * 3 > indices.size()) continue;
        const uint32_t* tri = &indices[sm.indexStart];
        keys.resize(tris);
        for (uint32_t t = 0; t < tris; ++t) {
            Vec3 mid =
                (mesh.positions[tri[t * 3]] + mesh.positions[tri[t * 3 + 1]] + mesh.positions[tri[t * 3 + 2]]) / 3.f;
            int ix = std::clamp(int((mid.x - lo.x) / kChunkSize), 0, nx - 1);
            int iz = std::clamp(int((mid.z - lo.z) / kChunkSize), 0, nz - 1);
            keys[t] = uint32_t(iz * nx + ix);
        }
        order.resize(tris);
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
        sorted.resize(size_t(tris) * 3);
        for (uint32_t t = 0; t < tris; ++t) std::memcpy(&sorted[t * 3], &tri[order[t] * 3], 12);
        std::memcpy(&indices[sm.indexStart], sorted.data(), sorted.size() * 4);
        auto& list = gm.chunks[size_t(s)];
        for (uint32_t t = 0; t < tris;) {
            uint32_t key = keys[order[t]], end = t;
            Vec3 clo(1e30f), chi(-1e30f);
            for (; end < tris && keys[order[end]] == key; ++end)
                for (int k = 0; k < 3; ++k) {
                    const Vec3& p = mesh.positions[sorted[end * 3 + uint32_t(k)]];
                    clo = glm::min(clo, p), chi = glm::max(chi, p);
                }
            list.push_back({sm.indexStart + t * 3, (end - t) * 3, Bounds::fromMinMax(clo, chi)});
            t = end;
        }
    }
}

/// Meshes of at least this many triangles, drawn whole, cast their shadow from a plainer copy whose corners
/// are the mesh's own, one a cell this many metres across: finer than a texel of the sun's map, so that the
/// shadow looks the same for a fraction of the triangles.
constexpr size_t kPlainShadowFrom = 600;
constexpr float kPlainShadowCell = 0.12f;

/// A skinned mesh of at least kPlainShadowFrom triangles is also drawn from plainer copies whose corners are
/// its own, one a cell of the same facing and sub-mesh, wherever such a cell looks under kFarCellPixels of a
/// pixel: cells from kFarCell across, each level's thrice the last's, up to kFarLevels of them.
constexpr float kFarCell = 0.02f;
constexpr float kFarCellPixels = 0.5f;
constexpr int kFarLevels = 3;

/// Fills `out` with the indices of a plainer copy of the mesh's triangles, whose corners are the mesh's own,
/// one for each cell `cell` metres across (and, when `looks` is set, for each sub-mesh and facing within it),
/// and `ranges` with its first index and count a sub-mesh; leaves `ranges` empty when that keeps more than
/// `most` of the triangles.
void plainer(const Mesh& mesh, const std::vector<uint32_t>& indices, float cell, bool looks, float most,
             std::vector<std::pair<uint32_t, uint32_t>>& ranges, std::vector<uint32_t>& out) {
    ranges.clear();
    out.clear();
    const size_t n = mesh.positions.size();
    std::vector<uint32_t> stand(n);
    auto cellKey = [cell](Vec3 p) {
        Vec3 c = glm::floor(p * (1 / cell));
        auto axis = [](float v) { return uint64_t(int64_t(v) + (1 << 20)) & 0x1fffff; };
        return axis(c.x) | (axis(c.y) << 21) | (axis(c.z) << 42);
    };
    if (!looks) {
        // The first corner in each cell stands for the rest: the cells' first corners, found through a table
        // open-addressed by linear probing (a key has 63 bits, so no key is kFree).
        constexpr uint64_t kFree = ~uint64_t(0);
        size_t size = 16;
        while (size < n * 2) size *= 2;
        std::vector<uint64_t> keys(size, kFree);
        std::vector<uint32_t> firsts(size);
        for (size_t i = 0; i < n; ++i) {
            const uint64_t k = cellKey(mesh.positions[i]);
            for (size_t slot = size_t((k * 0x9e3779b97f4a7c15ull) >> 20) & (size - 1);;
                 slot = (slot + 1) & (size - 1)) {
                if (keys[slot] == kFree) {
                    keys[slot] = k;
                    firsts[slot] = uint32_t(i);
                    stand[i] = uint32_t(i);
                    break;
                }
                if (keys[slot] == k) {
                    stand[i] = firsts[slot];
                    break;
                }
            }
        }
    } else {
        // Per cell, the corners that stand for others, one for each sub-mesh and facing.
        std::unordered_map<uint64_t, std::vector<uint32_t>> cells;
        cells.reserve(n);
        // The sub-mesh that last uses each corner.
        std::vector<uint32_t> part(n, 0);
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            SubMesh sm = mesh.subMesh(s);
            for (uint32_t t = sm.indexStart; t < sm.indexStart + sm.indexCount && t < indices.size(); ++t)
                part[indices[t]] = uint32_t(s);
        }
        auto normal = [&](size_t i) { return i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0}; };
        for (size_t i = 0; i < n; ++i) {
            auto& reps = cells[cellKey(mesh.positions[i])];
            uint32_t by = uint32_t(i);
            for (uint32_t r : reps)
                // Facing within 45 degrees.
                if (part[r] == part[i] && glm::dot(normal(r), normal(i)) >= 0.7f) {
                    by = r;
                    break;
                }
            if (by == i) reps.push_back(by);
            stand[i] = by;
        }
    }
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        SubMesh sm = mesh.subMesh(s);
        const auto first = uint32_t(out.size());
        for (uint32_t t = sm.indexStart; t + 2 < sm.indexStart + sm.indexCount && t + 2 < indices.size(); t += 3) {
            uint32_t a = stand[indices[t]], b = stand[indices[t + 1]], c = stand[indices[t + 2]];
            if (a == b || b == c || a == c) continue;
            out.insert(out.end(), {a, b, c});
        }
        ranges.push_back({first, uint32_t(out.size()) - first});
    }
    if (float(out.size()) > float(indices.size()) * most) ranges.clear();
}

/// Fills `out` with the shadow's plainer copy's indices and `gm.plain` with its sub-mesh ranges, or leaves
/// `gm.plain` empty when the mesh is small, cut into squares or not made much plainer.
void plainShadow(const Mesh& mesh, const std::vector<uint32_t>& indices, GpuMesh& gm, std::vector<uint32_t>& out) {
    gm.plain.clear();
    out.clear();
    if (!gm.chunks.empty() || indices.size() / 3 < kPlainShadowFrom) return;
    plainer(mesh, indices, kPlainShadowCell, false, 0.75f, gm.plain, out);
}

/// A key of a mesh's triangles: its indices and sub-mesh ranges.
uint64_t trianglesKey(const Mesh& mesh) {
    uint64_t k = 1469598103934665603ull ^ mesh.indices.size();
    for (uint32_t i : mesh.indices) k = (k ^ i) * 1099511628211ull;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        SubMesh sm = mesh.subMesh(s);
        k = ((k ^ sm.indexStart) * 1099511628211ull ^ sm.indexCount) * 1099511628211ull;
    }
    return k;
}

/// The longest edge of any of the mesh's triangles.
float longestEdge(const Mesh& mesh) {
    float longest = 0;
    const auto& p = mesh.positions;
    const auto& ix = mesh.indices;
    for (size_t t = 0; t + 2 < ix.size(); t += 3) {
        const Vec3 &a = p[ix[t]], &b = p[ix[t + 1]], &c = p[ix[t + 2]];
        longest = std::max({longest, glm::dot(b - a, b - a), glm::dot(c - b, c - b), glm::dot(a - c, a - c)});
    }
    return std::sqrt(longest);
}

/// An index past the vertices would make the GL read outside the buffer.
bool indicesInRange(const Mesh& mesh) {
    auto limit = uint32_t(mesh.positions.size());
    return std::all_of(mesh.indices.begin(), mesh.indices.end(), [limit](uint32_t i) { return i < limit; });
}

/// Indices as the GPU's buffer holds them: 16 bits each where the vertices allow, else 32.
void indexBytes(const std::vector<uint32_t>& src, bool shorts, std::vector<uint8_t>& out) {
    out.resize(src.size() * (shorts ? 2 : 4));
    if (!shorts) {
        std::memcpy(out.data(), src.data(), out.size());
        return;
    }
    for (size_t i = 0; i < src.size(); ++i) {
        auto v = uint16_t(src[i]);
        std::memcpy(&out[i * 2], &v, 2);
    }
}

/// weldVertices for vertices of `Stride` bytes (0: of `stride` bytes, known only as it runs), so that hashing
/// and comparing them are a few fixed loads.
template <size_t Stride>
size_t weldVerticesOf(std::vector<uint8_t>& vertices, size_t stride, std::vector<uint32_t>& indices,
                      std::vector<uint32_t>& plain) {
    if constexpr (Stride != 0) stride = Stride;
    const size_t n = vertices.size() / stride;
    size_t size = 16;
    while (size < n * 2) size *= 2;
    constexpr uint32_t kFree = ~uint32_t(0);
    std::vector<uint32_t> table(size, kFree), renumbered(n);
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* v = &vertices[i * stride];
        uint64_t h = 0;
        for (size_t b = 0; b < stride; b += 8) {
            uint64_t word = 0;
            std::memcpy(&word, v + b, std::min<size_t>(8, stride - b));
            h = (h ^ word) * 0x9e3779b97f4a7c15ull;
        }
        for (size_t slot = (h ^ h >> 29) & (size - 1);; slot = (slot + 1) & (size - 1)) {
            const uint32_t t = table[slot];
            if (t == kFree) {
                if (kept != i) std::memcpy(&vertices[kept * stride], v, stride);
                table[slot] = uint32_t(kept);
                renumbered[i] = uint32_t(kept++);
                break;
            }
            if (std::memcmp(&vertices[size_t(t) * stride], v, stride) == 0) {
                renumbered[i] = t;
                break;
            }
        }
    }
    vertices.resize(kept * stride);
    vertices.shrink_to_fit();
    for (uint32_t& x : indices) x = renumbered[x];
    for (uint32_t& x : plain) x = renumbered[x];
    return kept;
}

/// Keeps one of each run of the packed vertices whose bytes are the same (neighbouring faces of a smooth surface
/// share their corners), in the order they first come, and renumbers `indices` and `plain` to match; returns
/// how many are kept. Each triangle reads the same bytes as before, in the same order, so it draws the same.
size_t weldVertices(std::vector<uint8_t>& vertices, size_t stride, std::vector<uint32_t>& indices,
                    std::vector<uint32_t>& plain) {
    switch (stride) {
        case 14:
            return weldVerticesOf<14>(vertices, stride, indices, plain);
        case 22:
            return weldVerticesOf<22>(vertices, stride, indices, plain);
        case 20:
            return weldVerticesOf<20>(vertices, stride, indices, plain);
        case 28:
            return weldVerticesOf<28>(vertices, stride, indices, plain);
        default:
            return weldVerticesOf<0>(vertices, stride, indices, plain);
    }
}

void makeBuffers(GpuMesh& gm) {
    if (gm.vao) return;
    glGenVertexArrays(1, &gm.vao);
    glGenBuffers(1, &gm.vbo);
    glGenBuffers(1, &gm.ibo);
}

/// Points `vao` at the positions of the mesh's buffer and at the indices of `ibo`, for the shadow pass.
void depthLayout(const GpuMesh& gm, GLuint vao, GLuint ibo, VertexFormat format) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
    positionLayout(format);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

}  // namespace
}  // namespace hy::graphics

namespace hy {

/// A drawOnly mesh's GPU copy, worked out ahead of its upload: the bytes of its buffers and what drawing needs to
/// know of them, as a first upload of the mesh would make them.
struct PackedMesh {
    graphics::VertexFormat format;
    Mat4 unpack{1};
    std::vector<uint8_t> vertices;
    bool shortIndices = false;
    std::vector<uint8_t> indices;
    std::vector<std::vector<graphics::Chunk>> chunks;
    std::vector<std::pair<uint32_t, uint32_t>> plain;
    std::vector<uint8_t> plainIndices;
    float longestEdge = 0;
};

}  // namespace hy

namespace hy::graphics {
namespace {

/// Hands a packed copy to the GPU as the mesh's first upload.
GpuMesh* uploadPacked(GpuMesh& gm, const Mesh& mesh, PackedMesh& p) {
    gm.broken = false;
    makeBuffers(gm);
    gm.unpack = p.unpack;
    gm.chunks = std::move(p.chunks);
    gm.plain = std::move(p.plain);
    gm.longestEdge = p.longestEdge;
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(p.vertices.size()), p.vertices.data(), GL_STATIC_DRAW);
    setupPackedLayout(p.format);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(p.indices.size()), p.indices.data(), GL_STATIC_DRAW);
    gm.indexType = p.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    if (!gm.plain.empty()) {
        if (!gm.plainVao) {
            glGenVertexArrays(1, &gm.plainVao);
            glGenBuffers(1, &gm.plainIbo);
        }
        depthLayout(gm, gm.plainVao, gm.plainIbo, p.format);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(p.plainIndices.size()), p.plainIndices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    gm.version = mesh.version();
    return &gm;
}

/// The GPU's copy of `mesh`, uploaded when it changed; `skinned` for a skinned mesh's posed copy, whose
/// corners change every frame and whose triangles do not.
GpuMesh* gpuMesh(const std::shared_ptr<Mesh>& mesh, bool skinned = false) {
    if (!mesh) return nullptr;
    bool empty = mesh->positions.empty() || mesh->indices.empty();
    if (empty && !mesh->released()) return nullptr;
    GpuMesh& gm = g.meshes[mesh.get()];
    if (gm.owner.lock() != mesh) {
        // A new mesh at the address of a dead one.
        gm.version = 0;
        gm.owner = mesh;
    }
    gm.lastUsed = g.frame;
    if (gm.version == mesh->version() && gm.vao) return gm.broken ? nullptr : &gm;
    if (empty) {
        // Worked out ahead (see pack), or freed and changed since without being filled again.
        std::shared_ptr<PackedMesh> packed = std::exchange(mesh->packed, nullptr);
        return packed ? uploadPacked(gm, *mesh, *packed) : nullptr;
    }
    mesh->packed = nullptr;
    // An index past the vertices would make the GL read outside the buffer: such a mesh is not drawn.
    uint32_t limit = uint32_t(mesh->positions.size());
    gm.broken = !indicesInRange(*mesh);
    if (gm.broken) {
        log::error("Mesh '{}' has indices past its {} vertices; it is not drawn", mesh->name, limit);
        gm.version = mesh->version();
        return nullptr;
    }
    makeBuffers(gm);
    // Kept between uploads (skinned meshes upload every frame), unless a large mesh grew them.
    static std::vector<uint8_t> verts;
    static std::vector<uint16_t> shorts;
    static std::vector<uint32_t> indices, plain;
    static std::vector<std::vector<uint32_t>> far(kFarLevels);
    VertexFormat format = fillVertices(*mesh, verts, gm.unpack);
    indices = mesh->indices;
    chunkIndices(*mesh, indices, gm);
    // The plainer copies are made at a mesh's first upload. A mesh that changes casts from itself after that,
    // unless it is skinned: its copies are kept while its triangles stay, as its corners move together. The
    // size of its triangles is the one at rest.
    const bool first = gm.version == 0;
    const uint64_t triangles = skinned ? trianglesKey(*mesh) : 0;
    const bool remake = first || (skinned && triangles != gm.trianglesKey);
    if (first) gm.longestEdge = longestEdge(*mesh);
    if (remake) {
        gm.trianglesKey = triangles;
        plainShadow(*mesh, indices, gm, plain);
        // Each level kept only where it has at most 60% of the triangles of the last kept.
        size_t kept = indices.size();
        gm.far.resize(std::max<size_t>(gm.far.size(), kFarLevels));
        size_t levels = 0;
        for (int k = 0; k < kFarLevels && skinned && gm.chunks.empty() && indices.size() / 3 >= kPlainShadowFrom; ++k) {
            auto& level = gm.far[levels];
            level.cell = kFarCell * std::pow(3.f, float(k));
            plainer(*mesh, indices, level.cell, true, 0.6f * float(kept) / float(indices.size()), level.ranges,
                    far[levels]);
            if (level.ranges.empty()) continue;
            kept = far[levels].size();
            ++levels;
        }
        for (size_t k = levels; k < gm.far.size(); ++k) {
            GLuint vao = gm.far[k].vao, ibo = gm.far[k].ibo;
            if (vao) glDeleteVertexArrays(1, &vao);
            if (ibo) glDeleteBuffers(1, &ibo);
        }
        gm.far.resize(levels);
    } else if (!skinned) {
        gm.plain.clear();
    }
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size()), verts.data(), GL_STATIC_DRAW);
    setupPackedLayout(format);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
    if (limit <= 65536) {
        shorts.assign(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shorts.size() * 2), shorts.data(), GL_STATIC_DRAW);
        gm.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        gm.indexType = GL_UNSIGNED_INT;
    }
    auto uploadIndices = [&](const std::vector<uint32_t>& from) {
        if (gm.indexType == GL_UNSIGNED_SHORT) {
            shorts.assign(from.begin(), from.end());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shorts.size() * 2), shorts.data(), GL_STATIC_DRAW);
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(from.size() * 4), from.data(), GL_STATIC_DRAW);
        }
    };
    if (!gm.plain.empty()) {
        if (!gm.plainVao) {
            glGenVertexArrays(1, &gm.plainVao);
            glGenBuffers(1, &gm.plainIbo);
        }
        depthLayout(gm, gm.plainVao, gm.plainIbo, format);
        if (remake) uploadIndices(plain);
    }
    for (size_t k = 0; k < gm.far.size(); ++k) {
        auto& level = gm.far[k];
        if (!level.vao) {
            glGenVertexArrays(1, &level.vao);
            glGenBuffers(1, &level.ibo);
        }
        glBindVertexArray(level.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        setupPackedLayout(format);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, level.ibo);
        if (remake) uploadIndices(far[k]);
    }
    glBindVertexArray(0);
    gm.version = mesh->version();
    if (mesh->drawOnly)
        mesh->releaseArrays();
    else if (mesh->drawOnlyLooks && !skinned)
        mesh->releaseLooks();
    constexpr size_t kKeep = size_t(1) << 20;
    if (verts.capacity() > kKeep) std::vector<uint8_t>().swap(verts);
    if (shorts.capacity() > kKeep / 2) std::vector<uint16_t>().swap(shorts);
    if (indices.capacity() > kKeep / 4) std::vector<uint32_t>().swap(indices);
    if (plain.capacity() > kKeep / 4) std::vector<uint32_t>().swap(plain);
    for (auto& f : far)
        if (f.capacity() > kKeep / 4) std::vector<uint32_t>().swap(f);
    return &gm;
}

/// Bytes of one index of the mesh's buffer.
uintptr_t indexSize(GLenum type) { return type == GL_UNSIGNED_SHORT ? 2 : 4; }

GpuTexture* gpuTexture(const std::shared_ptr<Texture>& t) {
    if (!t) return nullptr;
    GpuTexture& gt = g.textures[t.get()];
    if (gt.owner.lock() != t) {
        if (gt.tex) glDeleteTextures(1, &gt.tex);
        if (gt.fbo) glDeleteFramebuffers(1, &gt.fbo);
        if (gt.depth) glDeleteRenderbuffers(1, &gt.depth);
        gt = GpuTexture{};
        gt.owner = t;
    }
    gt.lastUsed = g.frame;
    if (t->isRenderTarget()) {
        if (gt.fbo && gt.w == t->width() && gt.h == t->height()) return &gt;
        if (!gt.tex) glGenTextures(1, &gt.tex);
        glBindTexture(GL_TEXTURE_2D, gt.tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (!gt.depth) glGenRenderbuffers(1, &gt.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, gt.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t->width(), t->height());
        if (!gt.fbo) glGenFramebuffers(1, &gt.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, gt.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gt.tex, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gt.depth);
        gt.w = t->width();
        gt.h = t->height();
        gt.version = t->version();
        return &gt;
    }
    if (gt.tex && (gt.version == t->version() || t->released())) return &gt;
    if (t->released()) return nullptr;  // freed before this context ever held it
    bool mip = t->filter != TextureFilter::Nearest;
    if (gt.tex && gt.w == t->width() && gt.h == t->height()) {
        glBindTexture(GL_TEXTURE_2D, gt.tex);
        uploadLevels(t->width(), t->height(), t->rgba().data(), gt.mipmapped, true);
    } else {
        if (gt.tex) glDeleteTextures(1, &gt.tex);
        gt.tex = makeTexture(t->width(), t->height(), t->rgba().data(), t->wrap == TextureWrap::Repeat, mip);
        gt.mipmapped = mip;
        if (t->filter == TextureFilter::Nearest) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        } else if (t->filter == TextureFilter::Trilinear) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        }
    }
    gt.w = t->width();
    gt.h = t->height();
    gt.version = t->version();
    if (t->drawOnly) t->releasePixels();
    return &gt;
}

void releaseTarget(Target& t) {
    if (!t.fbo) return;
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

void ensureTarget(Target& t, int w, int h) {
    if (t.fbo && t.w == w && t.h == h) return;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    t.filter = GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.w = w;
    t.h = h;
}

/// A target of `w` × `h` pixels in the window's byte order, with no depth: what the software renderer copies
/// to the window as it is.
void ensureFlipped(Target& t, int w, int h) {
    if (t.fbo && t.w == w && t.h == h) return;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
    }
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, w, h, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    t.w = w;
    t.h = h;
}

void makeDepthMap(GLuint& tex, GLuint& fbo, int size) {
    if (!tex) {
        glGenTextures(1, &tex);
        glGenFramebuffers(1, &fbo);
    }
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // 16 bits of depth: a step is a few millimetres over the map's depth, far finer than the shadow test's
    // bias of about two texels, and half the memory of the three maps (this frame's, the kept and the next).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void ensureShadowMap(int size) {
    if (g.shadowTex && g.shadowSize == size) return;
    makeDepthMap(g.shadowTex, g.shadowFbo, size);
    g.shadowSize = size;
}

void ensureStillMap(State::StaticShadows& m, int size) {
    if (m.tex && m.size == size) return;
    makeDepthMap(m.tex, m.fbo, size);
    m.size = size;
    m.valid = false;
}

// ---- Culling ----

struct Frustum {
    Vec4 planes[6];
    void from(const Mat4& m) {
        Mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(Vec3(p));
    }
    bool visible(const Bounds& b) const {
        for (const auto& p : planes) {
            Vec3 n(p);
            float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + r < 0) return false;
        }
        return true;
    }
};

Bounds worldBounds(const Mat4& m, const Bounds& local) { return local.transformed(m); }

/// Calls draw(first, count, bounds, kind) for each run of a sub-mesh's chunks that `keep(bounds)` keeps (runs
/// of neighbouring chunks of the same `kind(bounds)` are drawn together), leaving out the chunks that
/// `hidden(bounds)` finds hidden, each piece with the bounds and kind of its whole run; or once for the whole
/// sub-mesh, of the kind of its bounds, when it has no chunks.
template <class Keep, class Hidden, class Kind, class Draw>
void forEachRun(const GpuMesh& gm, int s, SubMesh sm, const Mat4& model, const Bounds& whole, Keep&& keep,
                Hidden&& hidden, Kind&& kind, Draw&& draw) {
    if (size_t(s) >= gm.chunks.size() || gm.chunks[size_t(s)].empty()) {
        draw(sm.indexStart, sm.indexCount, whole, kind(whole));
        return;
    }
    uint32_t end = 0;
    Bounds run;
    bool runKind = false;
    std::vector<std::pair<uint32_t, uint32_t>> pieces;  // first and end index of each shown part of the run
    auto flush = [&] {
        for (const auto& [first, last] : pieces) draw(first, last - first, run, runKind);
        pieces.clear();
    };
    for (const Chunk& c : gm.chunks[size_t(s)]) {
        Bounds b = worldBounds(model, c.local);
        if (!keep(b)) continue;
        const bool k = kind(b);
        if (end && end == c.first && k == runKind) {
            run.encapsulate(b);
        } else {
            flush();
            run = b;
            runKind = k;
        }
        end = c.first + c.count;
        if (hidden(b)) continue;
        if (!pieces.empty() && pieces.back().second == c.first)
            pieces.back().second = end;
        else
            pieces.push_back({c.first, end});
    }
    flush();
}

// ---- Dynamic geometry: camera-facing quads and strips ----

void pushQuad(std::vector<Vertex>& out, Vec3 c, Vec3 right, Vec3 up, Vec3 normal, Color col, Vec4 uv) {
    Vertex v[4];
    Vec3 corners[4] = {c - right - up, c - right + up, c + right + up, c + right - up};
    Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.w}, {uv.x + uv.z, uv.y + uv.w}, {uv.x + uv.z, uv.y}};
    for (int i = 0; i < 4; ++i) {
        std::memcpy(v[i].p, &corners[i], 12);
        std::memcpy(v[i].n, &normal, 12);
        v[i].c[0] = byte(col.r), v[i].c[1] = byte(col.g), v[i].c[2] = byte(col.b), v[i].c[3] = byte(col.a);
        v[i].uv[0] = uvs[i].x, v[i].uv[1] = uvs[i].y;
    }
    // Two clockwise triangles as seen from the front (the side the normal faces).
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) out.push_back(v[i]);
}

// ---- The frame ----

struct CameraView {
    Camera* cam = nullptr;
    Mat4 view{1}, proj{1}, viewProj{1};
    Vec3 pos{0}, fwd{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    float nearP = 0.3f, farP = 330;
    float fov = 60;  ///< the vertical angle drawn, in degrees
    int w = 1, h = 1;
    float fogStart = 0, fogEnd = 0;
};

// ---- Occlusion ----

/// Cells of the occlusion grid across and up the picture: about 8 pixels of a 1280 × 720 one.
constexpr int kOcclusionW = 160, kOcclusionH = 90;
/// The nearest this many occluder boxes within this many metres hide things.
constexpr size_t kOccluderBoxes = 64;
constexpr float kOccluderReach = 300;

/// What the occluders hide from one camera: for each cell of a coarse grid over the picture, the distance
/// along the view beyond which the whole cell is behind one box.
struct Occlusion {
    bool on = false;
    Vec3 pos{0}, fwd{0, 0, 1};
    float nearP = 0.3f;
    Mat4 viewProj{1};
    std::vector<float> depth;  ///< kOcclusionW × kOcclusionH, bottom row first; infinite where nothing hides

    struct Box {
        float dist;
        Mat4 toBox;  ///< from the world into the box's space, centred on it
        Vec3 half;
        Bounds world;
    };

    void build(const CameraView& cv, const Frustum& fr) {
        on = false;
        if (cv.cam->orthographic || Occluder::all().empty()) return;
        pos = cv.pos;
        fwd = cv.fwd;
        nearP = cv.nearP;
        viewProj = cv.viewProj;
        static std::vector<Box> boxes;
        boxes.clear();
        for (Occluder* o : Occluder::all()) {
            if (!o->isActiveAndEnabled()) continue;
            const Mat4& m = o->transform().localToWorld();
            for (const OccluderBox& b : o->boxes) {
                Mat4 toWorld = m * glm::translate(Mat4(1), b.center) * glm::mat4_cast(euler(0, b.yaw, 0));
                Box box{0, Mat4(1), glm::abs(b.size) * 0.5f,
                        worldBounds(toWorld, Bounds{Vec3(0), glm::abs(b.size) * 0.5f})};
                // Not when the camera is in it or nearly: the near plane could cut into it.
                if (glm::all(
                        glm::lessThanEqual(glm::abs(pos - box.world.center), box.world.extents + Vec3(nearP + 0.1f))))
                    continue;
                box.dist = glm::length(glm::max(glm::abs(pos - box.world.center) - box.world.extents, Vec3(0)));
                if (box.dist > kOccluderReach || !fr.visible(box.world)) continue;
                box.toBox = glm::inverse(toWorld);
                boxes.push_back(box);
            }
        }
        if (boxes.empty()) return;
        std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.dist < b.dist; });
        if (boxes.size() > kOccluderBoxes) boxes.resize(kOccluderBoxes);
        // The view's rays through the picture's corners, reaching the far plane: a ray through a point of the
        // picture is their blend.
        const Mat4 inv = glm::inverse(viewProj);
        auto ray = [&](float x, float y) {
            Vec4 f = inv * Vec4(x, y, 1, 1);
            return Vec3(f) / f.w - pos;
        };
        const Vec3 r00 = ray(-1, -1), dx = ray(1, -1) - r00, dy = ray(-1, 1) - r00;
        const float inf = std::numeric_limits<float>::infinity();
        depth.assign(size_t(kOcclusionW * kOcclusionH), inf);
        static std::vector<float> at;
        at.resize(size_t((kOcclusionW + 1) * (kOcclusionH + 1)));
        for (const Box& b : boxes) {
            // The grid corners the box may cover.
            int i0 = 0, i1 = kOcclusionW, j0 = 0, j1 = kOcclusionH;
            float x0 = inf, x1 = -inf, y0 = inf, y1 = -inf, nearest = inf;
            bool behind = false;
            for (int k = 0; k < 8; ++k) {
                Vec3 c = b.world.center + b.world.extents * Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
                nearest = std::min(nearest, glm::dot(c - pos, fwd));
                Vec4 q = viewProj * Vec4(c, 1);
                if (q.w <= nearP * 0.5f) {
                    behind = true;
                    break;
                }
                x0 = std::min(x0, q.x / q.w), x1 = std::max(x1, q.x / q.w);
                y0 = std::min(y0, q.y / q.w), y1 = std::max(y1, q.y / q.w);
            }
            if (!behind) {
                i0 = std::max(0, int(std::floor((x0 + 1) * 0.5f * kOcclusionW)));
                i1 = std::min(kOcclusionW, int(std::ceil((x1 + 1) * 0.5f * kOcclusionW)));
                j0 = std::max(0, int(std::floor((y0 + 1) * 0.5f * kOcclusionH)));
                j1 = std::min(kOcclusionH, int(std::ceil((y1 + 1) * 0.5f * kOcclusionH)));
            }
            if (i1 - i0 < 1 || j1 - j0 < 1) continue;
            // A cell only comes nearer where the box is nearer than it, and no part of the box is nearer than the
            // nearest corner of its world box: rays are cast only across the cells farther than that, and not at
            // all for a box wholly behind what nearer ones hide.
            if (!behind) {
                int ci0 = i1, ci1 = i0, cj0 = j1, cj1 = j0;
                for (int j = j0; j < j1; ++j)
                    for (int i = i0; i < i1; ++i)
                        if (depth[size_t(j * kOcclusionW + i)] > nearest) {
                            ci0 = std::min(ci0, i), ci1 = std::max(ci1, i + 1);
                            cj0 = std::min(cj0, j), cj1 = std::max(cj1, j + 1);
                        }
                if (ci1 <= ci0) continue;
                i0 = ci0, i1 = ci1, j0 = cj0, j1 = cj1;
            }
            // Where each corner's ray enters the box, as a distance along the view; infinite if it misses.
            const Vec3 o = Vec3(b.toBox * Vec4(pos, 1));
            const Mat3 turn = Mat3(b.toBox);
            const int stride = i1 - i0 + 1;
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    Vec3 d = r00 + dx * (float(i) / kOcclusionW) + dy * (float(j) / kOcclusionH);
                    Vec3 dl = turn * d;
                    float t0 = 0, t1 = inf;
                    for (int k = 0; k < 3 && t0 <= t1; ++k) {
                        if (std::abs(dl[k]) < 1e-12f) {
                            if (std::abs(o[k]) > b.half[k]) t0 = inf;
                            continue;
                        }
                        float a = (-b.half[k] - o[k]) / dl[k], c = (b.half[k] - o[k]) / dl[k];
                        t0 = std::max(t0, std::min(a, c));
                        t1 = std::min(t1, std::max(a, c));
                    }
                    at[size_t((j - j0) * stride + (i - i0))] = t0 <= t1 ? t0 * glm::dot(d, fwd) : inf;
                }
            // A cell is behind the box where all four of its corners are: the box's near side is convex, so
            // the farthest of them bounds the whole cell.
            for (int j = j0; j < j1; ++j)
                for (int i = i0; i < i1; ++i) {
                    const float* c = &at[size_t((j - j0) * stride + (i - i0))];
                    float far = std::max({c[0], c[1], c[stride], c[stride + 1]});
                    float& cell = depth[size_t(j * kOcclusionW + i)];
                    cell = std::min(cell, far);
                }
        }
        on = true;
    }

    /// Whether the occluders wholly cover the cells from (i0, j0) up to but not including (i1, j1), nearer
    /// than `within` along the view.
    bool covers(int i0, int j0, int i1, int j1, float within) const {
        if (!on) return false;
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i)
                if (!(depth[size_t(j * kOcclusionW + i)] < within)) return false;
        return true;
    }

    /// Whether the box is wholly behind the occluders.
    bool hidden(const Bounds& b) const {
        if (!on) return false;
        const float inf = std::numeric_limits<float>::infinity();
        float nearest = inf, x0 = inf, x1 = -inf, y0 = inf, y1 = -inf;
        for (int k = 0; k < 8; ++k) {
            Vec3 c = b.center + b.extents * Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
            nearest = std::min(nearest, glm::dot(c - pos, fwd));
            Vec4 q = viewProj * Vec4(c, 1);
            if (q.w <= nearP * 0.5f) return false;
            x0 = std::min(x0, q.x / q.w), x1 = std::max(x1, q.x / q.w);
            y0 = std::min(y0, q.y / q.w), y1 = std::max(y1, q.y / q.w);
        }
        if (nearest <= nearP) return false;
        int i0 = std::max(0, int(std::floor((x0 + 1) * 0.5f * kOcclusionW)));
        int i1 = std::min(kOcclusionW - 1, int(std::floor((x1 + 1) * 0.5f * kOcclusionW)));
        int j0 = std::max(0, int(std::floor((y0 + 1) * 0.5f * kOcclusionH)));
        int j1 = std::min(kOcclusionH - 1, int(std::floor((y1 + 1) * 0.5f * kOcclusionH)));
        if (i0 > i1 || j0 > j1) return false;
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                if (depth[size_t(j * kOcclusionW + i)] >= nearest) return false;
        return true;
    }
};

MaterialPtr defaultMaterial(ShaderKind kind) {
    static MaterialPtr lit = Material::create("Default", ShaderKind::Lit);
    static MaterialPtr particles = Material::create("Default-Particle", ShaderKind::Particles);
    static MaterialPtr lines = Material::create("Default-Line", ShaderKind::Lines);
    static MaterialPtr unlit = Material::create("Default-Unlit", ShaderKind::Unlit);
    switch (kind) {
        case ShaderKind::Particles:
            return particles;
        case ShaderKind::Lines:
            return lines;
        case ShaderKind::Unlit:
            return unlit;
        default:
            return lit;
    }
}

/// Highlights up to this glossiness are worked out per vertex.
constexpr float kFaintGloss = 0.1f;

uint32_t variantOf(const Material& m, bool receiveShadows) {
    uint32_t v = 0;
    switch (m.shader) {
        case ShaderKind::Lit:
            v = gl::Lit;
            break;
        case ShaderKind::Emissive:
            v = gl::Lit | gl::Emissive;
            break;
        case ShaderKind::Transparent:
            v = gl::Lit | gl::Blended;
            break;
        case ShaderKind::Unlit:
            v = 0;
            break;
        case ShaderKind::Particles:
        case ShaderKind::Lines:
            v = gl::Blended;
            break;
        case ShaderKind::Sky:
            v = gl::Sky;
            break;
    }
    if ((v & gl::Lit) && receiveShadows && g.shadowOn) v |= gl::Shadows;
    if (m.mainTexture() || m.shader == ShaderKind::Particles) v |= gl::Textured;
    // A faint highlight (matte ground, walls, skin) is broad: its vertices carry it, and its pixels pay
    // nothing for it.
    float gloss = m.getFloat("_Glossiness");
    if ((v & gl::Lit) && gloss > 0) v |= gloss <= kFaintGloss ? gl::FaintGloss : gl::Gloss;
    if (m.getFloat("_Cutoff") > 0) v |= gl::Cutoff;
    if (m.shader == ShaderKind::Emissive || ((v & gl::Lit) && m.hasProperty("_EmissionColor"))) v |= gl::Emissive;
    return v;
}

bool blendedQueue(const Material& m) {
    return m.renderQueue >= renderQueue::Transparent || m.shader == ShaderKind::Transparent ||
           m.shader == ShaderKind::Particles || m.shader == ShaderKind::Lines;
}

struct Lights {
    Light* sun = nullptr;
    Vec3 sunDir{0, -1, 0};
    Vec3 sunColor{0};
    std::vector<Light*> lamps;
};

void setFrameUniforms(gl::Program& p, const CameraView& cv, const Lights& L) {
    if (p.frameSet == g.frame && p.cameraSet == cv.cam) return;
    p.frameSet = g.frame;
    p.cameraSet = cv.cam;
    const RenderSettings& rs = renderSettings();
    if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &cv.viewProj[0][0]);
    if (p.camPos >= 0) glUniform3fv(p.camPos, 1, &cv.pos[0]);
    if (p.fog >= 0) glUniform2f(p.fog, cv.fogStart, cv.fogEnd);
    Color fc = rs.effectiveFogColor();
    if (p.fogColor >= 0) glUniform3f(p.fogColor, fc.r, fc.g, fc.b);
    if (p.sunDir >= 0) glUniform3fv(p.sunDir, 1, &L.sunDir[0]);
    if (p.sunColor >= 0) glUniform3fv(p.sunColor, 1, &L.sunColor[0]);
    float ai = rs.ambientIntensity;
    if (p.ambSky >= 0) glUniform3f(p.ambSky, rs.ambientSky.r * ai, rs.ambientSky.g * ai, rs.ambientSky.b * ai);
    if (p.ambEq >= 0)
        glUniform3f(p.ambEq, rs.ambientEquator.r * ai, rs.ambientEquator.g * ai, rs.ambientEquator.b * ai);
    if (p.ambGround >= 0)
        glUniform3f(p.ambGround, rs.ambientGround.r * ai, rs.ambientGround.g * ai, rs.ambientGround.b * ai);
    if (p.shadowMat >= 0) glUniformMatrix4fv(p.shadowMat, 1, GL_FALSE, &g.shadowMat[0][0]);
    if (p.shadowStrength >= 0) glUniform1f(p.shadowStrength, L.sun ? std::clamp(L.sun->shadowStrength, 0.f, 1.f) : 0.f);
    if (p.shadowBase >= 0) {
        // The shadow map's projection is affine: a pixel's map position is the camera's plus a turn of
        // its offset from the camera.
        Vec3 base = Vec3(g.shadowMat * Vec4(cv.pos, 1));
        Mat3 rot = Mat3(g.shadowMat);
        glUniform3fv(p.shadowBase, 1, &base[0]);
        glUniformMatrix3fv(p.shadowRot, 1, GL_FALSE, &rot[0][0]);
    }
    if (p.shadowOffset >= 0) glUniform1f(p.shadowOffset, g.shadowDepthBias);
}

/// The nearest few lamps that reach a box, for one draw.
struct LampSet {
    int n = 0;
    Vec4 pos[4], col[4], dir[4];
};

LampSet pickLamps(const Lights& L, const Bounds& b, uint32_t layerBit) {
    LampSet s;
    float best[4] = {0, 0, 0, 0};
    for (Light* l : L.lamps) {
        if (!(l->cullingMask & layerBit)) continue;
        Vec3 lp = l->transform().position();
        Vec3 d = glm::max(glm::abs(lp - b.center) - b.extents, Vec3(0));
        float dist = glm::length(d);
        if (dist > l->range) continue;
        int slot = s.n < 4 ? s.n++ : -1;
        if (slot < 0) {
            int worst = 0;
            for (int i = 1; i < 4; ++i)
                if (best[i] > best[worst]) worst = i;
            if (best[worst] <= dist) continue;
            slot = worst;
        }
        best[slot] = dist;
        s.pos[slot] = Vec4(lp, std::max(l->range, 0.01f));
        float k = l->intensity;
        float outer = -2.f, inner = 1.f;
        if (l->type == LightType::Spot) {
            float a = std::clamp(l->spotAngle, 1.f, 179.f);
            outer = std::cos(a * 0.5f * kDeg2Rad);
            inner = std::cos(a * 0.35f * kDeg2Rad);
        }
        s.col[slot] = Vec4(l->color.r * k, l->color.g * k, l->color.b * k, outer);
        s.dir[slot] = Vec4(l->transform().forward(), inner);
    }
    return s;
}

void bindTexture(const Material& m, bool particles) {
    glActiveTexture(GL_TEXTURE0);
    TexturePtr t = m.mainTexture();
    if (t) {
        if (GpuTexture* gt = gpuTexture(t)) {
            glBindTexture(GL_TEXTURE_2D, gt->tex);
            return;
        }
    }
    glBindTexture(GL_TEXTURE_2D, particles ? g.dot : g.white);
}

/// The copy of a pose and tint that an instanced draw reads.
CopyData copyData(const Mat4& m, Color tint) {
    CopyData d;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) d.rows[row * 4 + col] = m[col][row];
    d.tint[0] = byte(tint.r), d.tint[1] = byte(tint.g), d.tint[2] = byte(tint.b), d.tint[3] = 255;
    return d;
}

/// Draws the triangles first..first + count of the mesh whose layout `vao` holds once for each copy in `data`,
/// with the bound program.
void drawInstanced(GLuint vao, GLenum indexType, uint32_t first, uint32_t count, const std::vector<CopyData>& data) {
    if (data.empty()) return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.copyVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(CopyData)), data.data(), GL_STREAM_DRAW);
    const auto stride = GLsizei(sizeof(CopyData));
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        if (i < 3)
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, (void*)(uintptr_t(i) * 16));
        else
            glVertexAttribPointer(7, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(CopyData, tint));
        glVertexAttribDivisor(4 + i, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), indexType, (void*)(uintptr_t(first) * indexSize(indexType)),
                            GLsizei(data.size()));
    // The mesh's own draws read none of them.
    for (GLuint i = 4; i < 8; ++i) glDisableVertexAttribArray(i);
    g.stats.draws++;
}

/// An item of copies, with the program already in use.
void drawCopies(const Item& it, const std::vector<CopyData>& data) {
    drawInstanced(it.vao, it.indexType, it.first, it.count, data);
    g.stats.triangles += int64_t(it.count / 3) * int64_t(data.size());
}

void drawItem(const Item& it, const CameraView& cv, const Lights& L) {
    LampSet lamps;
    uint32_t variant = it.variant;
    if ((variant & gl::Lit) && it.renderer && !L.lamps.empty() && it.copyGroup < 0) {
        lamps = pickLamps(L, it.bounds, 1u << (it.renderer->object().layer & 31));
        if (lamps.n) variant = (variant | gl::Lamps) & ~gl::VertexHaze;
    }
    gl::Program* p = gl::program(variant);
    if (!p) return;
    glUseProgram(p->id);
    setFrameUniforms(*p, cv, L);
    const Material& m = *it.mat;
    if (p->model >= 0) {
        Mat4 model = it.model * it.unpack;
        glUniformMatrix4fv(p->model, 1, GL_FALSE, &model[0][0]);
    }
    if (p->normalMat >= 0) {
        Mat3 nm = glm::transpose(glm::inverse(Mat3(it.model)));
        glUniformMatrix3fv(p->normalMat, 1, GL_FALSE, &nm[0][0]);
    }
    Color c = m.color();
    if (p->color >= 0) glUniform4f(p->color, c.r, c.g, c.b, c.a);
    if (p->texST >= 0) {
        Vec4 st = m.getVector("_MainTex_ST");
        glUniform4fv(p->texST, 1, &st[0]);
    }
    if (p->emission >= 0) {
        Color e = m.getColor("_EmissionColor");
        glUniform3f(p->emission, e.r, e.g, e.b);
    }
    if (p->cutoff >= 0) glUniform1f(p->cutoff, m.getFloat("_Cutoff"));
    if (p->gloss >= 0) glUniform1f(p->gloss, std::clamp(m.getFloat("_Glossiness"), 0.f, 1.f));
    if (lamps.n && p->lightCount >= 0) {
        glUniform1i(p->lightCount, lamps.n);
        glUniform4fv(p->lightPos, lamps.n, &lamps.pos[0][0]);
        glUniform4fv(p->lightColor, lamps.n, &lamps.col[0][0]);
        glUniform4fv(p->lightDir, lamps.n, &lamps.dir[0][0]);
    }
    if (it.variant & gl::Textured) bindTexture(m, m.shader == ShaderKind::Particles);
    if (m.doubleSided || it.dynamic)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    bool additive = m.shader == ShaderKind::Particles && m.getFloat("_Additive") > 0;
    if (it.variant & gl::Blended) glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (it.copyGroup >= 0) {
        drawCopies(it, g.copyGroups[size_t(it.copyGroup)].data);
        return;
    }
    glBindVertexArray(it.vao);
    if (it.dynamic)
        glDrawArrays(GL_TRIANGLES, GLint(it.first), GLsizei(it.count));
    else
        glDrawElements(GL_TRIANGLES, GLsizei(it.count), it.indexType,
                       (void*)(uintptr_t(it.first) * indexSize(it.indexType)));
    g.stats.draws++;
    g.stats.triangles += it.count / 3;
}

Lights gatherLights() {
    Lights L;
    Ref<Light> sun = Light::sun();
    if (sun) {
        L.sun = sun.get();
        L.sunDir = glm::normalize(L.sun->transform().forward());
        float k = L.sun->intensity;
        L.sunColor = Vec3(L.sun->color.r, L.sun->color.g, L.sun->color.b) * k;
    }
    for (Light* l : Light::all())
        if (l->type != LightType::Directional && l->intensity > 0) L.lamps.push_back(l);
    return L;
}

CameraView makeView(Camera& cam, int w, int h) {
    CameraView cv;
    cv.cam = &cam;
    cv.w = w;
    cv.h = h;
    const Transform& t = cam.transform();
    cv.pos = t.position();
    cv.fwd = t.forward();
    cv.right = t.right();
    cv.up = t.up();
    cv.nearP = std::max(cam.nearClipPlane, 0.01f);
    cv.farP = std::max(std::min(cam.farClipPlane, quality::current().drawDistance), cv.nearP + 0.1f);
    cv.view = cam.viewMatrix();
    float aspect = float(w) / float(std::max(h, 1));
    cv.fov = cam.shownFieldOfView(aspect);
    if (cam.orthographic) {
        float oh = cam.orthographicSize, ow = oh * aspect;
        cv.proj = glm::orthoLH_NO(-ow, ow, -oh, oh, cv.nearP, cv.farP);
    } else {
        cv.proj = glm::perspectiveLH_NO(cv.fov * kDeg2Rad, aspect, cv.nearP, cv.farP);
    }
    cv.viewProj = cv.proj * cv.view;
    const RenderSettings& rs = renderSettings();
    if (rs.fog) {
        // The haze is full before the far plane, so that the world never visibly ends.
        cv.fogEnd = std::min(rs.fogEnd, cv.farP * 0.98f);
        cv.fogStart = std::min(rs.fogStart, cv.fogEnd * 0.35f);
    } else {
        cv.fogStart = 1e8f;
        cv.fogEnd = 1e9f;
    }
    return cv;
}

/// Whether haze worked out at the corners of triangles at most `edge` metres long, in this box, looks as it
/// does worked out per pixel. It does where the whole box is nearer than the haze begins (none at the
/// corners, none between), and where the triangles are small beside their distance: a distance interpolated
/// between corners errs by at most edge² / (8 × distance), and that error only shows where the haze begins,
/// so the bound keeps the haze within a hundredth of what it is per pixel.
bool hazeAtCorners(const CameraView& cv, const Bounds& b, float edge) {
    const Vec3 off = glm::abs(b.center - cv.pos);
    if (glm::length(off + b.extents) <= cv.fogStart) return true;
    const float nearest = glm::length(glm::max(off - b.extents, Vec3(0)));
    return edge * edge <= 0.04f * (cv.fogEnd - cv.fogStart) * std::max(nearest, 0.9f * cv.fogStart);
}

/// How far a thing drawn in the box is, for the drawing order. Opaque things go by the nearest point of their
/// box: a row of buildings or a stretch of ground that starts beside the camera and runs far down the street
/// covers much of the picture, and is drawn before what it hides beyond its near end rather than after it, as
/// the middle of its box would have it, so that fewer pixels are shaded only to be covered. Blended things go
/// by their middle along the view.
float orderDistance(const CameraView& cv, const Bounds& b, bool blended) {
    return blended ? glm::dot(b.center - cv.pos, cv.fwd) : glm::length(glm::clamp(cv.pos, b.min(), b.max()) - cv.pos);
}

/// Lists the items of a mesh's sub-meshes, drawn from `far` when given (one of GpuMesh::far).
template <class Keep, class Hidden>
void addMeshItems(std::vector<Item>& opaque, std::vector<Item>& blended, Renderer* r, GpuMesh* gm, const Mesh& mesh,
                  const Mat4& model, const Bounds& wb, const CameraView& cv, Keep&& keep, Hidden&& hidden,
                  const GpuMesh::Far* far = nullptr) {
    if (far && far->ranges.size() != size_t(mesh.subMeshCount())) far = nullptr;
    const auto& mats = r->sharedMaterials();
    const float scale =
        std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float edge = gm->longestEdge * scale;
    int subs = mesh.subMeshCount();
    for (int s = 0; s < subs; ++s) {
        SubMesh sm = mesh.subMesh(s);
        if (far) sm = {far->ranges[size_t(s)].first, far->ranges[size_t(s)].second};
        if (!sm.indexCount) continue;
        const Material* m = mats.empty() ? defaultMaterial(ShaderKind::Lit).get()
                                         : mats[size_t(std::min(s, int(mats.size()) - 1))].get();
        if (!m) m = defaultMaterial(ShaderKind::Lit).get();
        if (m->shader == ShaderKind::Sky) continue;
        // Runs are split where the haze may be worked out at the corners, for the pixels of those parts to be
        // cheaper, rather than hazing a whole run per pixel for a part that reaches far.
        auto hazeHere = [&](const Bounds& b) { return hazeAtCorners(cv, b, edge); };
        forEachRun(*gm, s, sm, model, wb, keep, hidden, hazeHere,
                   [&](uint32_t first, uint32_t count, const Bounds& b, bool cornerHaze) {
                       Item it;
                       it.vao = far ? far->vao : gm->vao;
                       it.indexType = gm->indexType;
                       it.first = first;
                       it.count = count;
                       it.mat = m;
                       it.model = model;
                       it.unpack = gm->unpack;
                       it.renderer = r;
                       it.bounds = b;
                       it.dist = orderDistance(cv, b, blendedQueue(*m));
                       it.queue = m->renderQueue;
                       it.receive = r->receiveShadows;
                       it.variant = variantOf(*m, r->receiveShadows);
                       if (cornerHaze) it.variant |= gl::VertexHaze;
                       (blendedQueue(*m) ? blended : opaque).push_back(it);
                   });
    }
}

/// Adds the copies of `mr` that `seen` keeps to the camera's groups of copies (State::copyGroups).
template <class Seen>
void gatherCopies(const MeshRenderer& mr, GpuMesh* gm, const CameraView& cv, Seen&& seen) {
    const auto& mats = mr.sharedMaterials();
    const Material* m = mats.empty() || !mats.front() ? defaultMaterial(ShaderKind::Lit).get() : mats.front().get();
    if (m->shader == ShaderKind::Sky) return;
    const Mat4& pose = mr.transform().localToWorld();
    const int subs = mr.mesh->subMeshCount();
    CopyGroup* last = nullptr;
    for (const MeshRenderer::Copy& c : mr.copies) {
        if (c.subMesh < 0 || c.subMesh >= subs) continue;
        const Mat4 model = pose * c.pose;
        const Bounds b = worldBounds(model, mr.mesh->bounds);
        if (!seen(b)) continue;
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const bool haze = hazeAtCorners(cv, b, gm->longestEdge * scale);
        auto same = [&](const CopyGroup& k) {
            return k.gm == gm && k.subMesh == c.subMesh && k.mat == m && k.cornerHaze == haze &&
                   k.receive == mr.receiveShadows;
        };
        if (!last || !same(*last)) {
            last = nullptr;
            for (auto& k : g.copyGroups)
                if (same(k)) last = &k;
            if (!last) {
                CopyGroup& k = g.copyGroups.emplace_back();
                k.gm = gm, k.subMesh = c.subMesh, k.range = mr.mesh->subMesh(c.subMesh), k.mat = m;
                k.cornerHaze = haze, k.receive = mr.receiveShadows;
                k.renderer = const_cast<MeshRenderer*>(&mr);
                k.bounds = b;
                last = &k;
            }
        }
        last->bounds.encapsulate(b);
        last->data.push_back(copyData(model * gm->unpack, c.tint));
    }
}

/// The items of the camera's groups of copies.
void addCopyItems(std::vector<Item>& opaque, std::vector<Item>& blended, const CameraView& cv) {
    for (size_t k = 0; k < g.copyGroups.size(); ++k) {
        const CopyGroup& grp = g.copyGroups[k];
        if (grp.data.empty() || !grp.range.indexCount) continue;
        Item it;
        it.vao = grp.gm->vao;
        it.indexType = grp.gm->indexType;
        it.first = grp.range.indexStart;
        it.count = grp.range.indexCount;
        it.mat = grp.mat;
        it.renderer = grp.renderer;
        it.bounds = grp.bounds;
        const bool isBlended = blendedQueue(*grp.mat);
        it.dist = orderDistance(cv, grp.bounds, isBlended);
        it.queue = grp.mat->renderQueue;
        it.receive = grp.receive;
        it.variant = variantOf(*grp.mat, grp.receive) | gl::Instanced;
        if (grp.cornerHaze) it.variant |= gl::VertexHaze;
        it.copyGroup = int(k);
        (isBlended ? blended : opaque).push_back(it);
    }
}

void addDynamic(std::vector<Item>& blended, std::vector<Item>& opaque, Renderer* r, const Material* m, size_t first,
                const Bounds& wb, const CameraView& cv) {
    size_t count = g.stream.size() - first;
    if (!count) return;
    Item it;
    it.vao = g.streamVao;
    it.first = uint32_t(first);
    it.count = uint32_t(count);
    it.mat = m;
    it.model = Mat4(1);
    it.renderer = r;
    it.bounds = wb;
    it.dist = orderDistance(cv, wb, blendedQueue(*m));
    it.queue = m->renderQueue;
    it.dynamic = true;
    it.receive = false;
    it.variant = variantOf(*m, false);
    (blendedQueue(*m) ? blended : opaque).push_back(it);
}

const Material* firstMaterial(Renderer* r, ShaderKind fallback) {
    const auto& mats = r->sharedMaterials();
    if (!mats.empty() && mats[0]) return mats[0].get();
    return defaultMaterial(fallback).get();
}

void buildParticles(ParticleSystem& ps, const CameraView& cv) {
    const Transform& t = ps.transform();
    bool world = ps.simulationSpace == ParticleSpace::World;
    const Mat4& m = t.localToWorld();
    Vec3 n = -cv.fwd;
    for (const auto& q : ps.particles()) {
        Vec3 p = world ? q.position : Vec3(m * Vec4(q.position, 1));
        float life = q.age / q.lifetime;
        float size = q.size * (ps.sizeAtStart + (ps.sizeAtEnd - ps.sizeAtStart) * life) * 0.5f;
        float a = q.rotation * kDeg2Rad;
        Vec3 r = (cv.right * std::cos(a) + cv.up * std::sin(a)) * size;
        Vec3 u = (cv.up * std::cos(a) - cv.right * std::sin(a)) * size;
        pushQuad(g.stream, p, r, u, n, q.color, {0, 0, 1, 1});
    }
}

void buildLine(LineRenderer& lr, const CameraView& cv) {
    int n = lr.positionCount();
    if (n < 2) return;
    const Mat4& m = lr.transform().localToWorld();
    std::vector<Vec3> pts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        pts[size_t(i)] = lr.useWorldSpace ? lr.positions[size_t(i)] : Vec3(m * Vec4(lr.positions[size_t(i)], 1));
    if (lr.loop) pts.push_back(pts.front());
    size_t segs = pts.size() - 1;
    for (size_t i = 0; i < segs; ++i) {
        Vec3 a = pts[i], b = pts[i + 1];
        Vec3 d = b - a;
        if (glm::length(d) < 1e-6f) continue;
        float ta = float(i) / float(segs), tb = float(i + 1) / float(segs);
        float wa = (lr.startWidth + (lr.endWidth - lr.startWidth) * ta) * lr.widthMultiplier * 0.5f;
        float wb = (lr.startWidth + (lr.endWidth - lr.startWidth) * tb) * lr.widthMultiplier * 0.5f;
        Vec3 toCam = cv.pos - (a + b) * 0.5f;
        Vec3 side = glm::cross(d, toCam);
        float sl = glm::length(side);
        side = sl > 1e-6f ? side / sl : cv.right;
        Color ca = lerp(lr.startColor, lr.endColor, ta), cb = lerp(lr.startColor, lr.endColor, tb);
        Vec3 nrm = glm::normalize(toCam);
        Vec3 corners[4] = {a - side * wa, a + side * wa, b + side * wb, b - side * wb};
        Color cols[4] = {ca, ca, cb, cb};
        Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            std::memcpy(v[k].p, &corners[k], 12);
            std::memcpy(v[k].n, &nrm, 12);
            v[k].c[0] = byte(cols[k].r), v[k].c[1] = byte(cols[k].g), v[k].c[2] = byte(cols[k].b),
            v[k].c[3] = byte(cols[k].a);
            v[k].uv[0] = k < 2 ? ta : tb;
            v[k].uv[1] = (k == 0 || k == 3) ? 0.f : 1.f;
        }
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int k : order) g.stream.push_back(v[k]);
    }
}

void buildBillboard(Renderer& r, Vec2 size, bool billboard, Color color, Vec4 uv, bool flipX, bool flipY,
                    const CameraView& cv, Vec3 offset = Vec3(0)) {
    const Transform& t = r.transform();
    Vec3 s = t.lossyScale();
    Vec3 c = t.position() + offset;
    Vec3 right, up, n;
    if (billboard) {
        right = cv.right * size.x * 0.5f * s.x;
        up = cv.up * size.y * 0.5f * s.y;
        n = -cv.fwd;
    } else {
        right = t.right() * size.x * 0.5f * s.x;
        up = t.up() * size.y * 0.5f * s.y;
        n = -t.forward();
    }
    if (flipX) uv.x += uv.z, uv.z = -uv.z;
    if (flipY) uv.y += uv.w, uv.w = -uv.w;
    pushQuad(g.stream, c, right, up, n, color, uv);
}

/// The texels of a `size`-texel map seen through `lightVP` that a box may cover, with one to spare on each side.
glm::ivec4 texelRect(const Mat4& lightVP, const Bounds& b, int size) {
    Vec2 lo{std::numeric_limits<float>::infinity()}, hi{-std::numeric_limits<float>::infinity()};
    for (int k = 0; k < 8; ++k) {
        Vec3 c = b.center + b.extents * Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
        Vec2 q = (Vec2(lightVP * Vec4(c, 1)) * 0.5f + 0.5f) * float(size);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    auto at = [size](float v) { return int(std::clamp(v, 0.f, float(size))); };
    return {at(std::floor(lo.x) - 1), at(std::floor(lo.y) - 1), at(std::ceil(hi.x) + 1), at(std::ceil(hi.y) + 1)};
}

float shadowRange() {
    const auto& q = quality::current();
    return q.shadows ? q.shadowDistance : 0.f;
}

/// Draws the copies of `mr` (MeshRenderer::copies) that the light's frustum holds into the bound depth map, as
/// drawCasters does, through the instanced caster program; `p`, whose view-projection they share, is in use
/// again after.
void castCopies(gl::Program& p, const Frustum& lf, const MeshRenderer& mr, GpuMesh* gm,
                std::vector<glm::ivec4>* covered, const Mat4& lightVP, int size) {
    gl::Program* ip = gl::program(gl::Depth | gl::Instanced);
    if (!ip) return;
    Mat4 vp{1};
    glGetUniformfv(p.id, p.viewProj, &vp[0][0]);
    glUseProgram(ip->id);
    glUniformMatrix4fv(ip->viewProj, 1, GL_FALSE, &vp[0][0]);
    const Mat4 identity{1};
    glUniformMatrix4fv(ip->model, 1, GL_FALSE, &identity[0][0]);
    const auto& mats = mr.sharedMaterials();
    const Material* m = mats.empty() ? nullptr : mats.front().get();
    if (m && m->doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    const int subs = mr.mesh->subMeshCount();
    // The shadow pass reads only the positions: a plainer copy of the triangles serves where there is one.
    const bool plain = gm->plain.size() == size_t(subs);
    const Mat4& pose = mr.transform().localToWorld();
    static std::vector<CopyData> data;
    for (int s = 0; s < subs && !(m && blendedQueue(*m)); ++s) {
        data.clear();
        for (const MeshRenderer::Copy& c : mr.copies) {
            if (c.subMesh != s) continue;
            const Mat4 model = pose * c.pose;
            const Bounds b = worldBounds(model, mr.mesh->bounds);
            if (!lf.visible(b)) continue;
            if (covered) covered->push_back(texelRect(lightVP, b, size));
            data.push_back(copyData(model * gm->unpack, c.tint));
        }
        SubMesh sm = plain ? SubMesh{gm->plain[size_t(s)].first, gm->plain[size_t(s)].second} : mr.mesh->subMesh(s);
        if (data.empty() || !sm.indexCount) continue;
        drawInstanced(plain ? gm->plainVao : gm->vao, gm->indexType, sm.indexStart, sm.indexCount, data);
        g.stats.shadowDraws++;
    }
    glUseProgram(p.id);
}

/// Draws casters into the bound depth map with the light's view-projection already set on `p`; with `covered`,
/// adds the texel rectangle of the `size`-texel map each drawn caster may have written, seen through `lightVP`.
template <class List>
void drawCasters(gl::Program& p, const Frustum& lf, const List& casters, std::vector<glm::ivec4>* covered = nullptr,
                 const Mat4& lightVP = Mat4(1), int size = 0) {
    for (Renderer* r : casters) {
        MeshPtr mesh;
        GpuMesh* gm = nullptr;
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            mesh = mr->mesh;
            gm = gpuMesh(mesh);
        } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            auto it = g.skinned.find(sr);
            if (it != g.skinned.end()) {
                mesh = it->second;
                gm = gpuMesh(mesh, true);
            }
        }
        if (!gm || r->lodHidden()) continue;
        Bounds wb = r->bounds();
        if (!lf.visible(wb)) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(r); mr && !mr->copies.empty()) {
            castCopies(p, lf, *mr, gm, covered, lightVP, size);
            continue;
        }
        const Mat4& pose = r->transform().localToWorld();
        auto cast = [&](const Mat4& model, const Bounds& wb, bool plain) {
            if (covered) {
                // A posed mesh's own box holds its corners wherever its bones took them.
                Bounds b = wb;
                b.encapsulate(worldBounds(model, mesh->bounds));
                covered->push_back(texelRect(lightVP, b, size));
            }
            Mat4 unpacked = model * gm->unpack;
            glUniformMatrix4fv(p.model, 1, GL_FALSE, &unpacked[0][0]);
            // The shadow pass reads only the positions: the mesh's own layout serves, with no second one to keep.
            glBindVertexArray(plain ? gm->plainVao : gm->vao);
            const auto& mats = r->sharedMaterials();
            int subs = mesh->subMeshCount();
            for (int s = 0; s < subs; ++s) {
                const Material* m = mats.empty() ? nullptr : mats[size_t(std::min(s, int(mats.size()) - 1))].get();
                if (m && blendedQueue(*m)) continue;
                SubMesh sm = mesh->subMesh(s);
                if (!sm.indexCount) continue;
                if (m && m->doubleSided)
                    glDisable(GL_CULL_FACE);
                else
                    glEnable(GL_CULL_FACE);
                if (plain) sm = {gm->plain[size_t(s)].first, gm->plain[size_t(s)].second};
                if (!sm.indexCount) continue;
                forEachRun(
                    *gm, s, sm, model, wb, [&](const Bounds& b) { return lf.visible(b); },
                    [](const Bounds&) { return false; }, [](const Bounds&) { return false; },
                    [&](uint32_t first, uint32_t count, const Bounds&, bool) {
                        glDrawElements(GL_TRIANGLES, GLsizei(count), gm->indexType,
                                       (void*)(uintptr_t(first) * indexSize(gm->indexType)));
                        g.stats.draws++;
                        g.stats.shadowDraws++;
                    });
            }
        };
        const std::vector<Mat4>* instances = nullptr;
        if (auto* mr = dynamic_cast<MeshRenderer*>(r); mr && !mr->instances.empty()) instances = &mr->instances;
        if (!instances) {
            cast(pose, wb, gm->plain.size() == size_t(mesh->subMeshCount()));
            continue;
        }
        for (const Mat4& at : *instances) {
            Mat4 model = pose * at;
            Bounds ib = worldBounds(model, mesh->bounds);
            if (lf.visible(ib)) cast(model, ib, false);
        }
    }
}

void beginDepthPass(GLuint fbo, int size, bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Faces turned away from the sun are dropped before they cost anything; closed shapes still cast whole.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Two steps of a 24-bit depth: the same offset in the map's 16 bits as when it had 24.
    glPolygonOffset(1.5f, 2.f / 256);
}

/// The still casters of the frame, and a key that changes when that set does.
uint64_t stillKey(const std::vector<Renderer*>& still) {
    uint64_t k = 1469598103934665603ull ^ still.size();
    for (Renderer* r : still) k = (k ^ uint64_t(uintptr_t(r))) * 1099511628211ull;
    return k;
}

/// Most frames a map of still shadows drawn ahead of need is spread over.
constexpr float kStillSpreadMost = 24;

/// Triangles a still caster draws into a map: none while its level of detail is hidden, those of its
/// plainer copy where it casts from one.
uint64_t casterTriangles(Renderer* r) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (r->lodHidden() || !mr || !mr->mesh) return 0;
    GpuMesh* gm = gpuMesh(mr->mesh);
    uint64_t n = 0;
    if (!mr->copies.empty()) {
        for (const auto& c : mr->copies)
            if (c.subMesh >= 0 && c.subMesh < mr->mesh->subMeshCount())
                n += mr->mesh->subMesh(c.subMesh).indexCount / 3;
        return n;
    }
    if (gm && mr->instances.empty() && gm->plain.size() == size_t(mr->mesh->subMeshCount()))
        for (const auto& [first, count] : gm->plain) n += count / 3;
    else
        for (int s = 0; s < mr->mesh->subMeshCount(); ++s) n += mr->mesh->subMesh(s).indexCount / 3;
    return n * std::max<uint64_t>(1, mr->instances.size());
}

/// Where a map of still shadows around `centre` lies in the sun's view.
void frameStillMap(State::StaticShadows& m, Vec3 centre, Vec3 dir, float radius, int size) {
    Vec3 upv = std::abs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    float back = 150.f;
    Mat4 lightView = glm::lookAtLH(Vec3(0), dir, upv);
    // Snapped to whole texels so that shadows do not crawl when the map is redrawn.
    float texel = 2 * radius / float(size);
    Vec3 lc = Vec3(lightView * Vec4(centre, 1));
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    Mat4 proj = glm::orthoLH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, lc.z - radius - back,
                                lc.z + radius);
    m.lightVP = proj * lightView;
    m.texel = texel;
    // About two texels of depth, in the map's 0..1 depth range.
    m.depthBias = 2.f * texel / (2.f * radius + back);
    m.center = centre;
    m.sunDir = dir;
}

/// Draws casters into a map of still shadows, clearing it first when asked.
template <class List>
void drawStill(gl::Program& p, State::StaticShadows& m, const List& casters, bool clear) {
    beginDepthPass(m.fbo, m.size, clear);
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &m.lightVP[0][0]);
    Frustum lf;
    lf.from(m.lightVP);
    drawCasters(p, lf, casters);
    glDisable(GL_POLYGON_OFFSET_FILL);
    g.stats.shadowCacheRedrawn = true;
}

/// Draws the sun's shadow map around the camera. Still casters (Renderer::isStatic) are drawn into a map
/// that is kept while the camera stays within a margin of where it was drawn; each frame copies it and adds
/// the moving casters, so that a frame pays only for what moves. Once the camera is half way to the margin,
/// the next map is drawn a share a frame, centred ahead of it, and takes over when done, so that no single
/// frame draws every still shadow while the camera moves.
void shadowPass(const CameraView& cv, const Lights& L, const std::vector<Renderer*>& casters,
                const std::vector<Renderer*>& still) {
    g.shadowOn = false;
    float range = shadowRange();
    if (!L.sun || L.sun->shadows == LightShadows::None || range <= 0 || (casters.empty() && still.empty())) return;
    int size = quality::current().shadowMapSize;
    ensureShadowMap(size);
    gl::Program* p = gl::program(gl::Depth);
    if (!p) return;
    // The map covers a circle around the camera: the shadow range and a margin to move in before it is
    // drawn again. The margin grows with the range so that the map is redrawn about as often at any level.
    float margin = std::max(range * 0.25f, 10.f);
    float radius = std::min(range, cv.farP) + margin;
    Vec3 dir = L.sunDir;
    auto& st = g.still;
    uint64_t key = stillKey(still);
    bool redraw =
        !st.valid || st.size != size || st.range != range || st.key != key || glm::dot(st.sunDir, dir) < 0.99999f;
    float moved = glm::length(cv.pos - st.center);
    if (redraw) {
        g.nextStarted = false;
        ensureStillMap(st, size);
        frameStillMap(st, cv.pos, dir, radius, size);
        st.range = range;
        st.key = key;
        st.valid = true;
        drawStill(*p, st, still, true);
        ++g.stillVersion;
    } else {
        auto& nx = g.next;
        // A map begun for elsewhere (the camera jumped) is begun again here.
        if (g.nextStarted &&
            (nx.size != size || nx.key != key || (moved > margin && glm::length(cv.pos - nx.center) > margin)))
            g.nextStarted = false;
        if (!g.nextStarted && moved > margin * 0.5f) {
            // Centred as far ahead as the camera has come, so that it lasts as long as this one did.
            ensureStillMap(nx, size);
            frameStillMap(nx, moved > margin ? cv.pos : cv.pos + (cv.pos - st.center), dir, radius, size);
            nx.range = range;
            nx.key = key;
            Frustum lf;
            lf.from(nx.lightVP);
            g.nextCasters.clear();
            g.nextUpTo.assign(1, 0);
            for (size_t i = 0; i < still.size(); ++i)
                if (lf.visible(still[i]->bounds())) {
                    g.nextCasters.push_back(uint32_t(i));
                    g.nextUpTo.push_back(g.nextUpTo.back() + casterTriangles(still[i]));
                }
            g.nextDone = 0;
            g.nextStarted = true;
        }
        if (g.nextStarted) {
            // Spread evenly, by triangles, over the frames the camera takes at its last frame's pace to come
            // most of the way to the margin, so that no frame draws much more than the others.
            size_t n = g.nextCasters.size(), to = n;
            if (moved <= margin) {
                float step = glm::length(cv.pos - g.shadowCamera), room = std::max(0.9f * margin - moved, 0.f);
                float frames = step * kStillSpreadMost > room ? std::max(room / step, 1.f) : kStillSpreadMost;
                uint64_t done = g.nextUpTo[g.nextDone];
                uint64_t until = done + uint64_t(double(g.nextUpTo[n] - done) / double(frames));
                to = std::min(n, g.nextDone + 1);
                while (to < n && g.nextUpTo[to + 1] <= until) ++to;
            }
            std::vector<Renderer*> share;
            for (size_t i = g.nextDone; i < to; ++i) share.push_back(still[g.nextCasters[i]]);
            drawStill(*p, nx, share, g.nextDone == 0);
            g.nextDone = to;
            if (to == n) {
                nx.valid = true;
                std::swap(st, nx);
                ++g.stillVersion;
                g.nextStarted = false;
            }
        }
    }
    g.shadowCamera = cv.pos;
    Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    g.shadowMat = bias * st.lightVP;
    g.shadowTexel = st.texel;
    g.shadowDepthBias = st.depthBias;

    // This frame's map: the still shadows, then what moves. Where it was copied from the same kept map last
    // frame, only what last frame's moving casters covered is copied again. The copy is clipped by the scissor,
    // which the last frame's UI may have left on.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, st.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.shadowFbo);
    glDisable(GL_SCISSOR_TEST);
    if (g.copiedVersion != g.stillVersion || g.copiedSize != size) g.moverRects.assign(1, {0, 0, size, size});
    // Many small copies cost more than one that holds them all.
    if (g.moverRects.size() > 16) {
        glm::ivec4 all = g.moverRects[0];
        for (const auto& r : g.moverRects)
            all = {std::min(all.x, r.x), std::min(all.y, r.y), std::max(all.z, r.z), std::max(all.w, r.w)};
        g.moverRects.assign(1, all);
    }
    for (const auto& r : g.moverRects)
        if (r.z > r.x && r.w > r.y)
            glBlitFramebuffer(r.x, r.y, r.z, r.w, r.x, r.y, r.z, r.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    g.copiedVersion = g.stillVersion;
    g.copiedSize = size;
    g.moverRects.clear();
    beginDepthPass(g.shadowFbo, size, false);
    glUseProgram(p->id);
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, &st.lightVP[0][0]);
    Frustum lf;
    lf.from(st.lightVP);
    drawCasters(*p, lf, casters, &g.moverRects, st.lightVP, size);
    glDisable(GL_POLYGON_OFFSET_FILL);
    g.shadowOn = true;
}

/// Frees the sun's shadow maps and the programs that cast or receive shadows once the graphics level draws
/// none, before the frame's own programs compile: a level without shadows never samples them, and the
/// software renderer keeps a megabyte or more for each program. They come back when a level with shadows
/// draws.
void releaseShadows() {
    if (shadowRange() > 0) {
        g.shadowsHeld = true;
        return;
    }
    if (!g.shadowsHeld) return;
    g.shadowsHeld = false;
    GLuint texs[] = {g.shadowTex, g.still.tex, g.next.tex};
    glDeleteTextures(3, texs);
    GLuint fbos[] = {g.shadowFbo, g.still.fbo, g.next.fbo};
    glDeleteFramebuffers(3, fbos);
    g.shadowTex = g.shadowFbo = 0;
    g.shadowSize = 0;
    g.still = {};
    g.next = {};
    g.nextStarted = false;
    g.copiedVersion = ~0ull;
    g.shadowOn = false;
    gl::releasePrograms(gl::Shadows | gl::Depth);
}

/// Cells of the occlusion grid across and up one cell of the sky's grid.
constexpr int kSkyCellW = kOcclusionW / gl::kSkyColumns, kSkyCellH = kOcclusionH / gl::kSkyRows;
static_assert(kSkyCellW * gl::kSkyColumns == kOcclusionW && kSkyCellH * gl::kSkyRows == kOcclusionH,
              "a cell of the sky's grid is a whole number of the occlusion grid's");

/// Draws the sky behind what the opaque pass left uncovered. The cells of its grid that the occluders wholly
/// cover before the far plane are left out: every pixel there would be tested against the depth only to be
/// passed over, and testing the whole picture costs about as much as shading the sky that shows. Only the cells
/// that the sun's disc may reach are drawn with it.
void drawSky(const CameraView& cv, const Lights& L, const Occlusion& occlusion) {
    gl::Program* plain = gl::program(gl::Sky);
    if (!plain) return;
    const RenderSettings& rs = renderSettings();
    Mat4 inv = glm::inverse(cv.viewProj);
    float drift = float(time::time()) * rs.cloudSpeed;
    auto towards = [&](float x, float y) {
        Vec4 f = inv * Vec4(x, y, 1, 1);
        return glm::normalize(Vec3(f) / f.w - cv.pos);
    };
    // The disc reaches about 8 degrees from the sun's centre; a pixel there lies in a cell whose corners are
    // within that and the cell's span, which is widest across the middle of the picture.
    const float span =
        std::acos(std::clamp(glm::dot(towards(0, 0), towards(2.f / gl::kSkyColumns, 2.f / gl::kSkyRows)), -1.f, 1.f));
    const float sunNear = std::cos(std::min(8 * kDeg2Rad + 1.5f * span, kPi));
    auto use = [&](gl::Program& p) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, &inv[0][0]);
        glUniform3fv(p.camPos, 1, &cv.pos[0]);
        glUniform3f(p.skyTop, rs.skyTop.r, rs.skyTop.g, rs.skyTop.b);
        glUniform3f(p.skyHorizon, rs.skyHorizon.r, rs.skyHorizon.g, rs.skyHorizon.b);
        glUniform3f(p.skyGround, rs.skyGround.r, rs.skyGround.g, rs.skyGround.b);
        glUniform3f(p.cloudColor, rs.cloudColor.r, rs.cloudColor.g, rs.cloudColor.b);
        glUniform1f(p.cloudCover, std::clamp(rs.cloudCover, 0.f, 1.f));
        glUniform2f(p.cloudOffset, drift, drift * 0.37f);
        glUniform3fv(p.sunDir, 1, &L.sunDir[0]);
        glUniform3fv(p.sunColor, 1, &L.sunColor[0]);
        if (p.sunNear >= 0) glUniform1f(p.sunNear, sunNear);
    };
    // A pixel's cosine to the sun lies between those at its cell's corners, as the grid's vertices work them
    // out; a cell with every corner below the least the disc reaches shows none of it.
    constexpr int cells = gl::kSkyColumns * gl::kSkyRows;
    std::array<float, (gl::kSkyColumns + 1) * (gl::kSkyRows + 1)> toSun;
    for (int j = 0; j <= gl::kSkyRows; ++j)
        for (int i = 0; i <= gl::kSkyColumns; ++i)
            toSun[size_t(j * (gl::kSkyColumns + 1) + i)] = std::max(
                glm::dot(towards(float(i) / gl::kSkyColumns * 2 - 1, float(j) / gl::kSkyRows * 2 - 1), -L.sunDir), 0.f);
    auto nearSun = [&](int cell) {
        const size_t i = size_t(cell % gl::kSkyColumns), j = size_t(cell / gl::kSkyColumns),
                     row = size_t(gl::kSkyColumns + 1);
        const float most = std::max(
            {toSun[j * row + i], toSun[j * row + i + 1], toSun[(j + 1) * row + i], toSun[(j + 1) * row + i + 1]});
        return most > sunNear - 1e-3f;
    };
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.clouds);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(g.emptyVao);
    // A draw for each run of cells left in view, in the grid's order (row by row, from the bottom): first those
    // away from the sun, then those near it.
    const float within = cv.farP * 0.999f;
    std::array<bool, cells> shown, disc;
    bool anyDisc = false;
    for (int cell = 0; cell < cells; ++cell) {
        const int i = cell % gl::kSkyColumns * kSkyCellW, j = cell / gl::kSkyColumns * kSkyCellH;
        shown[size_t(cell)] = !occlusion.covers(i, j, i + kSkyCellW, j + kSkyCellH, within);
        disc[size_t(cell)] = shown[size_t(cell)] && nearSun(cell);
        anyDisc = anyDisc || disc[size_t(cell)];
    }
    for (bool withDisc : {false, true}) {
        if (withDisc && !anyDisc) break;
        gl::Program* p = withDisc ? gl::program(gl::Sky | gl::SunDisc) : plain;
        if (!p) continue;
        use(*p);
        int from = 0;
        for (int cell = 0; cell <= cells; ++cell) {
            if (cell < cells && shown[size_t(cell)] && disc[size_t(cell)] == withDisc) continue;
            if (cell > from) {
                glDrawArrays(GL_TRIANGLES, 6 * from, 6 * (cell - from));
                g.stats.draws++;
            }
            from = cell + 1;
        }
    }
    glDepthMask(GL_TRUE);
}

/// The box around a thing and its shadow on ground as far below its foot as it is tall, or three metres.
Bounds withShadow(const Bounds& b, Vec3 sunDir, float longest) {
    float drop = 2 * b.extents.y + std::max(2 * b.extents.y, 3.f);
    Vec3 along = sunDir * std::min(drop / std::max(-sunDir.y, 0.2f), longest);
    return Bounds::fromMinMax(glm::min(b.min(), b.min() + along), glm::max(b.max(), b.max() + along));
}

/// Opaque triangles handed to the GL between flushes: the software renderer's threads start on the first
/// of them while the rest are still being set up on this one, and what is left for them after the last
/// flush is short.
constexpr uint32_t kFlushTriangles = 5000;

/// Batches of the opaque pass handed over that the software renderer may still be drawing when the next one
/// is handed over.
constexpr size_t kBatchesInFlight = 3;

/// Hands the triangles set up so far over to be drawn. The software renderer keeps what it set up for each batch
/// it was handed (its bins, about a megabyte for 5,000 triangles) until it takes that batch up again, and takes
/// a new one whenever all it has are still being drawn: the level-3 drive set triangles up faster than the
/// threads shaded them, so that it came to hold about a frame's worth of batches, some 14 MB that stayed through
/// the level-0 drive after it. Waiting here while more than kBatchesInFlight are still being drawn keeps it to a
/// few, and the threads still have the next ones to start on.
void handOver() {
    glFlush();
    if (!g.software) return;
    g.handed.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    while (g.handed.size() > kBatchesInFlight) {
        glClientWaitSync(g.handed.front(), 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(g.handed.front());
        g.handed.erase(g.handed.begin());
    }
}

/// Opaque things are drawn near first in steps of this many metres.
constexpr float kSortStep = 4;

/// Things are drawn from this many pixels tall.
constexpr float kTinyPixels = 1.5f;

/// Draws one camera into the bound frame buffer, whose drawable area is x, y, w, h.
void drawCamera(Camera& cam, GLuint fbo, int x, int y, int w, int h, bool withShadows) {
    CameraView cv = makeView(cam, w, h);
    Lights L = gatherLights();
    Frustum fr;
    fr.from(cv.viewProj);
    uint32_t mask = cam.cullingMask;

    for (LODGroup* lg : LODGroup::all()) lg->select(cv.pos, cv.fov, cam.orthographic, cam.orthographicSize);

    // What the occluders hide from the camera that draws the scene with its shadows.
    static Occlusion occlusion;
    occlusion.on = false;
    if (withShadows) occlusion.build(cv, fr);

    std::vector<Item> opaque, blended;
    std::vector<Renderer*> casters, still;
    g.stream.clear();
    g.copyGroups.clear();
    float shadowR = shadowRange();
    const float tinyBelow = kTinyPixels * 2.f * std::tan(cv.fov * 0.5f * kDeg2Rad) / float(std::max(h, 1));
    // A thing looks its size times this over its distance of the screen's height tall, as LODGroup reckons.
    // Pixels a metre at a distance of one metre.
    const float pixelsPerMetre = float(std::max(h, 1)) / (2.f * std::tan(cv.fov * 0.5f * kDeg2Rad));
    const float lodScale =
        LODGroup::bias * quality::current().lodBias / (2.f * std::tan(std::max(cv.fov, 1.f) * 0.5f * kDeg2Rad));
    // The list holds the active and enabled renderers alone (they join it on enabling and leave on
    // disabling), so only those destroyed during this frame, which leave at its end, are passed over here.
    for (Renderer* r : Renderer::all()) {
        if (r->destroyPending()) continue;
        if (!(mask & (1u << (r->object().layer & 31)))) continue;
        // Still casters are listed whatever level of detail shows, so that switching levels does not
        // redraw their shadows; the levels shown when the map is drawn cast.
        if (withShadows && r->isStatic && r->castShadows) still.push_back(r);
        if (r->lodHidden()) continue;
        Bounds wb = r->bounds();
        Vec3 nearest = glm::clamp(cv.pos, wb.min(), wb.max());
        float nd = glm::length(nearest - cv.pos);
        // A moving thing casts when its shadow can fall in view.
        bool castsHere = withShadows && r->castShadows && !r->isStatic && nd <= shadowR + 150.f &&
                         fr.visible(withShadow(wb, L.sunDir, shadowR));
        const float layerCull = cam.layerCullDistances[size_t(r->object().layer & 31)];
        const float reach = layerCull > 0 ? std::min(layerCull, cv.farP) : cv.farP;
        // Things under about a pixel and a half tall at the drawn size are left out.
        auto seen = [&](const Bounds& b) {
            float d = glm::length(glm::clamp(cv.pos, b.min(), b.max()) - cv.pos);
            return d <= reach && (cam.orthographic || 2.f * glm::length(b.extents) >= d * tinyBelow) && fr.visible(b) &&
                   !occlusion.hidden(b);
        };
        bool inView = seen(wb);
        // The parts of a large mesh are culled as a renderer is.
        auto keep = [&](const Bounds& b) {
            return glm::length(glm::clamp(cv.pos, b.min(), b.max()) - cv.pos) <= reach && fr.visible(b);
        };
        // and those wholly behind the occluders are left out.
        auto hidden = [&](const Bounds& b) { return occlusion.hidden(b); };
        if (!inView && !castsHere) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            GpuMesh* gm = gpuMesh(mr->mesh);
            if (!gm) continue;
            if (castsHere) casters.push_back(r);
            if (!inView) continue;
            r->setVisibleFlag(true);
            // The plainest copy along the mesh's chain of plainer ones that a box of it looks small enough for.
            auto plainest = [&](const Bounds& at, GpuMesh*& drawn) {
                const Mesh* shown = mr->mesh.get();
                const float centre = glm::length(at.center - cv.pos);
                const float looked = 2.f * std::max({at.extents.x, at.extents.y, at.extents.z}) * lodScale *
                                     quality::plainerScale(centre);
                while (!cam.orthographic && shown->plainer && looked < shown->plainerBelow * centre) {
                    GpuMesh* pm = gpuMesh(shown->plainer);
                    if (!pm) break;
                    drawn = pm;
                    shown = shown->plainer.get();
                }
                return shown;
            };
            if (!mr->copies.empty()) {
                // Each copy is culled as a renderer is, but that it is drawn as far past the draw distance as
                // the pieces of a large mesh reach, as if its copies were baked into one.
                gatherCopies(*mr, gm, cv, [&](const Bounds& b) {
                    float d = glm::length(glm::clamp(cv.pos, b.min(), b.max()) - cv.pos);
                    return d <= reach + kChunkSize &&
                           (cam.orthographic || 2.f * glm::length(b.extents) >= d * tinyBelow) && fr.visible(b) &&
                           !occlusion.hidden(b);
                });
                continue;
            }
            if (!mr->instances.empty()) {
                // Each copy is culled, and its copy chosen, as a renderer's is.
                for (const Mat4& at : mr->instances) {
                    Mat4 model = r->transform().localToWorld() * at;
                    Bounds ib = worldBounds(model, mr->mesh->bounds);
                    if (!seen(ib)) continue;
                    GpuMesh* drawn = gm;
                    const Mesh* shown = plainest(ib, drawn);
                    addMeshItems(opaque, blended, r, drawn, *shown, model, ib, cv, keep, hidden);
                }
                continue;
            }
            const Mesh* shown = plainest(wb, gm);
            addMeshItems(opaque, blended, r, gm, *shown, r->transform().localToWorld(), wb, cv, keep, hidden);
        } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            if (!sr->mesh) continue;
            auto& baked = g.skinned[sr];
            if (!baked) baked = std::make_shared<Mesh>();
            sr->bakeMesh(*baked);
            GpuMesh* gm = gpuMesh(baked, true);
            if (!gm) continue;
            if (castsHere) casters.push_back(r);
            if (!inView) continue;
            r->setVisibleFlag(true);
            // The plainest copy whose cell, at the nearest point, looks under kFarCellPixels of a pixel.
            const GpuMesh::Far* far = nullptr;
            if (!cam.orthographic)
                for (const auto& level : gm->far)
                    if (level.cell * pixelsPerMetre * quality::plainerScale(nd) <= kFarCellPixels * std::max(nd, 0.01f))
                        far = &level;
            addMeshItems(opaque, blended, r, gm, *baked, r->transform().localToWorld(), wb, cv, keep, hidden, far);
        } else if (inView) {
            size_t first = g.stream.size();
            const Material* m = nullptr;
            if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
                buildParticles(*ps, cv);
                m = firstMaterial(r, ShaderKind::Particles);
            } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
                buildLine(*lr, cv);
                m = firstMaterial(r, ShaderKind::Lines);
            } else if (auto* sp = dynamic_cast<SpriteRenderer*>(r)) {
                buildBillboard(*sp, sp->size, sp->billboard, sp->color, sp->uvRect, sp->flipX, sp->flipY, cv);
                const auto& mats = r->sharedMaterials();
                if (!mats.empty() && mats[0]) {
                    m = mats[0].get();
                } else {
                    auto& sm = g.quadMaterials[sp];
                    if (!sm) sm = Material::create("Sprite", ShaderKind::Particles);
                    if (sm->mainTexture() != sp->texture) sm->setMainTexture(sp->texture);
                    m = sm.get();
                }
            } else if (auto* tm = dynamic_cast<TextMesh*>(r)) {
                TexturePtr tex = tm->texture();
                Vec2 sz = tm->size();
                // Anchored at the start or the end: shift the quad along its own right.
                float shift = tm->anchor == TextMesh::Anchor::Left    ? 0.5f
                              : tm->anchor == TextMesh::Anchor::Right ? -0.5f
                                                                      : 0.f;
                Vec3 right = tm->billboard ? cv.right : tm->transform().right();
                buildBillboard(*tm, sz, tm->billboard, tm->color, {0, 0, 1, 1}, false, false, cv,
                               right * (shift * sz.x * tm->transform().lossyScale().x));
                auto& sm = g.quadMaterials[tm];
                if (!sm) sm = Material::create("Text", ShaderKind::Particles);
                if (sm->mainTexture() != tex) sm->setMainTexture(tex);
                m = sm.get();
            }
            if (m && g.stream.size() > first) {
                r->setVisibleFlag(true);
                addDynamic(blended, opaque, r, m, first, wb, cv);
            }
        }
    }

    addCopyItems(opaque, blended, cv);

    if (withShadows)
        shadowPass(cv, L, casters, still);
    else
        g.shadowOn = false;
    // Shadows were decided after the variants were chosen; fix receivers up. A view at a level that draws
    // shadows but with no sun yet (the first frames of a level, before the scene that lights it appears)
    // draws its receivers with the shadowed variants all the same, at no strength and with no sunlight to
    // take away: the picture is the same, and they are the programs the lit scene uses, where variants of
    // their own would each keep their compiled code for good.
    if (g.shadowOn || (withShadows && !L.sun && shadowRange() > 0)) {
        for (auto& it : opaque)
            if ((it.variant & gl::Lit) && it.receive) it.variant |= gl::Shadows;
        for (auto& it : blended)
            if ((it.variant & gl::Lit) && it.receive) it.variant |= gl::Shadows;
    }

    if (!g.stream.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, g.streamVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.stream.size() * sizeof(Vertex)), g.stream.data(), GL_STREAM_DRAW);
    }

    // Restore the camera's target after the shadow pass.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clear) {
        case CameraClear::Sky: {
            Color c = renderSettings().skyHorizon;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.shadowOn ? g.shadowTex : 0);
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    // Opaque: by queue, then near first, so that what lies behind is hidden before its pixels are shaded;
    // things as far away go by shader variant and material to save state changes. Low, flat things (the
    // ground, roads, pavements) come after the rest of their queue: seen from above they hide little but what
    // lies under them, while what stands on them hides much of them, so that far fewer of their pixels are
    // shaded only to be covered.
    for (Item& it : opaque)
        it.lowFlat = it.bounds.max().y < cv.pos.y &&
                     4 * it.bounds.extents.y < std::max(it.bounds.extents.x, it.bounds.extents.z);
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.lowFlat != b.lowFlat) return b.lowFlat;
        float da = std::floor(a.dist * (1 / kSortStep)), db = std::floor(b.dist * (1 / kSortStep));
        if (da != db) return da < db;
        if (a.variant != b.variant) return a.variant < b.variant;
        if (a.mat != b.mat) return a.mat < b.mat;
        return a.dist < b.dist;
    });
    // The software renderer shades only what has been handed over: handing the near things over while the
    // far ones are still being set up lets the two go on side by side.
    uint32_t sinceFlush = 0;
    for (const Item& it : opaque) {
        drawItem(it, cv, L);
        sinceFlush += it.count / 3;
        if (sinceFlush >= kFlushTriangles) {
            handOver();
            sinceFlush = 0;
        }
    }
    if (cam.clear == CameraClear::Sky) drawSky(cv, L, occlusion);

    // Transparent: by queue, then far to near.
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.renderer && b.renderer && a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.dist > b.dist;
    });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Item& it : blended) drawItem(it, cv, L);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    g.stats.cameras++;
}

void releaseMesh(GpuMesh& m) {
    GLuint vaos[] = {m.vao, m.plainVao}, buffers[] = {m.vbo, m.ibo, m.plainIbo};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(3, buffers);
    for (const auto& f : m.far) {
        glDeleteVertexArrays(1, &f.vao);
        glDeleteBuffers(1, &f.ibo);
    }
}

void dropUnused() {
    if (g.frame % 120) return;
    for (auto it = g.meshes.begin(); it != g.meshes.end();) {
        // Meshes long out of sight go, and upload again when seen, unless only the GPU holds their looks.
        auto owner = it->second.owner.lock();
        if (!owner || (g.frame - it->second.lastUsed > 600 && !owner->released() && !owner->looksReleased())) {
            releaseMesh(it->second);
            it = g.meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = g.textures.begin(); it != g.textures.end();) {
        if (it->second.owner.expired()) {
            if (it->second.tex) glDeleteTextures(1, &it->second.tex);
            if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
            if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
            it = g.textures.erase(it);
        } else {
            ++it;
        }
    }
    const auto& live = Renderer::all();
    for (auto* map : {&g.skinned}) {
        for (auto it = map->begin(); it != map->end();) {
            if (std::find(live.begin(), live.end(), it->first) == live.end())
                it = map->erase(it);
            else
                ++it;
        }
    }
    for (auto it = g.quadMaterials.begin(); it != g.quadMaterials.end();) {
        if (std::find(live.begin(), live.end(), it->first) == live.end())
            it = g.quadMaterials.erase(it);
        else
            ++it;
    }
}

Camera* screenCamera() {
    Camera* best = nullptr;
    for (const auto& c : Camera::allCameras()) {
        Camera* cam = c.get();
        if (cam->targetTexture) continue;
        if (!best || cam->priority > best->priority ||
            (cam->priority == best->priority && cam->enableSerial() < best->enableSerial()))
            best = cam;
    }
    return best;
}

/// Copies `from`'s picture into `to`, which is `tw` × `th` pixels. A picture of another size is stretched over
/// it by one full-screen triangle: the software renderer shades that for less than a scaled framebuffer blit,
/// the one pass over every pixel of the window that a lower render scale costs. A picture a whole number of
/// times smaller (the lowest level's half) repeats each of its pixels in a square, which is sharp and costs
/// about a quarter less than sampling it smoothly; other sizes are sampled smoothly.
void blit(Target& from, GLuint to, int tw, int th) {
    gl::Program* p = from.w == tw && from.h == th ? nullptr : gl::program(gl::Blit);
    if (!p) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, from.w, from.h, 0, 0, tw, th, GL_COLOR_BUFFER_BIT,
                          from.w == tw && from.h == th ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, to);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, to);
    glViewport(0, 0, tw, th);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(p->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from.color);
    const GLenum filter = tw % from.w == 0 && th % from.h == 0 && tw / from.w == th / from.h ? GL_NEAREST : GL_LINEAR;
    if (filter != from.filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(filter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(filter));
        from.filter = filter;
    }
    glUniform1i(p->tex, 0);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

/// Stretches the 3D view into `flipped` on the processor: each of the screen's pixels takes the view's pixel
/// under its middle, as sampling the nearest texel would, so that a view a whole number of times smaller
/// fills a square for each of its pixels and one of another size (the dynamic resolution's in-between
/// sizes) repeats its pixels in rows and columns of two widths. The rows run top first. The software
/// renderer shades each of the screen's pixels for a stretch by triangle; reading the view back, repeating
/// its pixels and handing the screen's over costs a fifth of that, though the view must be finished first.
/// It goes in bands of rows that stay in the cache.
void stretchIntoFlipped() {
    constexpr int kBand = 16;  ///< rows of the view
    const int w = g.scene.w, h = g.scene.h, W = g.stretchW, H = g.stretchH;
    // The pixel under the middle of the screen's pixel i of n is the view's (2i + 1) m / 2n of m.
    auto from = [](int i, int n, int m) { return int((int64_t(2 * i + 1) * m) / (int64_t(2) * n)); };
    if (g.mapped != glm::ivec4(w, h, W, H)) {
        g.mapped = {w, h, W, H};
        g.fromColumn.resize(size_t(W));
        for (int x = 0; x < W; ++x) g.fromColumn[size_t(x)] = uint32_t(from(x, W, w));
        // The view is no larger than the screen, so each of its rows shows in at least one.
        g.firstRow.assign(size_t(h) + 1, H);
        for (int y = H - 1; y >= 0; --y) g.firstRow[size_t(from(y, H, h))] = y;
    }
    const bool twice = W == 2 * w;
    g.small.resize(size_t(w) * kBand);
    glBindTexture(GL_TEXTURE_2D, g.flipped.color);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.scene.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Red, green, blue, alpha in memory; the target holds blue first.
    auto swap = [](uint32_t p) { return (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu); };
    for (int y0 = 0; y0 < h; y0 += kBand) {
        const int rows = std::min(kBand, h - y0);
        // The screen's rows lo..hi (bottom first) show the band; `big` holds them top first.
        const int lo = g.firstRow[size_t(y0)], hi = g.firstRow[size_t(y0 + rows)];
        if (hi <= lo) continue;
        g.big.resize(std::max(g.big.size(), size_t(W) * size_t(hi - lo)));
        glReadPixels(0, y0, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, g.small.data());
        for (int r = 0; r < rows; ++r) {
            const int r0 = g.firstRow[size_t(y0 + r)], r1 = g.firstRow[size_t(y0 + r + 1)];
            if (r1 <= r0) continue;
            // The screen's row r0 (bottom first) is the band's hi - 1 - r0 from the top.
            uint32_t* first = &g.big[size_t(hi - 1 - r0) * size_t(W)];
            const uint32_t* in = &g.small[size_t(r) * size_t(w)];
            if (twice) {
                for (int x = 0; x < w; ++x) {
                    const uint64_t q = uint64_t(swap(in[x])) * 0x100000001ull;
                    std::memcpy(first + 2 * x, &q, 8);
                }
            } else {
                for (int x = 0; x < W; ++x) first[x] = swap(in[g.fromColumn[size_t(x)]]);
            }
            // The rows above it that show the same row of the view, nearer the band's top.
            for (int j = 1; j < r1 - r0; ++j) std::memcpy(first - size_t(j) * size_t(W), first, size_t(W) * 4);
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, H - hi, W, hi - lo, GL_BGRA_EXT, GL_UNSIGNED_BYTE, g.big.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.flipped.fbo);
}

/// Stretches the 3D view drawn at a lower render scale over the screen, if it still waits to be, and hands
/// the stretch over at once, so that it is shaded while the UI over it is still being set up.
void stretchScene() {
    if (!g.stretchPending) return;
    g.stretchPending = false;
    if (g.flip) {
        stretchIntoFlipped();
        return;
    }
    blit(g.scene, g.stretchTo, g.stretchW, g.stretchH);
    glFlush();
}

/// Draws a whole frame into `fbo`, which is `sw` × `sh` pixels. A 3D view drawn smaller is stretched over it
/// by stretchScene, when the UI is about to be drawn or the picture is shown or read.
void renderInto(GLuint fbo, int sw, int sh) {
    auto t0 = Clock::now();
    stretchScene();
    ++g.frame;
    float frameMs = g.stats.frameMs, fps = g.stats.fps;
    g.stats = FrameStats{};
    g.stats.frameMs = frameMs;
    g.stats.fps = fps;
    Renderer::beginDrawnFrame();
    releaseShadows();
    Camera* main = screenCamera();
    // With no camera, as while a level loads, the screen is only cleared, at its own size: a smaller view of
    // nothing made its target and the flipped screen (about 9 MB at 1152 x 648, the size the dynamic resolution
    // drops to after a load's slow frames), and the process kept much of that memory after they were freed.
    bool dynamic = main && main->allowDynamicResolution;
    // The level's render scale is a share of the window: a game screen already smaller than the window (the
    // lowest levels ask for one) takes only what is left of it, so that the 3D view is not made smaller twice.
    const float shrunk = std::min(float(g.windowW) / float(std::max(sw, 1)), float(g.windowH) / float(std::max(sh, 1)));
    const float base = !main || main->fullSize ? 1.f : std::min(1.f, quality::renderScale() * std::max(shrunk, 1.f));
    float sx = dynamic ? base * quality::widthScaleFactor() : base;
    float sy = dynamic ? base * quality::heightScaleFactor() : base;
    int rw = std::max(1, int(float(sw) * sx + 0.5f));
    int rh = std::max(1, int(float(sh) * sy + 0.5f));
    g.stats.renderWidth = rw;
    g.stats.renderHeight = rh;

    // Cameras that draw into textures first, lowest priority first.
    std::vector<Camera*> targets;
    for (const auto& c : Camera::allCameras())
        if (c->targetTexture) targets.push_back(c.get());
    std::stable_sort(targets.begin(), targets.end(), [](Camera* a, Camera* b) { return a->priority < b->priority; });
    for (Camera* cam : targets) {
        GpuTexture* gt = gpuTexture(cam->targetTexture);
        if (!gt || !gt->fbo) continue;
        int tw = cam->targetTexture->width(), th = cam->targetTexture->height();
        drawCamera(*cam, gt->fbo, int(cam->viewport.x * tw), int(cam->viewport.y * th),
                   std::max(1, int(cam->viewport.z * tw)), std::max(1, int(cam->viewport.w * th)), false);
    }

    bool scaled = rw != sw || rh != sh;
    if (scaled) {
        ensureTarget(g.scene, rw, rh);
        g.sceneUsed = g.frame;
    } else if (g.scene.fbo && g.frame - g.sceneUsed > kIdleTargetFrames) {
        releaseTarget(g.scene);
    }
    g.flip = scaled && fbo == 0 && g.software && g.bgra && rw <= sw && rh <= sh;
    if (g.flip) {
        ensureFlipped(g.flipped, sw, sh);
        g.flippedUsed = g.frame;
    } else if (g.flipped.fbo && g.frame - g.flippedUsed > kIdleTargetFrames) {
        releaseTarget(g.flipped);
        std::vector<uint32_t>().swap(g.small);
        std::vector<uint32_t>().swap(g.big);
    }
    GLuint sceneFbo = scaled ? g.scene.fbo : fbo;
    if (main) {
        drawCamera(*main, sceneFbo, int(main->viewport.x * rw), int(main->viewport.y * rh),
                   std::max(1, int(main->viewport.z * rw)), std::max(1, int(main->viewport.w * rh)), true);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, rw, rh);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    g.stretchPending = scaled;
    g.stretchTo = g.flip ? g.flipped.fbo : fbo;
    g.stretchW = sw;
    g.stretchH = sh;
    // Shaded while the UI is laid out and set up: sampling the picture waits for it to be finished.
    glFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, g.stretchTo);
    glViewport(0, 0, sw, sh);
    dropUnused();
    static int glErrors = 0;
    if (GLenum e = glGetError(); e != GL_NO_ERROR && glErrors < 5) {
        ++glErrors;
        log::error("Drawing: GL error {:#x} in a frame", unsigned(e));
    }
    g.stats.renderMs = std::chrono::duration<float, std::milli>(Clock::now() - t0).count();
}

/// The system that draws at the end of each frame and moves particles.
class RenderSystem : public System {
public:
    int order() const override { return 1000; }
    void present() override {
        if (g.ready && g.drawing) renderFrame(g.windowW, g.windowH);
    }
};
RenderSystem gSystem;

}  // namespace

bool init() {
    if (g.ready) return true;
    if (!epoxy_is_desktop_gl() && epoxy_gl_version() >= 30) {
        // OpenGL ES 3.0 or later: what we draw with.
    } else if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        log::error("Drawing needs OpenGL ES 3.0; this context offers {} {}.{}",
                   epoxy_is_desktop_gl() ? "desktop OpenGL" : "OpenGL ES", epoxy_gl_version() / 10,
                   epoxy_gl_version() % 10);
        return false;
    }
    glGenTextures(1, &g.white);
    uint8_t white[4] = {255, 255, 255, 255};
    g.white = makeTexture(1, 1, white, true, false);
    g.clouds = makeClouds();
    g.dot = makeDot();
    glGenVertexArrays(1, &g.streamVao);
    glGenBuffers(1, &g.streamVbo);
    glGenBuffers(1, &g.copyVbo);
    glBindVertexArray(g.streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.streamVbo);
    setupVertexLayout();
    glGenVertexArrays(1, &g.emptyVao);
    glBindVertexArray(0);
    {
        const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string name = r ? r : "";
        for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
            if (name.find(soft) != std::string::npos) g.software = true;
        g.bgra = epoxy_has_gl_extension("GL_EXT_texture_format_BGRA8888");
    }
    // The check compiles programs that are drawn with anyway: the shadowed, folded light of the ground and
    // walls, the sky and the shadow caster.
    if (!gl::program(gl::Lit | gl::Shadows | gl::VertexHaze) || !gl::program(gl::Sky) || !gl::program(gl::Depth)) {
        log::error("Drawing cannot start: {}", gl::lastShaderError());
        return false;
    }
    g.ready = true;
    g.shadowsHeld = true;  // the check's shadowed program
    runtime::addSystem(&gSystem);
    log::info("Drawing with {}", describe());
    return true;
}

void shutdown() {
    if (!g.ready) return;
    runtime::removeSystem(&gSystem);
    for (auto& [k, m] : g.meshes) releaseMesh(m);
    for (auto& [k, t] : g.textures) {
        if (t.tex) glDeleteTextures(1, &t.tex);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    g.meshes.clear();
    g.textures.clear();
    g.skinned.clear();
    g.quadMaterials.clear();
    gl::releasePrograms();
    GLuint texs[] = {g.white,    g.clouds,      g.dot,          g.shadowTex,    g.still.tex,
                     g.next.tex, g.scene.color, g.screen.color, g.flipped.color};
    glDeleteTextures(9, texs);
    GLuint fbos[] = {g.shadowFbo, g.still.fbo, g.next.fbo, g.scene.fbo, g.screen.fbo, g.flipped.fbo};
    glDeleteFramebuffers(6, fbos);
    GLuint rbs[] = {g.scene.depth, g.screen.depth};
    glDeleteRenderbuffers(2, rbs);
    glDeleteVertexArrays(1, &g.streamVao);
    glDeleteVertexArrays(1, &g.emptyVao);
    glDeleteBuffers(1, &g.streamVbo);
    glDeleteBuffers(1, &g.copyVbo);
    for (GLsync f : g.handed) glDeleteSync(f);
    int w = g.windowW, h = g.windowH;
    g = State{};
    g.windowW = w;
    g.windowH = h;
}

bool ready() { return g.ready; }

std::string describe() {
    if (!epoxy_gl_version()) return "no context";
    const char* v = (const char*)glGetString(GL_VERSION);
    const char* r = (const char*)glGetString(GL_RENDERER);
    return std::string(v ? v : "?") + " on " + (r ? r : "?");
}

void setDrawing(bool on) { g.drawing = on; }

void upload(const std::shared_ptr<Mesh>& mesh) {
    if (g.ready && g.drawing) gpuMesh(mesh);
}

void pack(Mesh& mesh) {
    if (!mesh.drawOnly || mesh.positions.empty() || mesh.indices.empty() || !indicesInRange(mesh)) return;
    auto p = std::make_shared<PackedMesh>();
    p->format = fillVertices(mesh, p->vertices, p->unpack);
    // As a first upload works them out (a mesh packed ahead is not skinned).
    GpuMesh scratch;
    std::vector<uint32_t> indices = mesh.indices, plain;
    chunkIndices(mesh, indices, scratch);
    plainShadow(mesh, indices, scratch, plain);
    // Worked out from the mesh's own corners above; the GPU holds each distinct corner once.
    p->shortIndices = weldVertices(p->vertices, p->format.stride(), indices, plain) <= 65536;
    indexBytes(indices, p->shortIndices, p->indices);
    indexBytes(plain, p->shortIndices, p->plainIndices);
    p->chunks = std::move(scratch.chunks);
    p->plain = std::move(scratch.plain);
    p->longestEdge = longestEdge(mesh);
    mesh.releaseArrays();
    mesh.packed = std::move(p);
}
bool drawing() { return g.ready && g.drawing; }

void bindScreenTarget() {
    if (!g.ready) return;
    stretchScene();
    glBindFramebuffer(GL_FRAMEBUFFER, g.flip ? g.flipped.fbo : g.screen.fbo);
    glViewport(0, 0, screenWidth(), screenHeight());
}

void renderFrame(int width, int height) {
    if (!g.ready) return;
    stretchScene();
    g.windowW = std::max(width, 1);
    g.windowH = std::max(height, 1);
    int sw = screenWidth(), sh = screenHeight();
    // The game's screen: the window itself, or a requested size scaled to the window at the end.
    if (sw != g.windowW || sh != g.windowH)
        ensureTarget(g.screen, sw, sh);
    else
        releaseTarget(g.screen);
    renderInto(g.screen.fbo, sw, sh);
}

bool screenFlipped() { return g.ready && g.flip; }

void finishFrame() {
    if (!g.ready) return;
    stretchScene();
    if (g.flip) {
        // Turned over on the way, which leaves the software renderer a copy of the rows as they are.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.flipped.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, g.flipped.w, g.flipped.h, 0, g.flipped.h, g.flipped.w, 0, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (g.screen.fbo) {
        blit(g.screen, 0, g.windowW, g.windowH);
    }
}

bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!g.ready) return false;
    stretchScene();
    width = screenWidth();
    height = screenHeight();
    rgba.resize(size_t(width) * size_t(height) * 4);
    const bool flipped = g.flip && g.flipped.w == width && g.flipped.h == height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, flipped ? g.flipped.fbo : g.screen.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (flipped) {
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        return glGetError() == GL_NO_ERROR;
    }
    // Rows come bottom first; images want the top first.
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[size_t(y) * row];
        uint8_t* b = &rgba[size_t(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

bool savePng(const std::string& path) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!readFrame(px, w, h)) return false;
    // Texture keeps the bottom row first.
    auto t = std::make_shared<Texture>(w, h, "screenshot");
    size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&t->rgba()[size_t(h - 1 - y) * row], &px[size_t(y) * row], row);
    return t->savePng(path);
}

void finish() {
    if (g.ready) glFinish();
}

const FrameStats& stats() { return g.stats; }
FrameStats& mutableStats() { return g.stats; }

namespace {
std::vector<FrameTiming> gTimings;  // newest last
size_t gTimingCap = 0;
}  // namespace

void captureFrameTimings() { gTimingCap = 16; }

int latestFrameTimings(int count, FrameTiming* out) {
    int n = std::min<int>(count, int(gTimings.size()));
    for (int i = 0; i < n; ++i) out[i] = gTimings[gTimings.size() - 1 - size_t(i)];
    return n;
}

void recordFrameTiming(double cpuMs, double gpuMs) {
    if (!gTimingCap) return;
    gTimings.push_back({cpuMs, gpuMs});
    if (gTimings.size() > gTimingCap) gTimings.erase(gTimings.begin());
}
int screenWidth() { return screen::width(); }
int screenHeight() { return screen::height(); }
void setScreenSize(int width, int height) {
    g.windowW = std::max(width, 1);
    g.windowH = std::max(height, 1);
}

}  // namespace hy::graphics

namespace hy {

void Camera::render() {
    using namespace graphics;
    if (!g.ready) return;
    ++g.frame;
    if (targetTexture) {
        GpuTexture* gt = gpuTexture(targetTexture);
        if (!gt || !gt->fbo) return;
        int tw = targetTexture->width(), th = targetTexture->height();
        drawCamera(*this, gt->fbo, int(viewport.x * tw), int(viewport.y * th), std::max(1, int(viewport.z * tw)),
                   std::max(1, int(viewport.w * th)), false);
    } else {
        stretchScene();
        int sw = screenWidth(), sh = screenHeight();
        drawCamera(*this, g.screen.fbo, int(viewport.x * sw), int(viewport.y * sh), std::max(1, int(viewport.z * sw)),
                   std::max(1, int(viewport.w * sh)), true);
    }
}

bool Texture::readPixels() {
    using namespace graphics;
    if (!g.ready || !renderTarget_) return false;
    auto it = g.textures.find(this);
    if (it == g.textures.end() || !it->second.fbo) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, it->second.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    ++version_;
    return true;
}

}  // namespace hy
