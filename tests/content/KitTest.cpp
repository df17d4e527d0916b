/*
 * Builds small meshes with the modelling kit and checks them against numbers worked out by hand.
 * Shapes are written into a MeshBuilder, and build() turns that into a mesh whose closedness,
 * winding, signed volume and bounds are measured with the meshcheck helpers. Further tests read
 * the builder itself: its positions, its index slots and the vertex colours, where baked occlusion
 * lands in alpha. One notched outline serves the extrusions as well as the triangulation and inset
 * test, so its area is worked out in one place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "MeshChecks.h"
#include "content/models/kit/Occlusion.h"
#include "content/models/kit/Polygon.h"
#include "content/models/kit/Shapes.h"

using namespace hy;
using namespace hy::models;

namespace {

// One row of the solids table. The expected figures come from geometry formulas, not from a mesh
// built earlier.
struct SolidCase {
    const char* name;
    std::function<void(MeshBuilder&)> make;
    double volume;  // expected, within 3 %
    Vec3 lo, hi;    // expected bounds
    bool convex;    // every face looks away from the bounds' centre
};

// A car-like side outline with a concave notch, to exercise ear clipping and inset.
std::vector<Vec2> notched() { return {{0, 0}, {4, 0}, {4, 1}, {2.5f, 1}, {2, 1.6f}, {0.5f, 1.6f}, {0, 1}}; }

// signedArea2 gives twice the area, positive for a counter-clockwise outline. Here the 4 by 1 base
// adds 4 and the trapezium above it 1.2, so the result is 5.2.
double notchedArea() { return double(signedArea2(notched())) * 0.5; }

}  // namespace

TEST(Kit, SolidsAreClosedOutwardAndSized) {
    const float pi = kPi;
    std::vector<SolidCase> cases = {
        {"sharp box",
         [](MeshBuilder& b) {
             box(b, {1, 2, 3}, {2, 1, 4});
         },
         8.0,
         {0, 1.5f, 1},
         {2, 2.5f, 5},
         true},
        // Chamfered box: full box minus 12 edge prisms and 8 corner tips.
        {"bevelled box",
         [](MeshBuilder& b) {
             // The expected volume comes to about 7.6. The plain box's 8 lies outside the 3 %
             // allowed, so a bevel that went missing would fail.
             box(b, {0, 0, 0}, {2, 2, 2}, 0.2f);
         },
         8.0 - 0.5 * 0.04 * (4 * 1.6 * 3) - 8 * (0.008 / 6.0) - 0 * 0,
         {-1, -1, -1},
         {1, 1, 1},
         true},
        {"extruded notch",
         [](MeshBuilder& b) { extrude(b, notched(), 1.8f, 0.f); },
         notchedArea() * 1.8,
         {0, 0, -0.9f},
         {4, 1.6f, 0.9f},
         false},
        {"bevelled extrusion, clockwise outline",
         [](MeshBuilder& b) {
             auto o = notched();
             // Reversed, the outline runs clockwise, yet the solid must still face outward with a
             // positive volume.
             std::reverse(o.begin(), o.end());
             extrude(b, o, 1.8f, 0.05f, 30.f);
         },
         notchedArea() * 1.8,
         {0, 0, -0.9f},
         {4, 1.6f, 0.9f},
         false},
        {"lathed cylinder",
         [](MeshBuilder& b) { cylinder(b, 0.5f, 0, 2, 48); },
         pi * 0.25 * 2,
         {-0.5f, 0, -0.5f},
         {0.5f, 2, 0.5f},
         true},
        {"lathed cone to the axis",
         [](MeshBuilder& b) {
             // The profile ends at radius 0, so the last ring shrinks to a single point, and the
             // mesh must still close there.
             lathe(b, {{1, 0}, {0, 3}}, 64);
         },
         pi * 1 * 3 / 3,
         {-1, 0, -1},
         {1, 3, 1},
         true},
        {"lathed ring (closed profile)",
         [](MeshBuilder& b) {
             // The ring's inner wall rightly faces the centre of its bounds, hence convex is
             // false.
             lathe(b, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, 96, true, true);
         },
         pi * (4 - 1) * 1,
         {-2, 0, -2},
         {2, 1, 2},
         false},
        {"swept square tube",
         [](MeshBuilder& b) {
             sweep(b, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {{0, 0, 0}, {0, 0, 5}});
         },
         5.0,
         {-0.5f, -0.5f, 0},
         {0.5f, 0.5f, 5},
         true},
        {"swept tube along a path with a repeated point",
         [](MeshBuilder& b) {
             // The points at z 2 and z 5 come twice, giving two steps with no length and so no
             // direction. The tube must match the plain one above, volume 5.
             sweep(b, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}},
                   {{0, 0, 0}, {0, 0, 2}, {0, 0, 2}, {0, 0, 5}, {0, 0, 5}});
         },
         5.0,
         {-0.5f, -0.5f, 0},
         {0.5f, 0.5f, 5},
         true},
        {"lofted frustum",
         [](MeshBuilder& b) {
             std::vector<std::vector<Vec3>> rings(2);
             for (auto p : circle(1, 64)) rings[0].push_back({p.x, 0, p.y});
             for (auto p : circle(0.5f, 64)) rings[1].push_back({p.x, 1, p.y});
             loft(b, rings);
         },
         pi * (1 + 0.5 + 0.25) / 3,
         {-1, 0, -1},
         {1, 1, 1},
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        c.make(b);
        auto m = b.build(c.name);
        // An empty mesh would pass the zero counts below, having no edge or normal to fault.
        EXPECT_GT(m->indices.size(), 0u);
        EXPECT_EQ(meshcheck::openEdges(*m), 0);
        EXPECT_EQ(meshcheck::normalsAgainstWinding(*m), 0);
        // Signed volume means something just for a closed mesh, and turns negative if the faces
        // point inward. The 3 % leaves room for flat facets: 48 sides enclose about 0.3 % less
        // than a true circle, while 12 would lose 4.5 %.
        EXPECT_NEAR(meshcheck::signedVolume(*m), c.volume, std::abs(c.volume) * 0.03);
        if (c.convex) {
            EXPECT_EQ(meshcheck::facesInward(*m, m->bounds.center), 0);
        }
        // Moving a closed solid leaves its volume unchanged, so a misplaced one shows up here.
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->bounds.min()[k], c.lo[k], 0.02f);
            EXPECT_NEAR(m->bounds.max()[k], c.hi[k], 0.02f);
        }
    }
}

TEST(Kit, TransformsAndMirrorsKeepFrontsOutward) {
    MeshBuilder part;
    box(part, {1, 0.5f, 0}, {1, 1, 2}, 0.1f);
    MeshBuilder whole;
    whole.append(part);
    whole.appendMirrored(part, 0);
    {
        // The negative z scale reverses the winding, which has to be turned back. Otherwise this
        // copy's doubled volume would count against the other two: 1 + 1 - 2 = 0 instead of 4.
        TransformScope t(whole, trs({0, 0, 5}, euler(0, 90, 0), {1, 2, -1}));  // rotated, scaled and flipped
        whole.append(part);
    }
    auto m = whole.build("mirrored");
    EXPECT_EQ(meshcheck::openEdges(*m), 0);
    EXPECT_EQ(meshcheck::normalsAgainstWinding(*m), 0);
    double one = meshcheck::signedVolume(*part.build("p"));
    EXPECT_NEAR(meshcheck::signedVolume(*m), one * 4, one * 0.01);  // the scaled copy doubles its volume
    // The rotated copy reaches x -1 at most, so -1.5 shows that the mirrored part is in place.
    EXPECT_NEAR(m->bounds.min().x, -1.5f, 1e-4f);
    EXPECT_NEAR(m->bounds.max().x, 1.5f, 1e-4f);
}

TEST(Kit, SlotsBecomeSubMeshesInOrder) {
    MeshBuilder b;
    box(b, {0, 0, 0}, {1, 1, 1});
    b.setSlot(2);
    box(b, {3, 0, 0}, {1, 1, 1});
    auto m = b.build("slots");
    // Slot 1 is never filled but keeps an empty sub-mesh, so a sub-mesh's number stays equal to
    // its slot. A plain box has 6 faces of 2 triangles, 36 indices.
    ASSERT_EQ(m->subMeshCount(), 3);
    EXPECT_EQ(m->subMesh(0).indexCount, 36u);
    EXPECT_EQ(m->subMesh(1).indexCount, 0u);
    EXPECT_EQ(m->subMesh(2).indexStart, 36u);
    EXPECT_EQ(m->subMesh(2).indexCount, 36u);
    EXPECT_EQ(m->colors.size(), m->positions.size());
}

TEST(Kit, ProfilesThatTouchOrRunAlongTheAxisMakeNoPointOutOfSpace) {
    // A cylinder of no radius (a beacon left without one) and a lathe whose profile runs up the axis.
    const std::function<void(MeshBuilder&)> shapes[] = {[](MeshBuilder& b) { cylinder(b, 0, 0, 40, 24); },
                                                        [](MeshBuilder& b) {
                                                            // The first two points both have radius 0, so that
                                                            // stretch of the profile sweeps out no surface.
                                                            lathe(b, {{0, 0}, {0, 1}, {1, 2}}, 12);
                                                        }};
    for (auto& make : shapes) {
        MeshBuilder b;
        make(b);
        for (Vec3 p : b.positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

TEST(Kit, TriangulatesConcaveOutlinesWithoutLosingArea) {
    auto o = notched();
    auto tris = triangulate(o);
    // A simple outline of n points splits into n - 2 triangles: 7 points give 5, or 15 indices.
    ASSERT_EQ(tris.size(), (o.size() - 2) * 3);
    double area = 0;
    for (size_t t = 0; t < tris.size(); t += 3)
        area += 0.5 * double(signedArea2({o[tris[t]], o[tris[t + 1]], o[tris[t + 2]]}));
    // The areas are signed, so a triangle wound backwards would lower the sum.
    EXPECT_NEAR(area, notchedArea(), 1e-4);
    auto in = inset(counterClockwise(o), 0.1f);
    // Moved inward, the outline must shrink; one turned inside out would have a negative area.
    EXPECT_LT(signedArea2(in), signedArea2(o));
    EXPECT_GT(signedArea2(in), 0.f);
}

TEST(Kit, OcclusionDarkensInsideCornersOnly) {
    MeshBuilder b;
    box(b, {0, -0.05f, 0}, {10, 0.1f, 10});  // ground
    box(b, {0, 1, 0}, {2, 2, 2}, 0.1f);      // a block standing on it
    OcclusionBake s;
    // Convex edges stay open; where the block meets the ground it is dark; far away it is open.
    EXPECT_NEAR(occlusionAt(b, {0, 2, 0}, {0, 1, 0}, s), 1.f, 1e-4f);
    EXPECT_NEAR(occlusionAt(b, {0.9f, 2, 0}, {0, 1, 0}, s), 1.f, 1e-4f);
    // Just outside the block's side at x 1, on the ground and facing up, where the block hides
    // much of the sky.
    float foot = occlusionAt(b, {1.05f, 0, 0}, {0, 1, 0}, s);
    EXPECT_LT(foot, 0.75f);
    EXPECT_LT(occlusionAt(b, {1.0f, 0.05f, 0}, {1, 0, 0}, s), 0.75f);
    EXPECT_GT(occlusionAt(b, {1.4f, 0, 0}, {0, 1, 0}, s), foot);
    EXPECT_NEAR(occlusionAt(b, {4, 0, 0}, {0, 1, 0}, s), 1.f, 1e-4f);

    s.groundFade = 1;
    bakeOcclusion(b, s);
    float lowest = 1, highest = 0;
    // The two bands pick the block's top and the upper edge of its bottom bevel at y 0.1, leaving
    // out the ground at y 0. If a band held no vertex, the starting values 1 and 0 would fail the
    // checks after the loop.
    for (size_t i = 0; i < b.positions.size(); ++i) {
        EXPECT_LE(b.colors[i].a, 1.f);
        if (b.positions[i].y > 1.99f) highest = std::max(highest, b.colors[i].a);
        if (b.positions[i].y > 0.05f && b.positions[i].y < 0.2f) lowest = std::min(lowest, b.colors[i].a);
    }
    EXPECT_FLOAT_EQ(highest, 1.f);
    EXPECT_LT(lowest, 0.6f);
}

// A shape baked again (in another colour, or the same town loaded again) darkens as the first did, and one
// changed a little is worked out afresh rather than taken for the first.
TEST(Kit, OcclusionOfARepeatedShapeMatchesAFreshBake) {
    auto scene = [](Color c, float lift) {
        MeshBuilder b;
        b.color = c;
        box(b, {0, -0.05f, 0}, {6, 0.1f, 6});
        box(b, {0, 1 + lift, 0}, {2, 2, 2}, 0.1f);
        return b;
    };
    OcclusionBake s;
    s.groundFade = 1;
    auto baked = [&](Color c, float lift) {
        MeshBuilder b = scene(c, lift);
        bakeOcclusion(b, s);
        return b.colors;
    };
    const Color grey(0.5f, 0.5f, 0.5f, 1), red(0.9f, 0.1f, 0.1f, 1);
    const auto first = baked(grey, 0.1f), again = baked(grey, 0.1f), painted = baked(red, 0.1f);
    ASSERT_EQ(first.size(), painted.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].r, again[i].r);
        EXPECT_EQ(first[i].a, again[i].a);
        EXPECT_EQ(first[i].a, painted[i].a);
        // The base colours differ, so red is compared as a share of its own base.
        EXPECT_FLOAT_EQ(painted[i].r / red.r, first[i].r / grey.r);
    }
    // Lifted higher, the block's underside is lighter: a bake that took the first one's factors would not be.
    MeshBuilder moved = scene(grey, 0.2f);
    const auto shifted = baked(grey, 0.2f);
    for (size_t i = 0; i < shifted.size(); ++i) {
        // Worked out point by point on the unbaked copy. The same scene call built both, so vertex
        // i is the same corner in each.
        float fresh = occlusionAt(moved, moved.positions[i], moved.normals[i], s);
        EXPECT_NEAR(shifted[i].a, fresh, 1e-6f) << i;
    }
}

// A trunk standing in the ground is left open at its base, and keeps its top.
TEST(Kit, CylinderWithoutBaseIsOpenBelowOnly) {
    auto facing = [](bool base) {
        MeshBuilder b;
        cylinder(b, 0.5f, 0, 2, 12, 0, base);
        int down = 0, up = 0;
        const auto& idx = b.slotIndices(0);
        // Sorts triangles by the normal of their winding: the caps have a y near -1 or 1, the side
        // walls near 0.
        for (size_t k = 0; k + 2 < idx.size(); k += 3) {
            Vec3 a = b.positions[idx[k]], c = b.positions[idx[k + 1]], d = b.positions[idx[k + 2]];
            float ny = glm::normalize(glm::cross(c - a, d - a)).y;
            down += ny < -0.99f;
            up += ny > 0.99f;
        }
        return std::pair{down, up};
    };
    auto [downWith, upWith] = facing(true);
    auto [downWithout, upWithout] = facing(false);
    // Shows that the count does find a base when there is one; without this, the zero below would
    // prove little.
    EXPECT_GT(downWith, 0);
    EXPECT_EQ(downWithout, 0);
    EXPECT_EQ(upWithout, upWith);
}
