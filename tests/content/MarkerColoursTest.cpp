/*
 * Checks that the ground markers the content builders make come out on screen in their intended
 * colours. A table pairs each marker's expected colour with a function that builds its carrier and
 * picks the material out of it. The test puts these materials one after another on a single square
 * in front of a fixed camera, draws a frame at two graphics levels and compares the centre pixel
 * with the table. The builders therefore run for real, but their own geometry is never what gets
 * measured.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "content/levels/CargoVehicles.h"
#include "content/levels/EquipmentVehicles.h"
#include "content/levels/GarbageVehicles.h"
#include "content/levels/LevelExtras.h"
#include "content/levels/LevelKit.h"
#include "content/levels/TowVehicles.h"
#include "content/levels/TransporterLevels.h"
#include "content/levels/TransporterVehicles.h"
#include "content/models/kit/Shapes.h"
#include "content/vehicles/PlayerVehicles.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/MobileCraneController.h"

using namespace hy;
namespace lv = hy::content::levels;

namespace {

/// The first material of that name on a renderer under `root`, shown or hidden.
MaterialPtr materialIn(const Object& root, const std::string& name) {
    // Null material slots are skipped and the name must match exactly. When several renderers
    // carry the name, the first one met wins.
    for (const auto& r : root.getAllInChildren<Renderer>(true))
        for (const auto& m : r->sharedMaterials())
            if (m && m->name == name) return m;
    // Null reaches the test's ASSERT_TRUE, which stops the run and prints the marker's name.
    return nullptr;
}

struct Marker {
    // Used for the parent object's name and in failure messages. The search itself uses the name
    // written inside `find`, so the two have to be kept in step.
    const char* material;
    // Channels run from 0 to 1. Alpha is not compared.
    Color meant;
    /// Builds what carries the marker under `parent` (or finds its template) and returns where to look.
    std::function<MaterialPtr(Object& parent)> find;
};

MaterialPtr under(Object& built, const char* name) { return materialIn(built, name); }

const Color kAmber(1.0f, 0.78f, 0.22f, 1), kGreen(0.3f, 0.95f, 0.45f, 1);

// Nothing is built here: each lambda runs only when the test calls `find`. Where a builder's
// result is the marker's carrier, that result is searched; where the result is not used, the
// search starts from the parent instead.
std::vector<Marker> markers() {
    using lv::Pose;
    return {
        {"SpawnOutline", Color(0.9f, 0.7f, 0.2f, 1),
         [](Object& p) {
             return under(lv::spawnPoint(p, "Spawn", Pose{}, {2.5f, 2, 5}), "SpawnOutline");
         }},
        {"BeaconRing", Color(1.0f, 0.72f, 0.18f, 1),
         [](Object& p) { return under(lv::destination(p, "Goal", Pose{}), "BeaconRing"); }},
        {"BayLine", Color::hex(0xffc83a),
         [](Object& p) {
             return under(lv::finishBay(p, "Bay", Pose{}, {4, 8}), "BayLine");
         }},
        {"ApproachRing", Color(0.35f, 0.9f, 0.5f, 1),
         [](Object& p) {
             return under(lv::finishBay(p, "Bay", Pose{}, {4, 8}), "ApproachRing");
         }},
        {"GoldRing", Color(1.0f, 0.8f, 0.25f, 1), [](Object& p) { return under(lv::goldPickup(p, {}), "GoldRing"); }},
        {"BinRing", Color(0.35f, 0.95f, 0.45f, 1),
         [](Object& p) {
             // The colour passed in differs from the one expected of the ring: its green of 0.4
             // would give 102, far from the ring's 0.95, about 242.
             return under(content::garbage::wheelieBin(p, "Bin", {}, 0, Color(0.2f, 0.4f, 0.2f, 1)), "BinRing");
         }},
        {"BinGlow", Color(1.0f, 0.8f, 0.2f, 1),
         [](Object& p) {
             return under(content::garbage::wheelieBin(p, "Bin", {}, 0, Color(0.2f, 0.4f, 0.2f, 1)), "BinGlow");
         }},
        {"BankSpotMark", Color(0.35f, 0.95f, 0.45f, 1),
         [](Object& p) { return under(content::garbage::bankSpot(p, "Bank", Pose{}), "BankSpotMark"); }},
        {"TowPointRing", Color(1.0f, 0.72f, 0.18f, 1),
         [](Object& p) {
             return under(content::tow::brokenDownCar(p, "Car", Pose{}, Color(0.6f, 0.1f, 0.1f, 1)), "TowPointRing");
         }},
        {"CarSlotMark", Color(1.0f, 0.72f, 0.18f, 1),
         [](Object& p) { return under(content::tow::carSlot(p, "Slot", Pose{}), "CarSlotMark"); }},
        {"CouplingMarker", Color(1.0f, 0.75f, 0.2f, 1),
         [](Object& p) { return under(content::cargo::parkedTrailer(p, {}, 0), "CouplingMarker"); }},
        {"SlotMarker", kGreen, [](Object&) { return under(*content::transporter::dockTemplate(), "SlotMarker"); }},
        {"CarSpot", kGreen,
         [](Object& p) {
             // The whole mode is built under `p` and then searched from there. The TransporterBay
             // entry builds it again under a parent of its own, so neither entry depends on the
             // other having run.
             lv::buildCarTransporterMode(p);
             return under(p, "CarSpot");
         }},
        {"TransporterBay", kAmber,
         [](Object& p) {
             lv::buildCarTransporterMode(p);
             return under(p, "TransporterBay");
         }},
        {"DropMark", Color(1.0f, 0.78f, 0.2f, 1),
         [](Object& p) { return under(content::equipment::palletDrop(p, "Drop", Pose{}), "DropMark"); }},
        {"WorkLane", Color(1.0f, 0.78f, 0.2f, 1),
         [](Object& p) {
             content::equipment::forkWorkZone(p, Pose{}, false);
             return under(p, "WorkLane");
         }},
        {"CraneGuide", Color(1, 0.78f, 0.2f, 1),
         [](Object& p) {
             content::equipment::mobileCrane(p, Pose{});
             return under(p, "CraneGuide");
         }},
        {"Door ring", content::kDoorRingColour,
         [](Object& p) { return under(instantiate(content::playerTractorTemplate(), &p), "Door ring"); }},
        // The forklift's arms take this while they are lined up with a load, and their paint again after.
        {"Fork Marker", Color(0.25f, 0.95f, 0.4f, 1),
         [](Object& p) {
             // Read from the controller's field instead of by name on a renderer. A forklift
             // without the controller yields null and fails like a missing material.
             auto lifter = instantiate(content::playerForkliftTemplate(), &p).getInChildren<LifterController>(true);
             return lifter ? lifter->greemMat : nullptr;
         }},
    };
}

class MarkerColours : public testsupport::OffscreenTest<320, 240> {
protected:
    // The error count is read after the shutdown, so errors logged while shutting down fail the
    // test too. Without an app there is nothing to undo.
    void TearDown() override {
        if (!app) return;
        runtime::shutdown();
        renderSettings() = RenderSettings{};
        EXPECT_EQ(log::errorCount(), 0) << log::lastError();
    }
};

}  // namespace

// Every glowing marker on the ground draws in the colour it is given, in the midday sun, at the plainest and at
// the finest graphics level: what it marks is read by its colour (amber: go here, green: put it here), and a
// lit base under the glow added the sun and the sky to it and burnt it white.
TEST_F(MarkerColours, EachMarkerDrawsInItsOwnColour) {
    if (!app) GTEST_SKIP() << "no OpenGL ES 3 context here";
    Camera& cam = testsupport::pictureScene("MarkerColours", {70, 150, 0});
    physics::install();
    // Whatever carries the markers stands out of sight; only a square of each marker's material is drawn.
    Object& built = Object::create("Built");
    built.transform().setPosition({0, 0, 400});
    models::MeshBuilder b;
    // White, so that the mesh brings no tint of its own to the material.
    b.color = Color(1, 1, 1, 1);
    // A 4 by 4 square around the origin. With corners in this order (b - a) x (c - a) is (0, 16,
    // 0), so it faces up towards the camera.
    models::groundQuad(b, {-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2});
    Object& square = Object::create("Square");
    auto& r = square.add<MeshRenderer>();
    r.mesh = b.build("Square");
    cam.transform().setPosition({0, 2.5f, -1.2f});
    // Aiming at the origin puts the square under the centre pixel read below.
    cam.transform().lookAt({0, 0, 0});
    for (const Marker& m : markers()) {
        Object& parent = Object::create(std::string("Under") + m.material, &built);
        MaterialPtr mat = m.find(parent);
        ASSERT_TRUE(mat) << m.material;
        r.setSharedMaterial(mat);
        // Switched off once its material is in hand, before any frame runs, so that carriers from
        // earlier entries do not stay active behind later ones.
        parent.setActive(false);
        for (int level : {0, 3}) {
            // The level is set before the scene steps and draws, so the frame read back belongs to
            // it.
            quality::setLevel(level);
            runtime::frame(0.02f);
            app->frame();
            std::vector<uint8_t> px;
            int w = 0, h = 0;
            ASSERT_TRUE(graphics::readFrame(px, w, h));
            // Four bytes a pixel: in a 320 by 240 frame the centre starts at (120 * 320 + 160) * 4
            // = 154240.
            const uint8_t* p = &px[(size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4];
            const float meant[3] = {m.meant.r, m.meant.g, m.meant.b};
            // Red, green and blue may each be off by 24 of 255. BeaconRing's blue of 0.18 means
            // about 46, so 22 to 69 passes, while a marker washed out to white reads 255 there and
            // fails.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(p[c], meant[c] * 255, 24)
                    << m.material << " at level " << level << " draws " << int(p[0]) << ", " << int(p[1]) << ", "
                    << int(p[2]) << " (channel " << c << ")";
        }
    }
    // Leaves the finest level set for whatever runs next in the same process.
    quality::setLevel(3);
}
