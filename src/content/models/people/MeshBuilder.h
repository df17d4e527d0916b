#pragma once
#include <functional>
#include <vector>

#include "engine/render/Mesh.h"

namespace hy::people {

/// What a vertex belongs to, so that blend shapes can pick their regions.
enum class Part : uint8_t {
    Torso,
    Arm,
    Hand,
    Leg,
    Shoe,
    Neck,
    Head,
    Nose,
    Eye,
    Pupil,
    Brow,
    Mouth,
    Ear,
    Hair,
    Lid,
    Lash
};

/// Up to two bones a vertex: `a` with weight 1 − t, `b` with weight t.
struct Bind {
    int a = 0, b = 0;
    float t = 0;
    static Bind one(int bone) { return {bone, bone, 0}; }
};

/// A cross-section of a loft: an ellipse (or a rounded rectangle, `square` > 0) around `center` in the
/// plane across `dir`. `side` is the direction of the `rx` half-width; `ry` lies across both.
struct Ring {
    Vec3 center{0};
    Vec3 dir{0, 1, 0};
    float rx = 0.05f, ry = 0.05f;
    Vec3 side{1, 0, 0};
    Color color{};
    Bind bind{};
    float square = 0;  ///< 0 ellipse … 1 nearly a box
};

/// Collects skinned, coloured triangles; every face is wound to face away from the part's inside.
class MeshBuilder {
public:
    std::vector<Vec3> positions;
    std::vector<Color> colors;
    std::vector<glm::u16vec4> bones;
    std::vector<Vec4> weights;
    std::vector<Part> parts;
    std::vector<uint32_t> indices;
    /// Where each vertex sat in its surface (rings: around 0..1, along 0..1), for blend shapes.
    std::vector<Vec2> params;
    /// The centre of the shape each vertex was made around (ring centre, ellipsoid centre).
    std::vector<Vec3> anchors;
    /// The anchor given to vertices made next by vertex() directly.
    Vec3 anchor{0};

    uint32_t vertex(Vec3 p, Color c, Bind b, Part part, Vec2 param = {0, 0});
    /// A triangle facing away from `inside`.
    void triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 inside);

    /// A tube through the rings, closed at either end when asked. `sides` vertices a ring; with `seam` each
    /// ring repeats its first vertex at the end, so that a texture's u runs from 0 to 1 around it.
    void loft(const std::vector<Ring>& rings, int sides, Part part, bool capStart, bool capEnd, bool seam = false);
    /// A closed surface from `f(u, v)` over u around (0..1, wrapping) and v from top (0) to bottom (1),
    /// colour and bones per point; its faces face away from `inside`. v = 0 and 1 are poles when `poles`.
    void surface(const std::function<Vec3(float u, float v)>& f, int nu, int nv, Vec3 inside,
                 const std::function<Color(Vec3)>& color, const std::function<Bind(Vec3)>& bind, Part part, bool poles,
                 bool facingIn = false);
    /// An ellipsoid.
    void ellipsoid(Vec3 center, Vec3 radii, int nu, int nv, Color c, Bind b, Part part, Quat rot = {1, 0, 0, 0});

    /// Moves the result into a mesh (normals recalculated, bounds set).
    void toMesh(Mesh& m) const;
};

}  // namespace hy::people
