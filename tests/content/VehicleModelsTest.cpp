/*
 * Builds the car, the tractor and the trailers in code and checks their geometry by numbers, with
 * no scene or drawing. The first four tests walk the table from makers(), build a fresh model per
 * entry and name it in a SCOPED_TRACE so that a failure tells which vehicle broke; checks on cabs
 * skip entries that are not driven. The last test takes models in pairs and compares a trailer's
 * king pin with the hitch that pulls it. Throughout, +z is forward, +x is right, y is up and the
 * ground is y = 0.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MeshChecks.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/Trailers.h"
#include "content/models/vehicles/VehicleParts.h"
#include "engine/render/Material.h"

using namespace hy;
using namespace hy::models;

namespace {

// One row of the table: a factory and what the tests expect of its result. A new vehicle needs
// only a new row to go through the first four tests.
struct Maker {
    const char* name;
    std::function<VehicleModel()> make;
    // Exact number expected, compared with the size of the model's wheel list.
    int wheels;
    bool driven;  // has a cab: seat, doors, handles and head lamps
};

// The two halves of the double trailer get a row apiece; either factory builds the whole pair and
// keeps one half.
std::vector<Maker> makers() {
    return {
        {"car", [] { return makeCar(); }, 4, true},
        {"tractor", [] { return makeTractor(); }, 4, true},
        {"box trailer", [] { return makeBoxTrailer(); }, 6, false},
        {"flat trailer", [] { return makeFlatTrailer(); }, 6, false},
        {"tank trailer", [] { return makeTankTrailer(); }, 6, false},
        {"double trailer, lead", [] { return makeDoubleTrailer()[0]; }, 4, false},
        {"double trailer, rear", [] { return makeDoubleTrailer()[1]; }, 4, false},
    };
}

// Takes a point of the door's mesh to the vehicle's space. The swing is applied first, about the
// mesh's own vertical axis, then the part's rotation and position, so the hinge has to lie at the
// mesh origin. With the order reversed the door would turn about the vehicle's axis.
Vec3 doorPoint(const DoorModel& d, Vec3 local, float angle) {
    return d.part.position + d.part.rotation * (angleAxis(angle, axis::up) * local);
}

}  // namespace

TEST(VehicleModels, WheelsStandOnTheGroundInsideTheBody) {
    for (auto& mk : makers()) {
        SCOPED_TRACE(mk.name);
        auto v = mk.make();
        // A failed ASSERT leaves the whole test, so the vehicles after this one in the table go
        // unchecked in that run.
        ASSERT_EQ(int(v.wheels.size()), mk.wheels);
        for (auto& w : v.wheels) {
            SCOPED_TRACE(w.part.name);
            ASSERT_TRUE(w.part.mesh);
            // The wheel's centre must be one radius above the ground: with a radius of 0.5 its
            // height may be 0.49 to 0.51.
            EXPECT_NEAR(w.part.position.y - w.radius, 0.f, 0.01f);
            EXPECT_EQ(w.left, w.part.position.x < 0);
            const Bounds& mb = w.part.mesh->bounds;
            EXPECT_NEAR(mb.extents.y, w.radius, 0.01f);
            EXPECT_NEAR(mb.extents.z, w.radius, 0.01f);
            EXPECT_NEAR(mb.size().x, w.width, 0.02f);
            // The rim's face is on the outside: the hub cap sticks out toward the wheel's side.
            float outer = w.left ? -mb.min().x : mb.max().x;
            // Outward is -x on the left and +x on the right, hence the swapped signs. A left wheel
            // whose mesh runs from x = -0.15 to 0.12 gives outer 0.15 and inner 0.12 and passes; a
            // symmetric wheel passes too, thanks to the small tolerance.
            float inner = w.left ? mb.max().x : -mb.min().x;
            EXPECT_GE(outer, inner - 1e-4f);
            // The tyre's outer face may stand out from the body by 0.05 at most. Comparing with
            // the right side alone relies on the body being symmetric about x = 0.
            EXPECT_LE(std::abs(w.part.position.x) + w.width * 0.5f, v.bodyBounds.max().x + 0.05f);
        }
    }
}

TEST(VehicleModels, BodyIsBakedAndFacesOut) {
    for (auto& mk : makers()) {
        SCOPED_TRACE(mk.name);
        auto v = mk.make();
        ASSERT_FALSE(v.parts.empty());
        auto& body = *v.parts[0].mesh;
        // Sub-meshes and materials are matched by index, so the counts must agree.
        EXPECT_EQ(body.subMeshCount(), int(v.parts[0].materials.size()));
        EXPECT_EQ(meshcheck::normalsAgainstWinding(body), 0);
        // The minimum starts at 1, so a mesh without vertex colours, or with no shading in their
        // alpha, stays at 1 and fails the 0.9 limit below. The lower limit catches shading that
        // has gone almost black.
        float darkest = 1;
        for (auto& c : body.colors) darkest = std::min(darkest, c.a);
        EXPECT_LT(darkest, 0.9f);
        EXPECT_GT(darkest, 0.2f);
        EXPECT_GT(v.parts[0].materials[0]->getFloat("_Glossiness"), 0.5f);  // paint has a highlight
        EXPECT_TRUE(v.bounds().contains(v.centerOfMass));
    }
}

TEST(VehicleModels, CabGlassIsSeeThroughOverADarkInside) {
    for (auto& mk : makers()) {
        if (!mk.driven) continue;
        SCOPED_TRACE(mk.name);
        auto v = mk.make();
        // These point into v's own vectors, so v must not be changed while they are in use. Doors
        // are included because they may carry glass of their own.
        std::vector<const PartModel*> parts;
        for (auto& p : v.parts) parts.push_back(&p);
        for (auto& d : v.doors) parts.push_back(&d.part);
        // Counts glass corners by index entry, so a pane of two triangles adds 6. The check after
        // the loop stops a cab with no glass from passing unnoticed.
        int panes = 0;
        for (const PartModel* p : parts) {
            if (!p->mesh || p->mesh->subMeshCount() <= vehicleSlot::Glass) continue;
            SCOPED_TRACE(p->name);
            const Mesh& m = *p->mesh;
            const SubMesh glass = m.subMesh(vehicleSlot::Glass), trim = m.subMesh(vehicleSlot::Trim);
            if (glass.indexCount == 0) continue;
            const MaterialPtr& mat = p->materials[size_t(vehicleSlot::Glass)];
            EXPECT_EQ(mat->shader, ShaderKind::Transparent) << "blended, drawn after the opaque body";
            EXPECT_LT(mat->color().a, 0.8f);
            // Every corner of the glass has the cab's inside just behind it, darker than the glass itself.
            for (uint32_t k = glass.indexStart; k < glass.indexStart + glass.indexCount; ++k) {
                const uint32_t g = m.indices[k];
                // Steps 0.005 inward from the glass. A corner at x = 1 with its normal along +x
                // looks for a trim vertex within 0.001 of x = 0.995, with red below 0.3.
                const Vec3 behind = m.positions[g] - m.normals[g] * 0.005f;
                bool found = false;
                for (uint32_t j = trim.indexStart; j < trim.indexStart + trim.indexCount && !found; ++j) {
                    const uint32_t t = m.indices[j];
                    found = glm::length(m.positions[t] - behind) < 1e-3f && m.colors[t].r < 0.3f;
                }
                EXPECT_TRUE(found) << "glass corner " << g;
                ++panes;
            }
        }
        EXPECT_GT(panes, 0);
    }
}

TEST(VehicleModels, AnchorsDoorsAndLampsSitWhereTheyBelong) {
    for (auto& mk : makers()) {
        SCOPED_TRACE(mk.name);
        auto v = mk.make();
        Bounds body = v.bodyBounds;
        ASSERT_TRUE(v.anchor(anchorName::CameraTarget));
        // Trailers need only the camera anchor checked above; what follows is about cabs.
        if (!mk.driven) continue;
        for (auto n : {anchorName::Seat, anchorName::HandleLeft, anchorName::HandleRight})
            ASSERT_TRUE(v.anchor(n)) << n;
        EXPECT_TRUE(body.contains(v.anchorPosition(anchorName::Seat)));

        ASSERT_EQ(v.doors.size(), 2u);
        for (auto& d : v.doors) {
            SCOPED_TRACE(d.part.name);
            EXPECT_FLOAT_EQ(d.openAngle, 45.f);
            // The door's far edge (from the hinge) swings outward on both sides at +45°.
            const Bounds& mb = d.part.mesh->bounds;
            Vec3 farLocal(mb.center.x, mb.center.y, mb.min().z);
            // With an unturned part, a far edge at z = -1 swings by +45° to about x = -0.71, z =
            // -0.71, which is outward on the left. The right door opens by the same positive
            // angle, so its part rotation has to mirror the swing.
            Vec3 shut = doorPoint(d, farLocal, 0), open = doorPoint(d, farLocal, d.openAngle);
            EXPECT_LT(shut.z, d.part.position.z);  // hinged at the front
            if (d.left)
                EXPECT_LT(open.x, shut.x - 0.3f);
            else
                EXPECT_GT(open.x, shut.x + 0.3f);
            // The shut door spans the side from sill to window.
            float y0 = doorPoint(d, Vec3(mb.center.x, mb.min().y, mb.center.z), 0).y;
            float y1 = doorPoint(d, Vec3(mb.center.x, mb.max().y, mb.center.z), 0).y;
            // The part's rotation can turn the mesh upside down, so the lowest local point may end
            // up highest; min and max work either way.
            EXPECT_LT(std::min(y0, y1), d.part.position.y);
            EXPECT_GT(std::max(y0, y1), d.part.position.y + 0.3f);
            // Its handle anchor is just outside it, within its length.
            Vec3 handle = v.anchorPosition(d.left ? anchorName::HandleLeft : anchorName::HandleRight);
            EXPECT_GE(std::abs(handle.x), std::abs(d.part.position.x));
            // The difference is signed, so a handle on the wrong side fails: a hinge at 0.9 and a
            // handle at -0.95 are 1.85 apart.
            EXPECT_LT(std::abs(handle.x - d.part.position.x), 0.2f);
            EXPECT_LT(handle.z, d.part.position.z);
            EXPECT_GT(handle.z, shut.z);
        }

        auto heads = v.lampsOf(LampKind::Head);
        auto brakes = v.lampsOf(LampKind::Brake);
        ASSERT_EQ(heads.size(), 2u);
        ASSERT_EQ(brakes.size(), 2u);
        EXPECT_EQ(v.lampsOf(LampKind::Tail).size(), 2u);
        EXPECT_FALSE(v.lampsOf(LampKind::IndicatorLeft).empty());
        EXPECT_FALSE(v.lampsOf(LampKind::IndicatorRight).empty());
        for (auto* l : heads) EXPECT_GT(l->part.position.z, body.max().z - 0.3f);
        for (auto* l : brakes) EXPECT_LT(l->part.position.z, body.min().z + 0.3f);
        for (auto* l : v.lampsOf(LampKind::IndicatorLeft)) EXPECT_LT(l->part.position.x, 0.f);
        // at(0) throws if a lamp has no material, which fails the test instead of reading past the
        // end.
        for (auto& l : v.lamps) EXPECT_EQ(l.part.materials.at(0)->shader, ShaderKind::Emissive);
    }
}

TEST(VehicleModels, TrailersCoupleToTheTractorAndSwingClearOfItsCab) {
    auto tractor = makeTractor();
    Vec3 hitch = tractor.anchorPosition(anchorName::Hitch);
    ASSERT_TRUE(tractor.anchor(anchorName::Hitch));
    float cabBack = 0.15f;  // the cab's rear wall
    auto doubles = makeDoubleTrailer();
    // The lead's load ends where its body rises above the deck.
    float leadLoadEnd = 1e9f;
    // Keeps the smallest z, the rearmost point, among vertices higher than 2.
    for (auto& p : doubles[0].parts[0].mesh->positions)
        if (p.y > 2.f) leadLoadEnd = std::min(leadLoadEnd, p.z);
    struct Pair {
        const char* name;
        VehicleModel trailer;
        Vec3 hitch;
        float clearance;  // from the hitch forward to whatever the trailer must swing past
    };
    // Clearance is measured along z: a hitch at z = -2 leaves 0.15 + 2 = 2.15 up to the cab. The
    // rear trailer hangs on the lead, so its hitch and its obstacle both come from the lead.
    std::vector<Pair> pairs = {
        {"box", makeBoxTrailer(), hitch, cabBack - hitch.z},
        {"flat", makeFlatTrailer(), hitch, cabBack - hitch.z},
        {"tank", makeTankTrailer(), hitch, cabBack - hitch.z},
        {"double lead", doubles[0], hitch, cabBack - hitch.z},
        {"double rear", doubles[1], doubles[0].anchorPosition(anchorName::Hitch),
         leadLoadEnd - doubles[0].anchorPosition(anchorName::Hitch).z},
    };
    for (auto& p : pairs) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.trailer.anchor(anchorName::KingPin));
        Vec3 pin = p.trailer.anchorPosition(anchorName::KingPin);
        EXPECT_NEAR(pin.y, p.hitch.y, 0.1f);
        EXPECT_NEAR(pin.x, 0.f, 1e-5f);
        // The body's front corners stay clear as it turns about the pin.
        const Bounds& bb = p.trailer.bodyBounds;
        // Radius of the circle a front corner draws about the pin. A half width of 1.25 and 0.9 of
        // body ahead of the pin give about 1.54, which would clear 2.15.
        float swing = glm::length(Vec2(bb.max().x, bb.max().z - pin.z));
        EXPECT_LT(swing, p.clearance);
        // Its wheels are behind the pin and carry it level.
        for (auto& w : p.trailer.wheels) EXPECT_LT(w.part.position.z, pin.z - 3.f);
    }
}
