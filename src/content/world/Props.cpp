/*
 * Builds street furniture, plants and plain vehicles out of simple shapes and adds them to mesh
 * builders the caller owns, so many props can share one mesh. Most functions work in metres about
 * the prop's own foot, opening a TransformScope that carries the shapes to their place. Colour is
 * state on the builder: it is set before the shapes it applies to and stays at its last value on
 * return. Variation comes from hashing a seed, so the same seed gives the same prop.
 */
#include "content/world/Props.h"

#include "content/models/Palette.h"
#include "content/models/kit/Polygon.h"
#include "content/models/kit/Shapes.h"

namespace hy::world::props {

using namespace models;

// Each step can be undone modulo 2^32 (the multipliers are odd), so different inputs never
// collide. Zero maps to zero.
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Keeps the low 24 bits, which a float holds exactly; both 0 and 1 can come out.
float hash01(uint32_t x) { return float(hash(x) & 0xffffff) / float(0xffffff); }

namespace {
// The turn applies before the move, so yaw spins a prop about its own foot and not about the
// world's origin.
Mat4 placed(Vec3 pos, float yaw) { return translation(pos) * rotation(Vec3(0, yaw, 0)); }

// A faceted blob: a lathe of a squashed circle with few sides, for canopies and bushes.
void blob(MeshBuilder& b, Vec3 c, Vec3 radii, int sides, uint32_t seed) {
    std::vector<Vec2> prof;
    int rings = 4;
    for (int i = 0; i <= rings; ++i) {
        float a = -kPi * 0.5f + kPi * float(i) / float(rings);
        // Varies each ring's radius by up to 9 percent either way; ring heights stay regular.
        float wob = 1.f + (hash01(seed + uint32_t(i)) - 0.5f) * 0.18f;
        prof.push_back({std::cos(a) * wob, std::sin(a)});
    }
    // The cosine at the poles is not exactly zero in floats, so the ends are set to the axis to
    // close the blob.
    prof.front().x = 0;
    prof.back().x = 0;
    TransformScope t(b, translation(c) * rotation(Vec3(0, hash01(seed) * 90.f, 0)) * scaling(radii));
    lathe(b, prof, sides, false);
}
}  // namespace

void streetLamp(AreaBuilders& a, Vec3 pos, float yaw) {
    MeshBuilder& b = a.matte;
    TransformScope t(b, placed(pos, yaw));
    b.color = palette::poleGreen;
    cylinder(b, 0.16f, 0, 0.5f, 8, 0.03f);
    cylinder(b, 0.08f, 0.5f, 6.2f, 8);
    box(b, {0, 6.15f, 0.6f}, {0.08f, 0.08f, 1.3f}, 0.02f);
    box(b, {0, 6.1f, 1.3f}, {0.36f, 0.16f, 0.6f}, 0.05f);
    // The glow builder has its own transform, so the placement is opened again on it. The lamp
    // glass spans y 5.975 to 6.025 and so just meets the head, whose underside is at 6.02.
    TransformScope g(a.glow, placed(pos, yaw));
    a.glow.color = palette::lampGlass;
    box(a.glow, {0, 6.0f, 1.3f}, {0.28f, 0.05f, 0.5f}, 0.01f);
}

void plainVehicle(MeshBuilder& matte, MeshBuilder& glossy, Vec3 pos, float yaw, Vec3 lo, Vec3 hi,
                  const std::vector<Vec4>& wheels, Color paint, bool cabin) {
    TransformScope tm(matte, placed(pos, yaw)), tg(glossy, placed(pos, yaw));
    Vec3 size = hi - lo, mid = (lo + hi) * 0.5f;
    if (cabin) {
        // Lower body, then a glazed cabin set back from the bonnet, under a painted roof.
        float belt = lo.y + size.y * 0.55f;
        glossy.color = paint;
        boxFromTo(glossy, lo, {hi.x, belt, hi.z}, 0.06f);
        // The front is +z. A body from z = -2 to 2 gets a cabin from -1.6 to 0.64, leaving 1.36 m
        // of bonnet.
        float len = size.z * 0.56f, back = lo.z + size.z * 0.1f;
        glossy.color = palette::mix(palette::glass, palette::windowGlass, 0.35f);
        {
            // The outline is drawn in (-z, y): turned a quarter about y, the extrusion runs across the car.
            TransformScope t(glossy, translation({mid.x, 0, 0}) * rotation(Vec3(0, 90, 0)));
            float top = hi.y - 0.06f;
            // The rear glass leans in by 0.12 m and the windscreen by 0.45 m.
            extrude(glossy,
                    {{-back, belt}, {-(back + 0.12f), top}, {-(back + len - 0.45f), top}, {-(back + len), belt}},
                    size.x - 0.16f, 0.03f);
        }
        glossy.color = paint;
        // The roof's underside lies 1 cm below the top of the glass, and it reaches 2 cm past it
        // at front and back, so no gap opens between them.
        boxFromTo(glossy, {lo.x + 0.1f, hi.y - 0.07f, back + 0.1f}, {hi.x - 0.1f, hi.y, back + len - 0.43f}, 0.03f);
    } else {
        glossy.color = paint;
        boxFromTo(glossy, lo, hi, 0.05f);
    }
    matte.color = palette::rubber;
    for (const Vec4& w : wheels) {
        // Cylinders stand along y; the roll about z lays the axle across the car. w.w is the
        // radius, and the tyre is 0.22 m wide about the wheel's centre.
        TransformScope t(matte, translation(Vec3(w)) * rotation(Vec3(0, 0, -90)));
        cylinder(matte, w.w, -0.11f, 0.11f, 8);
    }
}

std::array<Vec4, 3> treeCrown(float h, uint32_t seed) {
    std::array<Vec4, 3> lumps;
    for (int i = 0; i < 3; ++i) {
        float ang = float(i) * 2.1f + hash01(seed) * 6.f;
        float r = h * (0.26f + 0.08f * hash01(seed + uint32_t(i) * 7));
        Vec3 c(std::cos(ang) * h * 0.12f, h * (0.62f + 0.12f * float(i % 2)), std::sin(ang) * h * 0.12f);
        // The last lump sits on the axis as the top; only the first two use the angle, at 0.62 and
        // 0.74 of the height. With radii of 0.26 to 0.34 h, flattened by 0.85 in tree(), the crown
        // ends between about 1.02 h and 1.09 h.
        if (i == 2) c = Vec3(0, h * 0.8f, 0);
        lumps[size_t(i)] = Vec4(c, r);
    }
    return lumps;
}

void tree(MeshBuilder& b, Vec3 pos, float h, uint32_t seed) {
    TransformScope t(b, translation(pos));
    // The trunk and the soil round it stand in the ground: their bases are never seen, from above or from
    // the sun, and are left out.
    b.color = palette::bark;
    cylinder(b, 0.16f * h / 7.f, 0, h * 0.55f, 6, 0, false);
    b.color = palette::soil;
    cylinder(b, 0.7f, 0.0f, 0.06f, 8, 0, false);
    Color leaves[3] = {palette::leaf, palette::leafLight, palette::leafDark};
    // The shape comes from treeCrown alone, so callers that ask for the lumps get the ones drawn
    // here.
    const std::array<Vec4, 3> lumps = treeCrown(h, seed);
    for (int i = 0; i < 3; ++i) {
        const Vec4 l = lumps[size_t(i)];
        // The seed shifts which lump gets which shade: seed 4 gives leafLight, leafDark, leaf.
        b.color = leaves[(seed + uint32_t(i)) % 3];
        blob(b, Vec3(l), Vec3(l.w, l.w * 0.85f, l.w), 7, seed * 13 + uint32_t(i));
    }
}

void conifer(MeshBuilder& b, Vec3 pos, float h, uint32_t seed) {
    TransformScope t(b, translation(pos));
    b.color = palette::bark;
    cylinder(b, 0.15f, 0, h * 0.25f, 5, 0, false);
    b.color = palette::shade(palette::leafDark, 0.85f + 0.2f * hash01(seed));
    float r = h * 0.28f;
    // Three stacked cones, each starting below the tip of the one beneath. For h = 10 the bases
    // are at 1.8, 4.2 and 6.6, the tips at 6, 8.4 and 10.8, and the radii 2.8, 2.1 and 1.4.
    for (int i = 0; i < 3; ++i) {
        float y0 = h * (0.18f + 0.24f * float(i));
        float rr = r * (1.f - 0.25f * float(i));
        lathe(b, {{rr, y0}, {0, y0 + h * 0.42f}}, 7, false);
    }
}

void bench(MeshBuilder& b, Vec3 pos, float yaw) {
    TransformScope t(b, placed(pos, yaw));
    b.color = palette::poleGrey;
    for (float x : {-0.75f, 0.75f}) {
        box(b, {x, 0.22f, 0}, {0.06f, 0.44f, 0.45f}, 0.01f);
        box(b, {x, 0.65f, -0.2f}, {0.06f, 0.45f, 0.06f}, 0.01f);
    }
    b.color = palette::benchWood;
    for (float z : {-0.15f, 0.f, 0.15f}) box(b, {0, 0.46f, z}, {1.8f, 0.04f, 0.12f}, 0.012f);
    for (float y : {0.62f, 0.78f}) box(b, {0, y, -0.22f}, {1.8f, 0.12f, 0.04f}, 0.012f);
}

void bin(MeshBuilder& b, Vec3 pos) {
    TransformScope t(b, translation(pos));
    b.color = palette::binGreen;
    cylinder(b, 0.28f, 0, 0.9f, 10, 0.03f);
    b.color = palette::poleGrey;
    cylinder(b, 0.3f, 0.86f, 0.95f, 10, 0.02f);
}

void bollard(MeshBuilder& b, Vec3 pos) {
    TransformScope t(b, translation(pos));
    b.color = palette::poleGrey;
    cylinder(b, 0.1f, 0, 0.9f, 8, 0.03f);
    b.color = palette::trimWhite;
    // Slightly wider than the post, so the band's surface does not coincide with the post's.
    cylinder(b, 0.105f, 0.7f, 0.78f, 8);
}

// Takes the middle of the box, not its foot: on ground at y = 0, centre.y is 1.275.
void shippingContainer(MeshBuilder& b, Vec3 centre, Color paint, bool ribs) {
    b.color = paint;
    box(b, centre, {12, 2.55f, 2.4f}, ribs ? 0.05f : 0.f);
    if (!ribs) return;
    b.color = palette::shade(paint, 0.8f);
    // Eleven ribs a side, sunk 1 cm into the wall and standing 5 cm proud of it.
    for (float x = -5.f; x <= 5.f; x += 1.f)
        for (float side : {-1.22f, 1.22f}) box(b, centre + Vec3(x, 0, side), {0.12f, 2.3f, 0.06f});
}

Color containerPaint(uint32_t h) {
    static const Color paints[] = {palette::paintRed,    palette::paintBlue, palette::paintGreen,
                                   palette::paintOrange, palette::paintTeal, palette::paintWhite};
    // The divisor must match the number of paints listed.
    return paints[h % 6];
}

void stopSign(MeshBuilder& b, Vec3 pos, float yaw) {
    TransformScope t(b, placed(pos, yaw));
    b.color = palette::poleGrey;
    cylinder(b, 0.05f, 0, 2.6f, 6);
    auto oct = circle(0.38f, 8);
    for (auto& p : oct) p = glm::mat2(std::cos(kPi / 8), std::sin(kPi / 8), -std::sin(kPi / 8), std::cos(kPi / 8)) * p;
    {
        TransformScope s(b, translation({0, 2.35f, 0.06f}));
        b.color = palette::signWhite;
        extrude(b, oct, 0.03f, 0.005f);
        b.color = palette::signRed;
        // This scope lasts to the end of the block, so the white bar is offset by it too: its
        // centre lies at z = 0.06 + 0.02 + 0.015 = 0.095.
        TransformScope f(b, translation({0, 0, 0.02f}));
        extrude(b, circle(0.33f, 8), 0.02f, 0.004f);
        b.color = palette::signWhite;
        box(b, {0, 0, 0.015f}, {0.4f, 0.09f, 0.01f});
    }
}

void parkingSign(MeshBuilder& b, Vec3 pos, float yaw) {
    TransformScope t(b, placed(pos, yaw));
    b.color = palette::poleGrey;
    cylinder(b, 0.05f, 0, 2.6f, 6);
    b.color = palette::signBlue;
    box(b, {0, 2.3f, 0.06f}, {0.55f, 0.55f, 0.03f}, 0.01f);
    b.color = palette::signWhite;
    // Four bars form a P, their backs on the board's front face at z = 0.075.
    box(b, {-0.07f, 2.3f, 0.08f}, {0.07f, 0.38f, 0.01f});
    box(b, {0.02f, 2.43f, 0.08f}, {0.16f, 0.07f, 0.01f});
    box(b, {0.02f, 2.31f, 0.08f}, {0.16f, 0.07f, 0.01f});
    box(b, {0.1f, 2.37f, 0.08f}, {0.06f, 0.16f, 0.01f});
}

void streetNameSign(MeshBuilder& b, Vec3 pos, float yaw) {
    TransformScope t(b, placed(pos, yaw));
    b.color = palette::poleGrey;
    cylinder(b, 0.05f, 0, 3.0f, 6);
    for (float a : {0.f, 90.f}) {
        TransformScope r(b, rotation(Vec3(0, a, 0)));
        b.color = palette::signBlue;
        // The angle also lowers the second plate by 90 * 0.002 = 0.18 m, so the two cross at
        // different heights.
        box(b, {0.5f, 2.8f - a * 0.002f, 0}, {0.9f, 0.2f, 0.03f}, 0.01f);
        b.color = palette::signWhite;
        // Thicker than the plate by 2 mm on each face, so the strip shows from both sides.
        box(b, {0.5f, 2.8f - a * 0.002f, 0}, {0.7f, 0.05f, 0.034f});
    }
}

namespace {
/// Builds `build(len)` in the frame of the line from `a` to `c`, `len` long: its start at the origin, running
/// along +z. Nothing for a line shorter than 0.1 m.
template <class Build>
void alongLine(MeshBuilder& b, Vec3 a, Vec3 c, Build&& build) {
    // Only the heading is taken from the line: the run stays level at a's height, so both ends
    // need the same y. A line along +x gives a yaw of 90.
    Vec3 d = c - a;
    float len = glm::length(d);
    if (len < 0.1f) return;
    float yaw = std::atan2(d.x, d.z) * kRad2Deg;
    TransformScope t(b, placed(a, yaw));
    build(len);
}
}  // namespace

void fence(MeshBuilder& b, Vec3 a, Vec3 c, float h) {
    alongLine(b, a, c, [&](float len) {
        b.color = palette::poleGrey;
        // Counts bays, with one more post than bays: 6 m gives 2 bays and posts at 0, 3 and 6. The
        // minimum of one keeps the division below valid and puts a post at each end of a short
        // fence.
        int posts = std::max(1, int(len / 2.5f));
        for (int i = 0; i <= posts; ++i) box(b, {0, h * 0.5f, len * float(i) / float(posts)}, {0.08f, h, 0.08f}, 0.01f);
        b.color = palette::metalShed;
        for (float y : {0.3f, h * 0.55f, h - 0.1f}) box(b, {0, y, len * 0.5f}, {0.04f, 0.05f, len}, 0.01f);
        b.color = palette::shade(palette::metalShed, 0.8f);
        box(b, {0, h * 0.5f, len * 0.5f}, {0.01f, h - 0.3f, len});
    });
}

void hedge(MeshBuilder& b, Vec3 a, Vec3 c, float h, float w) {
    alongLine(b, a, c, [&](float len) {
        b.color = palette::hedge;
        box(b, {0, h * 0.5f, len * 0.5f}, {w, h, len}, 0.25f);
    });
}

}  // namespace hy::world::props
