// The garage's orbit cameras, a vehicle's material slots and the lights it shows in the menu.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "game/dragrace/DragRaceLevelData.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customizations.h"
#include "game/menu/GetMeshRenderersWithMaterial.h"
#include "game/menu/MenuManager.h"
#include "game/menu/VehicleLightsGarage.h"
#include "game/menu/truckStats.h"
#include "game/openworld/openWorldMultiplayerManager.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleLight.h"

using namespace hy;

namespace {
// Runs the menu's cameras, the material slot finder and the garage lights frame by frame in small
// scenes built by hand. The name of the loaded scene matters: the same components behave
// differently in MainMenu, GamePlay and DragRace, so a test loads its scene before it creates the
// objects that depend on it. Helpers then assemble an orbit camera, a car with known material
// slots or a car with four lamps, and the tests advance time in 0.02 s frames. The engine, input
// and the MenuManager instance are global state, which the tests put back when they are done.
struct GarageView : ::testing::Test {
    void load(const char* scene) {
        // The scene is registered with an empty builder, so it holds nothing but what the test
        // creates after loading it. The frame that follows lets the load finish before any object
        // is made.
        scenes::add(scene, 1, [](SceneBuild&) {});
        scenes::load(scene);
        runtime::frame(0.02f);
    }
    void TearDown() override { runtime::shutdown(); }
    Object& menuOrbit(Object*& target);
};

// Hands the spot the camera circles back through target, while the camera itself is the return
// value. The rotation is set before CameraRot is added because the orbit takes its start angles
// from it: pitch is read from x and yaw from y, in degrees.
Object& orbitCamera(Vec3 pitchYaw, float distance, Object*& target) {
    Object& t = Object::create("Spot");
    target = &t;
    Object& cam = Object::create("Cam");
    cam.transform().setRotation(euler(pitchYaw.x, pitchYaw.y, 0));
    cam.add<Camera>().fieldOfView = 40;
    cam.addWith<CameraRot>([&](CameraRot& r) {
        r.targetObject = t.ref();
        r.currentDistance = distance;
        r.RotationSpeed = 0.5f;
        r.FreevehicleCamera = false;
    });
    return cam;
}
/// The menu's scene with the orbit camera both view tests start from (yawed -45, pitched 20, 10 m out), after
/// its first frame.
Object& GarageView::menuOrbit(Object*& target) {
    load("MainMenu");
    Object& cam = orbitCamera({20, -45, 0}, 10, target);
    runtime::frame(0.02f);
    return cam;
}
}  // namespace

TEST_F(GarageView, OrbitStartsFromUnsignedAnglesClampsPitchAndTurnsSlowlyWhenLeftAlone) {
    Object* target = nullptr;
    Object& cam = menuOrbit(target);
    auto rot = cam.get<CameraRot>();
    // The start angles are unsigned: a camera yawed -45 degrees starts its orbit from +45.
    EXPECT_NEAR(rot->xDeg, 45, 0.5f);
    EXPECT_NEAR(rot->yDeg, 20, 0.5f);
    // Idle turning waits for its threshold, then grows slowly toward full speed.
    EXPECT_FLOAT_EQ(rot->idleSmooth, 0);
    // These 60 frames are 1.2 s, enough for the idle turn to have begun but not to have passed a
    // hundredth of full speed. The 1000 frames after them add 20 s, and by then the value rests at
    // exactly 1.
    for (int i = 0; i < 60; ++i) runtime::frame(0.02f);
    EXPECT_GT(rot->idleSmooth, 0);
    EXPECT_LT(rot->idleSmooth, 0.01f);
    for (int i = 0; i < 1000; ++i) runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(rot->idleSmooth, 1);
    // It keeps its distance from the target and looks at it.
    Vec3 to = target->transform().position() - cam.transform().position();
    EXPECT_NEAR(glm::length(to), 10, 0.05f);
    EXPECT_GT(glm::dot(glm::normalize(to), cam.transform().forward()), 0.99f);
    // A pitch past the limit is held at it.
    rot->yDeg = 100;
    runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(rot->yDeg, 80);
    // Any counter other than 0 leaves the camera where it is.
    rot->CameraView(5);
    // Ten frames would show either the orbit or the idle turn, which had reached full speed by
    // now. Exact equality is fair here because nothing may write the position at all.
    Vec3 before = cam.transform().position();
    for (int i = 0; i < 10; ++i) runtime::frame(0.02f);
    EXPECT_EQ(cam.transform().position(), before);
}

TEST_F(GarageView, AViewButtonGlidesTheCameraToItsPointInASecondAndTheLoadPanelCloses) {
    Object* target = nullptr;
    Object& cam = menuOrbit(target);
    auto rot = cam.get<CameraRot>();
    rot->CameraView(5);  // the orbit stands aside
    for (Vec3 at : {Vec3(3, 2, -6), Vec3(-4, 1.5f, 2)}) {
        Object& p = Object::create("View");
        p.transform().setPose(at, euler(10, 200, 0));
        rot->Views.push_back(p.ref());
    }
    // Views are numbered from 0, so 1 is the second point, (-4, 1.5, 2). The 55 frames below last
    // 1.1 s, just longer than the one-second glide.
    rot->MoveCamera(1);
    for (int i = 0; i < 55; ++i) runtime::frame(0.02f);
    EXPECT_LT(glm::distance(cam.transform().position(), Vec3(-4, 1.5f, 2)), 1e-3f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.9999 allows an error of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(cam.transform().rotation(), euler(10, 200, 0))), 0.9999f);
    // Two views exist, so 2 is the first index past the end and -1 the one before the start. Both
    // requests have to leave the camera at the point it has reached.
    rot->MoveCamera(2);  // no such view: it stays
    rot->MoveCamera(-1);
    for (int i = 0; i < 10; ++i) runtime::frame(0.02f);
    EXPECT_LT(glm::distance(cam.transform().position(), Vec3(-4, 1.5f, 2)), 1e-3f);

    rot->DeactiveLoadPanel();  // no menu: nothing happens
    Object& mo = Object::create("Menu");
    // The menu object is inactive before MenuManager is added, so the manager does not start up by
    // itself. The test sets the static instance by hand instead.
    mo.setActive(false);
    auto& menu = mo.add<MenuManager>();
    MenuManager::instance = Ref<MenuManager>(menu);
    Object& loading = Object::create("GarageLoading");
    menu.garageLoadPanel = loading.ref();
    rot->DeactiveLoadPanel();
    EXPECT_FALSE(loading.activeSelf());
    // The instance is static and would outlast this test's objects, so it is cleared for the tests
    // that follow.
    MenuManager::instance = {};
}

TEST_F(GarageView, LookingFromLowDownNarrowsTheViewAndHigherWidensItAgain) {
    load("MainMenu");
    Object* target = nullptr;
    Object& cam = orbitCamera({0.5f, 30, 0}, 8, target);
    auto rot = cam.get<CameraRot>();
    auto lens = cam.get<Camera>();
    // A hundred frames give the lens 2 s to settle. At a pitch of 0.5 degrees it narrows from 40
    // to 30, and once the pitch is 25 it returns to the 40 it was created with.
    for (int i = 0; i < 100; ++i) runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 30);
    rot->yDeg = 25;
    for (int i = 0; i < 100; ++i) runtime::frame(0.02f);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 40);
    // Angles are brought back by a whole turn before the limits apply: -400 + 360 = -40 lies
    // within them, while 500 - 360 = 140 is held at 80.
    EXPECT_FLOAT_EQ(CameraRot::ClampAngle(-400, -80, 80), -40);
    EXPECT_FLOAT_EQ(CameraRot::ClampAngle(500, -80, 80), 80);
}

TEST_F(GarageView, OrbitCircleKeepsItsRadiusAndFacesTheTarget) {
    load("MainMenu");
    Object& t = Object::create("T");
    t.transform().setPosition({2, 0, 3});
    Object& cam = Object::create("OrbitCam");
    cam.transform().setPosition({2, 3, -5});
    cam.addWith<CameraOrbit>([&](CameraOrbit& o) {
        o.target = t.ref();
        o.orbitSpeed = 90;
    });
    // 50 frames of 0.02 s make one second, which at 90 degrees a second is a quarter of the
    // circle.
    for (int i = 0; i < 50; ++i) runtime::frame(0.02f);  // a quarter turn
    Vec3 off = cam.transform().position() - t.transform().position();
    // The camera starts at an offset of (0, 3, -8) from the target, so the radius is the root of
    // 3² + 8², about 8.54. The turn is about the vertical axis, which is why the height of 3 must
    // not change.
    EXPECT_NEAR(glm::length(off), std::sqrt(9.f + 64.f), 1e-3f);
    EXPECT_NEAR(off.y, 3, 1e-4f);
    EXPECT_GT(glm::dot(glm::normalize(-off), cam.transform().forward()), 0.999f);
    // The sideways offset goes from 0 to nearly 8 in a quarter turn. The absolute value accepts
    // either direction, and 7 leaves room for a frame more or less.
    EXPECT_GT(std::abs(off.x), 7.0f) << "a quarter of the way round";
}

namespace {
/// A vehicle with paint in slots 0 and 2 of its body, glass whose name also holds the paint's, and a back
/// body on a second renderer.
struct SlotCar {
    Object* root;
    // Each car creates materials of its own under the same names, so a change that reaches the
    // other car can be told from one that does not.
    MaterialPtr paint = Material::create("Vehicle Paint"), glass = Material::create("Vehicle Glass"),
                back = Material::create("Back Body"), trim = Material::create("Trim"),
                glassPaint = Material::create("Vehicle Glass (Instance) Vehicle Paint");
    Ref<MeshRenderer> body, box;
    // Without withBack the stats name no back material, although the box still wears one. No back
    // body slot may then be found.
    SlotCar(bool withBack) {
        root = &Object::create("Car");
        auto& st = root->add<truckStats>();
        st.ChangeableMainBody = {paint};
        st.ChangeableWindows = {glass};
        if (withBack) st.truckBackMaterial = {back};
        auto& c = root->add<Customizations>();
        c._truckStats = Ref<truckStats>(st);
        // Colour indices used by the tests refer to these lists: body 0 is red and 1 is blue, and
        // the windows have only index 0.
        c.BodyColors = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
        c.WindowColors = {Color(0.2f, 0.2f, 0.2f, 1)};
        Object& b = Object::create("Body", root);
        body = Ref<MeshRenderer>(b.add<MeshRenderer>());
        body->setSharedMaterials({paint, glass, paint, glassPaint});
        // The box hangs below the body instead of the root, so the search has to go deeper than
        // the direct children.
        Object& k = Object::create("Box", &b);
        box = Ref<MeshRenderer>(k.add<MeshRenderer>());
        box->setSharedMaterials({trim, back});
        // Added last, so the stats, the colours and both renderers are in place whenever it looks
        // for its slots.
        root->add<GetMeshRenderersWithMaterial>();
    }
};
}  // namespace

TEST_F(GarageView, ADragTurnsTheCameraAboutItsTargetByHowFarItIsFromWhereItBegan) {
    input::reset();
    screen::driver::setWindowSize(1280, 720);
    ui::install();  // which ends each frame's input
    load("MainMenu");
    Object& t = Object::create("Vehicle");
    t.transform().setPosition({5, 0, 5});
    Object& cam = Object::create("Cam");
    cam.transform().setPose({5, 2, -5}, Quat(1, 0, 0, 0));
    cam.addWith<CameraRotation>([&](CameraRotation& r) { r.target = t.ref(); });
    // The camera's bearing round the target in degrees, measured on the ground plane. It begins at
    // 180, since the camera stands 10 m behind the target on z.
    auto yaw = [&] {
        Vec3 d = cam.transform().position() - Vec3(5, 0, 5);
        return glm::degrees(std::atan2(d.x, d.z));
    };
    auto turnOf = [&](auto&& step) {
        float before = yaw();
        step();
        runtime::frame(0.02f);
        float d = yaw() - before;
        // Bearings jump between 180 and -180, right where this camera starts. A step from 180 to
        // -177.5 reads as -357.5, and adding 360 gives the true 2.5.
        return d > 180 ? d - 360 : d < -180 ? d + 360 : d;
    };
    const float start = yaw();
    // The mouse: 5 × 50 px × 0.01 = 2.5 degrees a frame, every frame it is held away from where it went down.
    EXPECT_EQ(turnOf([] { input::inject::pointerDown(input::kMousePointer, {100, 100}); }), 0);
    float first = turnOf([] { input::inject::pointerMove(input::kMousePointer, {150, 100}); });
    EXPECT_NEAR(std::abs(first), 2.5f, 1e-3f);
    EXPECT_NEAR(turnOf([] {}), first, 1e-3f) << "held still away from the origin, it goes on turning";
    EXPECT_NEAR(turnOf([] {
                    input::inject::pointerMove(input::kMousePointer, {50, 100});
                }),
                -first, 1e-3f)
        << "the other side of the origin turns it back";
    EXPECT_EQ(turnOf([] { input::inject::pointerUp(input::kMousePointer, {50, 100}); }), 0);
    EXPECT_EQ(turnOf([] {}), 0);
    // Three turns were made with the mouse held: first, first again and then -first. They add up
    // to a single first.
    EXPECT_NEAR(yaw(), start + first, 1e-2f);
    // The distance is taken to a point at the camera's own height, so it is the horizontal 10 m
    // and not the slanted length.
    EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(5, 2, 5)), 10, 1e-3f) << "it keeps its distance";
    EXPECT_NEAR(cam.transform().position().y, 2, 1e-4f);
    Vec3 f = cam.transform().forward();
    // The view began with no rotation, so its heading now is the turn itself, with no start angle
    // to subtract.
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), first, 1e-2f) << "and turns its view with it";

    // A finger: a turn only on the frames it moves; held still it does not turn.
    EXPECT_EQ(turnOf([] { input::inject::pointerDown(1, {300, 100}); }), 0);
    // The same scale as for the mouse: 5 × 20 px × 0.01 = 1 degree.
    EXPECT_NEAR(std::abs(turnOf([] { input::inject::pointerMove(1, {320, 100}); })), 1.0f, 1e-3f);
    EXPECT_EQ(turnOf([] {}), 0) << "a finger held still";
    EXPECT_EQ(turnOf([] { input::inject::pointerUp(1, {320, 100}); }), 0);
    EXPECT_FALSE(cam.get<CameraRotation>()->isDragging);
    EXPECT_EQ(log::errorCount(), 0);
    // Input and the installed interface are global, so both are put back before another test runs.
    ui::uninstall();
    input::reset();
}

TEST_F(GarageView, SlotsAreFoundOnceInGameplayBodyFirstAndSwappedWithoutTouchingOtherVehicles) {
    load("GamePlay");
    Object& hub = Object::create("Hub");
    auto& reg = hub.add<openWorldMultiplayerManager>();
    reg.GhostMaterial = Material::create("Ghost", ShaderKind::Transparent, Color(1, 1, 1, 0.3f));
    SlotCar car(true), other(false);
    // The slots are looked up while this frame runs, so every check below depends on it.
    runtime::frame(0.02f);
    auto slots = car.root->get<GetMeshRenderersWithMaterial>();
    // The search goes by name, and the name it keeps carries the suffix that a renderer's own copy
    // of a material gets.
    EXPECT_EQ(slots->targetBodyName, "Vehicle Paint (Instance)");
    ASSERT_EQ(slots->indicesWithBody.count(), 3);
    EXPECT_EQ(slots->indicesWithBody[0], 0);
    EXPECT_EQ(slots->indicesWithBody[1], 2);
    EXPECT_EQ(slots->indicesWithBody[2], 3) << "a name holding both joins the body only";
    EXPECT_EQ(slots->indicesWithWindows.count(), 1);
    ASSERT_EQ(slots->indicesWithOtherBody.count(), 1);
    EXPECT_EQ(slots->indicesWithOtherBody[0], 1);
    EXPECT_EQ(other.root->get<GetMeshRenderersWithMaterial>()->indicesWithOtherBody.count(), 0);

    // The wrecked look on one car leaves the other's paint alone.
    auto wreck = Material::create("Wreck", ShaderKind::Lit, Color(0.2f, 0.2f, 0.2f, 1));
    slots->ReplaceBodyMaterial(wreck);
    // The body slots take on the look's colour in this car's own copies of the material. That is
    // why neither the other car nor the shared paint changes.
    EXPECT_EQ(car.body->materials()[0]->color(), wreck->color());
    EXPECT_EQ(other.body->materials()[0]->color(), other.paint->color());
    EXPECT_EQ(car.paint->color(), Color(1, 1, 1, 1)) << "the shared reference is not repainted";

    // The back body takes a look's properties as the body does; the windows take the material itself.
    slots->ReplaceOtherBodyMaterial(wreck);
    EXPECT_EQ(car.box->materials()[1]->color(), wreck->color());
    EXPECT_NE(car.box->materials()[1], wreck) << "a copy of its properties, not the material";
    EXPECT_EQ(car.box->materials()[0]->name.rfind("Trim", 0), 0u) << "other slots are left alone";
    auto tint = Material::create("Tint", ShaderKind::Transparent, Color(0, 0, 0, 0.5f));
    slots->ReplaceWindowMaterial(tint);
    // Materials are compared by pointer here, so the window slot must hold this very object,
    // unlike the back body above.
    EXPECT_EQ(car.body->materials()[1], tint);
    EXPECT_EQ(other.body->materials()[1]->name.rfind("Vehicle Glass", 0), 0u) << "the other vehicle keeps its own";

    // Ghost on, then off: the reference materials come back. (The registry sits on the hub's object.)
    slots->_openWorldMultiplayerManager = Ref<openWorldMultiplayerManager>(reg);
    slots->ApplyGhostCarMaterial(true);
    EXPECT_EQ(car.body->materials()[0], reg.GhostMaterial);
    EXPECT_EQ(car.box->materials()[1], reg.GhostMaterial);
    // Going back restores the reference materials themselves, so the wrecked look and the tint
    // applied earlier are gone as well as the ghost.
    slots->ApplyGhostCarMaterial(false);
    EXPECT_EQ(car.body->materials()[0], car.paint);
    EXPECT_EQ(car.body->materials()[1], car.glass);
    EXPECT_EQ(car.box->materials()[1], car.back);

    // Received colours: out-of-range indices change nothing; decal 0 on a car without decals is colour only.
    auto oslots = other.root->get<GetMeshRenderersWithMaterial>();
    // Colour 7 is past the two body colours. The next call has a valid colour but a decal index of
    // 3 that the car does not have, and that alone is enough to refuse both.
    oslots->MultiplayerBodyColorAssign(7, 0);
    oslots->MultiplayerBodyColorAssign(1, 3);
    EXPECT_EQ(other.body->materials()[0]->color(), other.paint->color());
    oslots->MultiplayerBodyColorAssign(1, 0);
    // Slot 2 is checked because a received colour has to reach every paint slot, not just the
    // first.
    EXPECT_EQ(other.body->materials()[2]->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(other.body->materials()[2]->mainTexture(), nullptr);
    oslots->MultiplayerWindowColorAssign(0);
    EXPECT_EQ(other.body->materials()[1]->color(), Color(0.2f, 0.2f, 0.2f, 1));
    oslots->MultiplayerWindowColorAssign(-1);
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(GarageView, InTheMenuSlotsStayEmpty) {
    load("MainMenu");
    SlotCar car(true);
    runtime::frame(0.02f);
    // The same car yields three body slots in GamePlay after one frame. In MainMenu the search
    // leaves the list empty.
    EXPECT_EQ(car.root->get<GetMeshRenderersWithMaterial>()->indicesWithBody.count(), 0);
}

namespace {
// Builds a car with one lamp of each of the four types as children. The garage component comes
// last, when the body, the controller and the lamps it counts already exist.
Object& litCar() {
    Object& car = Object::create("LitCar");
    car.add<Rigidbody>();
    car.add<vehicle::CarController>();
    for (auto type : {vehicle::LightType::HeadLight, vehicle::LightType::BrakeLight, vehicle::LightType::IndicatorLeft,
                      vehicle::LightType::IndicatorRight}) {
        Object& s = Object::create("Lamp", &car);
        s.add<vehicle::VehicleLight>().lightType = type;
    }
    car.add<VehicleLightsGarage>();
    return car;
}
}  // namespace

TEST_F(GarageView, InTheMenuAVehicleStandsStillWithHighBeamsAndHazardsOn) {
    load("MainMenu");
    Object& car = litCar();
    // 15 frames give the garage component 0.3 s to count the lamps and switch them on.
    for (int i = 0; i < 15; ++i) runtime::frame(0.02f);
    auto g = car.get<VehicleLightsGarage>();
    auto c = car.get<vehicle::CarController>();
    EXPECT_EQ(g->headlightsCounter, 1);
    EXPECT_EQ(g->brakeLightsCounter, 1);
    // Left and right indicators share one counter, so the two lamps give 2.
    EXPECT_EQ(g->IndicatorLightsCounter, 2);
    EXPECT_TRUE(c->highBeamHeadLightsOn);
    EXPECT_EQ(c->indicatorsOn, vehicle::IndicatorMode::All);
    EXPECT_TRUE(car.get<Rigidbody>()->isKinematic);
    EXPECT_FALSE(c->enabled());
    // The hazards blink even with the car's controller held.
    bool seen[2] = {false, false};
    // 80 frames are 1.6 s, long enough to catch the lamp both lit and dark. Index 1 of seen
    // records lit and index 0 dark.
    for (int i = 0; i < 80; ++i) {
        runtime::frame(0.02f);
        seen[c->indicatorLampOn ? 1 : 0] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(GarageView, LowBeamsComeOnOnlyInADragRaceAfterDark) {
    // Both passes build the same race and car and differ only in NightTime, so the low beams must
    // follow that flag alone.
    for (bool night : {false, true}) {
        load("DragRace");
        Object& race = Object::create("Race");
        race.add<DragRaceManager>();
        race.add<DragRaceLevelData>().NightTime = night;
        Object& car = litCar();
        for (int i = 0; i < 15; ++i) runtime::frame(0.02f);
        auto c = car.get<vehicle::CarController>();
        EXPECT_EQ(c->lowBeamHeadLightsOn, night);
        EXPECT_FALSE(c->highBeamHeadLightsOn);
        // In a race the car has to be able to drive, so its body is not frozen as it is in the
        // menu.
        EXPECT_FALSE(car.get<Rigidbody>()->isKinematic);
        // Closes the first race completely, so the second pass adds its scene and finds its race
        // objects afresh.
        runtime::shutdown();
    }
}
