/*
 * Builds vehicles, trailers and the downtown district off screen and saves pictures of them from
 * fixed viewpoints. Each test assembles its models into the scene, aims the fixture's camera with
 * `look`, and calls `shot`, which steps the scene, draws, saves and checks the result. The checks
 * are coarse: the middle of the picture must differ from a point near its top, and no error may
 * have been logged. Objects stay in the scene between shots, so a test's later pictures show
 * everything it has built so far.
 */
#include <gtest/gtest.h>

#include "engine/render/OffscreenFixture.h"

#include <cstdlib>
#include <string>

#include <chrono>
#include "content/models/Palette.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/Trailers.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/world/District.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace hy;
using namespace hy::models;

namespace {

using testsupport::savedFrame;

// Off-screen drawing of the content, saving pictures to look at.
struct Showcase : testsupport::PictureTest<> {
    void setScene() override { cam->farClipPlane = 330; }
    void ground() {
        MeshBuilder b;
        b.color = palette::asphalt;
        // The slab is 0.2 thick and centred at y = -0.1, so its top lies at y = 0, the height at
        // which the vehicles are placed.
        box(b, {0, -0.1f, 0}, {200, 0.2f, 200});
        testsupport::groundLook(b.build("Ground"));
    }
    void look(Vec3 from, Vec3 at) {
        cam->object().transform().setPosition(from);
        cam->object().transform().lookAt(at);
    }
    /// Draws and saves a picture; returns the share of pixels that differ from the sky column above.
    void shot(const std::string& name) {
        // The scene is stepped before drawing, so that the moves made since the last shot are in
        // the picture.
        runtime::frame(0.016f);
        app->frame();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        // A failed assertion leaves only this function; the calling test goes on to its next shot.
        ASSERT_TRUE(savedFrame(name, px, w, h));
        // Something stands in the middle of the picture, not sky or a blank.
        const uint8_t* mid = &px[(size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4];
        // Same column as the middle pixel, in the third row from the top, at four bytes a pixel.
        // In a 640 by 360 picture the offset is (2 * 640 + 320) * 4 = 6400.
        const uint8_t* top = &px[(size_t(2) * size_t(w) + size_t(w / 2)) * 4];
        int diff = std::abs(mid[0] - top[0]) + std::abs(mid[1] - top[1]) + std::abs(mid[2] - top[2]);
        // The three channel differences are added up, so a change of 10 in each, 30 in all, is
        // still too little.
        EXPECT_GT(diff, 30) << name;
        std::printf("%s: %lld triangles, %d draws\n", name.c_str(), (long long)graphics::stats().triangles,
                    graphics::stats().draws);
        EXPECT_EQ(log::errorCount(), 0);
    }
};

}  // namespace

TEST_F(Showcase, Vehicles) {
    ground();
    auto car = makeCar();
    Object& c = assembleVehicle(car);
    c.transform().setPosition({-4, 0, 0});
    c.transform().setRotation(euler(0, 35, 0));
    setLamps(c, car, LampKind::Head, true);
    setLamps(c, car, LampKind::Tail, true);
    auto tractor = makeTractor();
    Object& t = assembleVehicle(tractor);
    t.transform().setPosition({4, 0, 6});
    t.transform().setRotation(euler(0, -20, 0));
    auto trailer = makeBoxTrailer();
    Object& tr = assembleVehicle(trailer);
    // Coupled: the king pin on the hitch.
    Vec3 hitch = t.transform().transformPoint(tractor.anchorPosition(anchorName::Hitch));
    // The rotation has to be set before the position, because the next step turns the king pin's
    // offset by it. The yaw equals the tractor's, so the rig stands in a straight line.
    tr.transform().setRotation(euler(0, -20, 0));
    // Subtracting the turned king pin offset from the hitch point puts the pin on the hitch, then
    // the trailer is raised by 0.02.
    tr.transform().setPosition(hitch - tr.transform().transformDirection(trailer.anchorPosition(anchorName::KingPin)) +
                               Vec3(0, 0.02f, 0));
    look({-9, 2.2f, 6.5f}, {-4, 0.7f, 0});
    shot("car");
    look({-1.5f, 1.6f, 4.5f}, {-4, 0.8f, 0});
    shot("car-front");
    look({-8.5f, 1.8f, -5.0f}, {-4, 0.8f, 0});
    shot("car-rear");
    look({9, 3.5f, 14}, {3.5f, 1.8f, 4});
    shot("tractor");
    look({-14, 6, -14}, {2, 1.5f, -2});
    shot("rig");
}

TEST_F(Showcase, Trailers) {
    ground();
    std::vector<VehicleModel> models{makeFlatTrailer(), makeTankTrailer()};
    auto d = makeDoubleTrailer();
    models.push_back(d[0]);
    models.push_back(d[1]);
    // The four models stand side by side 4 apart, at x = -8, -4, 0 and 4.
    float x = -8;
    for (auto& m : models) {
        Object& o = assembleVehicle(m);
        o.transform().setPosition({x, 0, 0});
        x += 4;
    }
    look({-16, 7, -20}, {0, 1.5f, 0});
    shot("trailers");
}

TEST_F(Showcase, Downtown) {
    auto t0 = std::chrono::steady_clock::now();
    auto d = world::downtown();
    world::buildDistrict(d);
    // Covers laying out and building the district, but not the vehicles added below or any
    // drawing.
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    auto& st = world::lastDistrictStats();
    std::printf("district: %d areas, %d triangles, %d buildings, %d parked cars, built in %.0f ms\n", st.areas,
                st.triangles, st.buildings, st.parkedCars, ms);
    auto tractor = makeTractor();
    Object& t = assembleVehicle(tractor);
    const world::Site* ts = d.site(world::siteName::DepotTractor);
    t.transform().setPosition(ts->position);
    t.transform().setRotation(euler(0, ts->yaw, 0));
    auto car = makeCar();
    Object& c = assembleVehicle(car);
    const world::Site* cs = d.site(world::siteName::CarStart);
    c.transform().setPosition(cs->position);
    c.transform().setRotation(euler(0, cs->yaw, 0));

    look({-40, 1.7f, -12}, {-40, 4, 40});
    shot("street");
    look({-30, 8, -8}, {30, 3, -2});
    shot("avenue");
    look({95, 12, -95}, {128, 0, -45});
    shot("depot");
    look({-150, 10, 20}, {-110, 0, 55});
    shot("delivery");
    look({-120, 45, -170}, {-30, 0, -40});
    shot("overview");
    look({-50, 1.6f, -97}, {-36, 1, -95});
    shot("kerbside");
    // These figures belong to the "kerbside" picture alone, the last one drawn.
    std::printf("last frame: %lld triangles, %d draws, %.1f ms\n", (long long)graphics::stats().triangles,
                graphics::stats().draws, graphics::stats().renderMs);
}
