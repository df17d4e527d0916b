// The player's vehicle templates on flat ground: they settle on their wheels, drive, brake, and carry the
// wiring that getting in and the garage rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/models/Palette.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Trailers.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/sounds/Sounds.h"
#include "content/vehicles/PlayerVehicles.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/menu/Customizations.h"
#include "game/menu/truckStats.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/TriggerReferences.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/VehicleKeys.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/SirenController.h"
#include "kits/traffic/LaneGraph.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/EngineSound.h"
#include "kits/vehicle/VehicleLight.h"
#include "kits/vehicle/VehicleManager.h"

using namespace hy;

namespace {

struct Case {
    const char* name;
    Ref<Object> (*make)();
    int id;
    bool car;
};

const Case kCases[] = {
    {"tractor", &content::playerTractorTemplate, 10, false},
    {"pickup", &content::playerPickupTemplate, 11, true},
};

void steps(int n) {
    for (int i = 0; i < n; ++i) runtime::frame(0.02f);
}

void flatGround() {
    Object& g = Object::create("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.add<BoxCollider>().size = {400, 1, 400};
}

struct PlayerVehicles : hy::testing::PhysicsFixture, ::testing::WithParamInterface<Case> {
    void SetUp() override {
        PhysicsFixture::SetUp();
        flatGround();
    }
    static void drive(vehicle::CarController& car, vehicle::VehicleInput in, int n) {
        for (int i = 0; i < n; ++i) {
            car.input = in;
            steps(1);
        }
    }
};

// Counts the colliders (triggers included) on objects tagged "Player" under and at `o`.
int playerColliders(Object& o) {
    int n = 0;
    if (o.hasTag(Tags::Player))
        for (auto& c : o.getAll<Collider>())
            if (!dynamic_cast<WheelCollider*>(c.get())) ++n;
    for (int i = 0; i < o.childCount(); ++i) n += playerColliders(*o.child(i));
    return n;
}

}  // namespace

TEST_P(PlayerVehicles, SettleOnTheirWheelsDriveAndBrake) {
    const Case& c = GetParam();
    Object& v = instantiate(c.make(), {0, 0.05f, 0}, identityQuat());
    auto car = v.get<vehicle::CarController>();
    ASSERT_TRUE(car);
    steps(150);

    // At rest on all wheels, level, with the root's origin on the ground as in the model.
    ASSERT_EQ(car->wheels.size(), 4u);
    for (auto& w : car->wheels) {
        ASSERT_TRUE(w.collider && w.model);
        EXPECT_TRUE(w.collider->isGrounded()) << c.name << " " << w.model->name;
        float bottom = w.model->transform().position().y - w.collider->radius;
        EXPECT_NEAR(bottom, 0.f, 0.03f) << c.name << " " << w.model->name << " touches the ground";
    }
    EXPECT_NEAR(v.transform().position().y, 0.f, 0.08f) << c.name;
    EXPECT_GT(v.transform().up().y, 0.999f) << c.name;
    EXPECT_LT(glm::length(v.get<Rigidbody>()->velocity()), 0.05f) << c.name;
    EXPECT_TRUE(car->grounded());
    EXPECT_TRUE(car->parked()) << c.name << ": nobody is in it yet";

    // A driver at the wheel, as getting in puts one, and full throttle for 5 s.
    car->canControl = true;
    Vec3 start = v.transform().position();
    vehicle::VehicleInput gas;
    gas.throttle = 1;
    drive(*car, gas, 250);
    Vec3 moved = v.transform().position() - start;
    std::printf("%s: %.1f m in 5 s, %.0f km/h\n", c.name, moved.z, car->speed);
    EXPECT_GT(moved.z, 10.f) << c.name;
    EXPECT_LT(std::fabs(moved.x), 0.05f * moved.z) << c.name << " runs straight";

    // Braking brings it to a standstill within a few seconds, still upright.
    vehicle::VehicleInput brake;
    brake.brake = 1;
    int n = 0;
    for (; n < 400 && car->forwardSpeed > 0.05f; ++n) drive(*car, brake, 1);
    std::printf("%s: stopped in %.2f s\n", c.name, float(n) * 0.02f);
    EXPECT_LT(n, 400) << c.name;
    drive(*car, {}, 50);
    EXPECT_LT(std::fabs(car->forwardSpeed), 0.2f) << c.name;
    EXPECT_GT(v.transform().up().y, 0.99f) << c.name;
}

TEST_P(PlayerVehicles, CarryTheWiringForGettingInAndTheGarage) {
    const Case& c = GetParam();
    Object& v = instantiate(c.make(), {0, 0.05f, 0}, identityQuat());
    steps(3);
    EXPECT_TRUE(v.hasTag(Tags::Player));
    EXPECT_EQ(playerColliders(v), 1) << c.name << ": one collider tagged Player";
    auto cc = v.get<CarComponents>();
    ASSERT_TRUE(cc);
    EXPECT_EQ(cc->car, c.car);
    EXPECT_EQ(cc->truck, !c.car);
    EXPECT_FALSE(cc->bus);
    EXPECT_TRUE(v.get<TruckController>());

    // Handles: triggers on their own objects, tagged for the get-in code, naming the vehicle and side;
    // they overlap no other trigger of the vehicle.
    for (bool right : {false, true}) {
        Ref<Object> h = right ? cc->handleTriggerR : cc->handleTrigger;
        ASSERT_TRUE(h) << c.name << " handle " << right;
        EXPECT_NE(h.get(), &v);
        EXPECT_TRUE(h->hasTag(VehicleTags::HandleTrigger));
        auto box = h->get<BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isTrigger);
        auto refs = h->get<TriggerReferences>();
        ASSERT_TRUE(refs);
        EXPECT_EQ(refs->parentObject.get(), &v);
        EXPECT_EQ(refs->sittingSide, right);
        // Standing on the ground by the door, facing the vehicle.
        Vec3 at = v.transform().inverseTransformPoint(h->transform().position());
        EXPECT_EQ(at.x > 0, right) << c.name;
        EXPECT_NEAR(at.y, 0.f, 0.1f) << c.name;
        Vec3 facing = v.transform().inverseTransformDirection(h->transform().forward());
        EXPECT_GT(facing.x * (right ? -1.f : 1.f), 0.99f) << c.name;
    }
    EXPECT_FALSE(
        cc->handleTrigger->get<BoxCollider>()->bounds().intersects(cc->handleTriggerR->get<BoxCollider>()->bounds()));
    // The ring marked on the ground at the driver's door lies within the door's trigger, as far as it breathes
    // out (8%): standing anywhere on it offers GET IN.
    Ref<Object> ring = cc->handleTrigger->findDeep("Ring");
    ASSERT_TRUE(ring && ring->get<MeshRenderer>());
    const Bounds drawn = ring->get<MeshRenderer>()->localBounds();
    const float outer = std::max(drawn.extents.x, drawn.extents.z) * 1.08f;
    const Vec3 mid = ring->transform().transformPoint(drawn.center);
    const Bounds reach = cc->handleTrigger->get<BoxCollider>()->bounds();
    for (Vec3 edge : {Vec3(outer, 0, 0), Vec3(-outer, 0, 0), Vec3(0, 0, outer), Vec3(0, 0, -outer)}) {
        const Vec3 p = mid + edge;
        EXPECT_TRUE(p.x >= reach.min().x && p.x <= reach.max().x && p.z >= reach.min().z && p.z <= reach.max().z)
            << c.name << ": the ring's edge at " << p.x << ", " << p.z << " is outside the trigger";
    }

    // Seat empty; both doors, hinged on the body's sides.
    ASSERT_TRUE(cc->sitPoint);
    EXPECT_EQ(cc->sitPoint->childCount(), 0);
    ASSERT_TRUE(cc->door && cc->doorR);
    EXPECT_LT(v.transform().inverseTransformPoint(cc->door->transform().position()).x, 0.f);
    EXPECT_GT(v.transform().inverseTransformPoint(cc->doorR->transform().position()).x, 0.f);
    ASSERT_TRUE(cc->BodyMesh);
    EXPECT_FALSE(cc->BodyMesh->enabled()) << "the wrecked look's collider is off";

    // Garage: the menu's ID and the body paint.
    auto cust = v.get<Customizations>();
    ASSERT_TRUE(cust);
    EXPECT_EQ(cust->ID, c.id);
    auto stats = v.get<truckStats>();
    ASSERT_TRUE(stats);
    EXPECT_EQ(cust->_truckStats.get(), stats.get());
    ASSERT_FALSE(stats->ChangeableMainBody.empty());
    ASSERT_FALSE(cust->BodyColors.empty());

    // Hitch from the model, lamps switched by the controller: the brake lamps light under braking.
    auto car = v.get<vehicle::CarController>();
    Ref<Object> hitch = v.findChild("Hitch");
    for (int i = 0; !hitch && i < v.childCount(); ++i) hitch = v.child(i)->findChild("Hitch");
    ASSERT_TRUE(hitch);
    EXPECT_LT(glm::length(car->hitchPoint - v.transform().inverseTransformPoint(hitch->transform().position())), 1e-3f);
    auto lights = v.getAllInChildren<vehicle::VehicleLight>(true);
    ASSERT_FALSE(lights.empty());
    vehicle::VehicleInput brake;
    brake.brake = 0.5f;
    car->canControl = true;
    car->automaticReverse = false;
    for (int i = 0; i < 5; ++i) {
        car->input = brake;
        steps(1);
    }
    int brakeLit = 0, brakeLamps = 0;
    for (auto& l : lights)
        if (l->lightType == vehicle::LightType::BrakeLight) {
            ++brakeLamps;
            brakeLit += l->lit() && l->lamp && l->lamp->activeSelf();
        }
    EXPECT_GT(brakeLamps, 0) << c.name;
    EXPECT_EQ(brakeLit, brakeLamps) << c.name;
}

namespace {

struct MixLevel {
    double rms = 0, peak = 0;
};
MixLevel levelOf(const std::vector<float>& mix, size_t from) {
    MixLevel l;
    for (size_t i = from; i < mix.size(); ++i) {
        l.rms += double(mix[i]) * mix[i];
        l.peak = std::max(l.peak, double(std::fabs(mix[i])));
    }
    if (mix.size() > from) l.rms = std::sqrt(l.rms / double(mix.size() - from));
    return l;
}

/// Writes interleaved stereo samples as a 16-bit WAV.
bool writeWav(const std::string& path, const std::vector<float>& mix, int rate) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const uint32_t bytes = uint32_t(mix.size() * 2);
    std::fwrite("RIFF", 1, 4, f), u32(36 + bytes), std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16), u16(1), u16(2), u32(uint32_t(rate)), u32(uint32_t(rate) * 4), u16(4), u16(16);
    std::fwrite("data", 1, 4, f), u32(bytes);
    for (float x : mix) u16(uint16_t(int16_t(std::lround(std::clamp(x, -1.f, 1.f) * 32767))));
    return std::fclose(f) == 0;
}

}  // namespace

// The engine's voice, heard through the mix: silent while the vehicle stands parked; with a driver at the wheel
// it plays the vehicle's loop from the vehicle, its pitch rising with the rpm, loud but not clipped; the game's
// pause and a master volume of 0 silence it; it stops once the driver has got out. The mix goes to a WAV.
TEST_P(PlayerVehicles, EngineSoundsWhileDrivenAndStopsWhenLeft) {
    const Case& c = GetParam();
    ASSERT_TRUE(audio::init(audio::Output::Loopback));
    audio::setMasterVolume(1);
    audio::setPaused(false);
    Object& v = instantiate(c.make(), {0, 0.05f, 0}, identityQuat());
    auto car = v.get<vehicle::CarController>();
    ASSERT_TRUE(car && car->sounds.engineIdle);
    auto engine = car->sounds.engineIdle->get<vehicle::EngineSound>();
    auto source = car->sounds.engineIdle->get<AudioSource>();
    ASSERT_TRUE(engine && source);
    EXPECT_EQ(source->clip, sounds::clip(c.car ? sounds::names::CarEngineLoop : sounds::names::TruckEngineLoop));
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->spatialBlend, 1.f);

    const int rate = audio::loopbackFrequency();
    std::vector<float> mix;
    // Runs `n` frames of 0.02 s with the input held, mixing as much sound as each frame lasts; the level of
    // the last half of them.
    auto run = [&](vehicle::VehicleInput in, int n) {
        const size_t start = mix.size() + size_t(n / 2) * size_t(rate / 50) * 2;
        for (int i = 0; i < n; ++i) {
            car->input = in;
            steps(1);
            std::vector<float> m = audio::renderLoopback(rate / 50);
            mix.insert(mix.end(), m.begin(), m.end());
        }
        return levelOf(mix, start);
    };

    MixLevel parked = run({}, 60);
    EXPECT_FALSE(source->isPlaying()) << c.name << ": parked, nobody in it";
    EXPECT_LT(parked.peak, 1e-4) << c.name;

    // Getting in starts the engine for the player.
    vehicle::manager::registerPlayerVehicle(*car, true, true);
    MixLevel idle = run({}, 50);
    const float idlePitch = engine->pitch(), idleRpm = car->engineRPM;
    EXPECT_TRUE(source->isPlaying()) << c.name;
    EXPECT_GT(idle.rms, 0.02) << c.name;

    vehicle::VehicleInput gas;
    gas.throttle = 1;
    MixLevel revving = run(gas, 100);
    std::printf("%s: idle %.0f rpm pitch %.2f rms %.3f; full throttle %.0f rpm pitch %.2f rms %.3f peak %.3f\n", c.name,
                idleRpm, idlePitch, idle.rms, car->engineRPM, engine->pitch(), revving.rms, revving.peak);
    EXPECT_GT(car->engineRPM, idleRpm + 500) << c.name;
    EXPECT_GT(engine->pitch(), idlePitch + 0.2f) << c.name << ": the pitch rises with the rpm";
    EXPECT_NEAR(source->pitch, engine->pitch(), 1e-4f);
    EXPECT_GT(revving.rms, idle.rms) << c.name << ": louder under load";
    EXPECT_LT(revving.peak, 0.99) << c.name << ": not clipped";

    audio::setPaused(true);
    EXPECT_LT(run(gas, 10).peak, 1e-4) << c.name << ": the pause silences it";
    audio::setPaused(false);
    audio::setMasterVolume(0);
    EXPECT_LT(run(gas, 10).peak, 1e-4) << c.name << ": sound off silences it";
    audio::setMasterVolume(1);
    EXPECT_GT(run(gas, 10).rms, 0.02) << c.name;

    // Getting out stops the engine and leaves the vehicle parked.
    car->killEngine();
    vehicle::manager::deregisterPlayerVehicle();
    MixLevel left = run({}, 75);
    EXPECT_FALSE(source->isPlaying()) << c.name << ": stopped once the driver got out";
    EXPECT_LT(left.peak, 1e-4) << c.name;

    EXPECT_TRUE(writeWav(testsupport::outDir() + "/haulyard-engine-" + c.name + ".wav", mix, rate));
    audio::shutdown();
}

INSTANTIATE_TEST_SUITE_P(Templates, PlayerVehicles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

namespace {
/// An empty scene with physics on flat ground, an asphalt look `size` m across (with lane marks, to see
/// motion and scale), the sun and the main camera, whose object it returns.
Object& drivingScene(const char* name, float size, bool laneMarks) {
    log::resetErrorCount();
    scenes::add(name, 0, [](SceneBuild&) {});
    scenes::load(name);
    runtime::frame(0.02f);
    physics::install();
    flatGround();
    models::MeshBuilder b;
    b.color = palette::asphalt;
    models::box(b, {0, -0.1f, 0}, {size, 0.2f, size});
    for (int i = -10; laneMarks && i < 10; ++i) {
        b.color = palette::paintWhite;
        models::box(b, {0, 0.01f, i * 12.f}, {0.15f, 0.02f, 6});
    }
    testsupport::groundLook(b.build("Ground"), "GroundLook");
    return testsupport::sunAndCamera().object();
}
}  // namespace

// Pictures drawn in a 960 x 540 window; each test ends with the runtime shut down and no error logged.
class PlayerVehiclesPicture : public ::testing::Test {
protected:
    static platform::AppConfig pictureSize() {
        platform::AppConfig cfg;
        cfg.width = 960;
        cfg.height = 540;
        return cfg;
    }
    void TearDown() override {
        if (IsSkipped()) return;
        runtime::shutdown();
        renderSettings() = RenderSettings{};
        EXPECT_EQ(log::errorCount(), 0) << log::lastError();
    }
    platform::App app{pictureSize()};
};

// A picture of the tractor standing on the ground after settling, to see that its wheels touch it.
TEST_F(PlayerVehiclesPicture, TractorStandsOnItsWheels) {
    if (!app.start()) GTEST_SKIP() << "no OpenGL ES 3 context here";
    Object& cam = drivingScene("PlayerVehiclesPicture", 200, false);
    instantiate(content::playerTractorTemplate(), {0, 0.05f, 0}, euler(0, 15, 0));
    steps(150);
    // Low and from the side, so that the tyres' contact with the ground shows.
    cam.transform().setPosition({-7.5f, 0.45f, 1.5f});
    cam.transform().lookAt({0, 0.4f, 0});
    runtime::frame(0.02f);
    app.frame();
    ASSERT_TRUE(testsupport::savedFrame("player-tractor"));
}

// Pictures of the tractor driven under the chase camera, and backing up to a trailer's nose under the
// reverse view, to see that the view shows what the driver needs.
TEST_F(PlayerVehiclesPicture, ChaseAndReverseViewsOfTheTractor) {
    if (!app.start()) GTEST_SKIP() << "no OpenGL ES 3 context here";
    Object& cam = drivingScene("PlayerVehiclesDriving", 400, true);
    auto& chase = cam.add<vehicle::DrivingCamera>();
    // A trailer standing on its legs 30 m behind the start, its nose towards the tractor.
    auto trailerModel = models::makeBoxTrailer();
    Object& parked = models::assembleVehicle(trailerModel);
    parked.transform().setPosition({0, 0, -32});

    Ref<Object> tractor = instantiate(content::playerTractorTemplate(), {0, 0.05f, 0}, identityQuat());
    auto car = tractor->get<vehicle::CarController>();
    auto adjust = tractor->get<CameraAdjust>();
    chase.tpsDistance = adjust->distance;
    chase.tpsHeight = adjust->height;
    chase.tpsPitchAngle = adjust->pitchAngle;
    vehicle::manager::registerPlayerVehicle(*car);
    auto save = [&](const char* name) {
        runtime::frame(0.02f);
        app.frame();
        EXPECT_TRUE(graphics::savePng(testsupport::outDir() + "/haulyard-drive-" + name + ".png"));
    };
    // Five physics steps to a drawn frame, so that the drive takes seconds, not a minute.
    auto drive = [&](float throttle, float brake, float steer, int n) {
        for (int i = 0; i < n; i += 5) {
            car->input = {};
            car->input.throttle = throttle;
            car->input.brake = brake;
            car->input.steer = steer;
            runtime::frame(0.1f);
        }
    };
    drive(0, 0, 0, 50);
    drive(0.6f, 0, 0, 150);
    drive(0.4f, 0, 0.3f, 40);
    drive(0.4f, 0, -0.3f, 40);
    save("chase");
    EXPECT_FALSE(chase.lookingBack());
    drive(0, 1, 0, 150);  // stop
    // Back up until the fifth wheel is a few metres from the trailer's king pin.
    const float pinZ = parked.transform().transformPoint(trailerModel.anchorPosition(models::anchorName::KingPin)).z;
    for (int i = 0; i < 400 && tractor->transform().transformPoint(car->hitchPoint).z > pinZ + 4; ++i)
        drive(0, 0.5f, 0, 5);
    EXPECT_TRUE(chase.lookingBack());
    save("reverse");
    vehicle::manager::reset();
}

// The dumper's amber beacons: fitted as its light set, dark until woken, then the two halves take turns.
TEST_F(PlayerVehiclesPicture, TheDumpersBeaconsTakeTurns) {
    const bool drawing = app.start();
    log::resetErrorCount();
    scenes::add("PlayerVehiclesBeacons", 0, [](SceneBuild&) {});
    scenes::load("PlayerVehiclesBeacons");
    runtime::frame(0.02f);
    physics::install();
    flatGround();
    Object& s = Object::create("Sun");
    Light& sun = s.add<Light>();
    sun.intensity = 1.0f;
    s.transform().setRotation(euler(48, 150, 0));
    renderSettings().sun = Ref<Light>(sun);
    Object& cam = Object::create("Main Camera");
    cam.tag = "MainCamera";
    cam.add<Camera>();
    Object& dumper = instantiate(content::playerDumperTemplate(), {0, 0.05f, 0}, euler(0, 200, 0));
    steps(50);
    auto look = dumper.get<Customizations>();
    ASSERT_TRUE(look);
    ASSERT_EQ(look->Lights.count(), 2) << "no lights, and the bar";
    EXPECT_TRUE(look->LightCustomization);
    Ref<Object> bar = look->Lights[1];
    ASSERT_TRUE(bar && bar->activeInHierarchy()) << "the bar is the vehicle's chosen set";
    auto siren = bar->get<SirenController>();
    ASSERT_TRUE(siren);
    EXPECT_FALSE(siren->PoliceSiren) << "work beacons run silent";
    auto litNow = [&](const hy::List<Ref<Object>>& group) {
        int n = 0;
        for (auto& lamp : group) n += lamp && lamp->child(0)->activeSelf();
        return n;
    };
    EXPECT_EQ(litNow(siren->lights1) + litNow(siren->lights2), 0) << "dark until woken";
    siren->PlaySiren();
    int firstLit = 0, secondLit = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        firstLit += litNow(siren->lights1) > 0;
        secondLit += litNow(siren->lights2) > 0;
        EXPECT_FALSE(litNow(siren->lights1) && litNow(siren->lights2)) << "one half at a time";
    }
    EXPECT_GT(firstLit, 10);
    EXPECT_GT(secondLit, 10);
    if (drawing) {
        cam.transform().setPosition({-2.4f, 5.4f, -4.8f});
        cam.transform().lookAt({0, 3.6f, 0});
        // The drawing frame runs on the wall clock: hold the bar in its first half's lit phase for it.
        siren->play = false;
        siren->flicker(1, true);
        runtime::frame(0.02f);
        app.frame();
        ASSERT_TRUE(testsupport::savedFrame("dumper-beacons"));
    }
}

// The ring at the driver's door draws in its own amber in the sun at every graphics level, where the lit white
// under its glow burnt it white.
TEST_F(PlayerVehiclesPicture, TheDoorRingDrawsAmberAtEveryGraphicsLevel) {
    if (!app.start()) GTEST_SKIP() << "no OpenGL ES 3 context here";
    Object& cam = drivingScene("PlayerVehiclesDoorRing", 200, false);
    Object& hubObj = Object::create("Gameplay");
    Ref<GameManager> hub(hubObj.addWith<GameManager>([](GameManager& g) { g.setEnabled(false); }));
    GameManager::instance = hub;
    hub->charControls = Object::create("CharControls").ref();  // walking: the ring shows
    Ref<Object> tractor = instantiate(content::playerTractorTemplate(), {0, 0.05f, 0}, identityQuat());
    tractor->tag = "Player";
    steps(50);
    Ref<Object> ring = tractor->findDeep("Ring");
    ASSERT_TRUE(ring);
    for (int level = 0; level <= 3; ++level) {
        quality::setLevel(level);
        runtime::frame(0.02f);
        ASSERT_TRUE(ring->activeInHierarchy());
        const Vec3 centre = ring->transform().position();
        cam.transform().setPosition(centre + Vec3(-1.2f, 2.2f, 0));
        cam.transform().lookAt(centre);
        runtime::frame(0.02f);
        app.frame();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(graphics::readFrame(px, w, h));
        // The most amber pixel across the ring's band, wherever its breathing has it.
        int best[3] = {0, 0, 0};
        for (float radius = 0.3f; radius <= 0.55f; radius += 0.01f)
            for (Vec3 side : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
                const Vec3 s = cam.get<Camera>()->worldToScreenPoint(centre + side * radius);
                const int x = int(s.x), y = h - 1 - int(s.y);
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
                if (p[0] - p[2] > best[0] - best[2]) best[0] = p[0], best[1] = p[1], best[2] = p[2];
            }
        EXPECT_GT(best[0], 200) << "level " << level;
        EXPECT_GT(best[1], 140) << "level " << level;
        EXPECT_LT(best[1], 225) << "level " << level;
        EXPECT_LT(best[2], 110) << "level " << level << ": " << best[0] << ", " << best[1] << ", " << best[2];
        if (level == 3) {
            EXPECT_TRUE(testsupport::savedFrame("door-ring"));
        }
    }
    GameManager::instance = {};
}

// Traffic coming up behind a parked player's vehicle, in its lane or with the vehicle half on the kerb, and one
// its driver has left (held still and tagged as traffic), stops short of it and never runs under it.
TEST_P(PlayerVehicles, TrafficStopsShortOfThemParked) {
    const Case& c = GetParam();
    struct Parked {
        float aside;
        bool left;
    };
    for (Parked p : {Parked{0, false}, Parked{1.4f, false}, Parked{0, true}}) {
        SCOPED_TRACE(::testing::Message() << p.aside << (p.left ? " left by its driver" : ""));
        const float aside = p.aside;
        Object& v = instantiate(c.make(), {aside, 0.05f, 80}, identityQuat());
        steps(100);
        if (p.left) {
            v.tag = "Traffic";
            v.get<Rigidbody>()->isKinematic = true;
        }
        auto g = std::make_shared<traffic::LaneGraph>();
        traffic::Lane lane;
        lane.points = {{0, 0, 0}, {0, 0, 300}};
        g->lanes.push_back(lane);
        g->finish();
        Object& sys = Object::create("Traffic");
        auto& s = sys.addWith<traffic::TrafficSystem>([&](traffic::TrafficSystem& t) {
            t.graph = g;
            t.maxVehicles = 0;
        });
        Object& o = Object::create("TrafficCar");
        o.addWith<Rigidbody>([](Rigidbody& b) { b.isKinematic = true; });
        o.addWith<BoxCollider>([](BoxCollider& b) {
            b.center = {0, 0.95f, 0};
            b.size = {1.8f, 1.1f, 4.2f};
        });
        auto& car = o.add<traffic::TrafficCar>();
        car.minSpeed = car.maxSpeed = 40;
        car.place(s, 0, 10, 8, 0.5f);
        const Bounds body = v.get<BoxCollider>()->bounds();
        steps(50 * 20);
        const float front = car.transform().position().z + car.halfSize.z;
        EXPECT_LT(car.speed(), 0.01f) << c.name;
        EXPECT_LT(front, body.min().z - 0.5f) << c.name << " ran into it";
        EXPECT_GT(front, body.min().z - 5.f) << c.name << " stopped far short";
        EXPECT_FALSE(car.knocked());
        Object::destroy(o.ref());
        Object::destroy(sys.ref());
        Object::destroy(v.ref());
        steps(2);
    }
}
