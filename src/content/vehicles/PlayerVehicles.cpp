#include "content/vehicles/PlayerVehicles.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Dumper.h"
#include "content/models/vehicles/FireTruck.h"
#include "content/models/vehicles/Forklift.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/sounds/Attach.h"
#include "content/sounds/Sounds.h"
#include "content/vehicles/LightBars.h"
#include "content/vehicles/VehicleEffects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/fire/LookAtObject.h"
#include "game/menu/Customizations.h"
#include "game/menu/GetMeshRenderersWithMaterial.h"
#include "game/menu/VehicleIds.h"
#include "game/menu/VehicleLightsGarage.h"
#include "game/menu/truckStats.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/TriggerReferences.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/VehicleKeys.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/LifterController.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/EngineSound.h"
#include "kits/vehicle/Tunings.h"
#include "kits/vehicle/VehicleLight.h"

namespace hy::content {

namespace {

constexpr int kTractorId = vehicleIds::Tractor;
constexpr int kPickupId = vehicleIds::Pickup;
constexpr int kDumperId = vehicleIds::Dumper;
constexpr int kForkliftId = vehicleIds::Forklift;
constexpr int kFireTruckId = vehicleIds::FireTruck;
/// The door-handle trigger's object is where a character stands to open the door: on the ground below the
/// handle, a little out from it, facing the vehicle (getting in walks and turns the character onto it).
/// Its box covers a standing character's hips to shoulders there and stays clear of the ground; it reaches
/// about a stride out from the door and along the body, so that a walker need not stand on the mark itself.
constexpr float kHandleStandOut = 0.35f;
constexpr Vec3 kHandleTriggerCenter{0, 0.9f, 0};
constexpr Vec3 kHandleTriggerSize{1.8f, 1.4f, 2.0f};

vehicle::LightType lightTypeOf(models::LampKind k) {
    switch (k) {
        case models::LampKind::Brake:
            return vehicle::LightType::BrakeLight;
        case models::LampKind::Reverse:
            return vehicle::LightType::ReverseLight;
        case models::LampKind::IndicatorLeft:
            return vehicle::LightType::IndicatorLeft;
        case models::LampKind::IndicatorRight:
            return vehicle::LightType::IndicatorRight;
        case models::LampKind::Head:
        case models::LampKind::Tail:
        case models::LampKind::Marker:
            break;
    }
    return vehicle::LightType::HeadLight;
}

/// The door-handle trigger of one side, under the assembled model `look`.
Ref<Object> handleTrigger(Object& vehicleRoot, Object& look, const models::Anchor* handle, bool right) {
    if (!handle) return {};
    const float out = right ? 1.f : -1.f;
    Object& h = Object::create(right ? "HandleTriggerR" : "HandleTrigger", &look);
    h.transform().setLocalPose({handle->position.x + out * kHandleStandOut, 0, handle->position.z},
                               euler(0, right ? -90.f : 90.f, 0));
    h.tag = VehicleTags::HandleTrigger;
    h.layer = layers::named(VehicleLayers::TrafficFrontTriggerHolder);
    h.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.center = kHandleTriggerCenter;
        b.size = kHandleTriggerSize;
    });
    h.addWith<TriggerReferences>([&](TriggerReferences& r) {
        r.parentObject = Ref<Object>(vehicleRoot);
        r.sittingSide = right;
    });
    if (!right) {
        // The driver's door is marked on the ground, within the trigger.
        Object& marker = Object::create("DoorMarker", &h);
        marker.transform().setLocalPosition({0, 0, 0});
        Object& ringObj = Object::create("Ring", &marker);
        models::MeshBuilder b;
        b.color = Color(1, 1, 1, 1);
        models::groundRing(b, 0.42f, 0.09f, 32);
        auto& r = ringObj.add<MeshRenderer>();
        r.mesh = b.build("Door ring");
        r.setSharedMaterial(Material::createGlow("Door ring", kDoorRingColour));
        r.castShadows = false;
        marker.addWith<DoorMarker>([&](DoorMarker& d) {
            d.vehicle = Ref<Object>(vehicleRoot);
            d.ring = ringObj.ref();
        });
    }
    return Ref<Object>(h);
}

}  // namespace

void DoorMarker::onLateUpdate() {
    auto hub = GameManager::instance;
    const bool walking = hub && hub->charControls && hub->charControls->activeInHierarchy();
    const bool own = vehicle && vehicle->tag == "Player";
    const bool show = walking && own;
    if (ring && ring->activeSelf() != show) ring->setActive(show);
    if (!show || !ring) return;
    phase_ += time::deltaTime() * 3.f;
    const float s = 1.f + 0.08f * std::sin(phase_);
    ring->transform().setLocalScale({s, 1, s});
}

namespace {

/// The paint materials of the model's painted parts (body, doors), each once, the body's first.
std::vector<MaterialPtr> paintMaterials(const models::VehicleModel& m) {
    std::vector<MaterialPtr> out;
    auto take = [&](const models::PartModel& p) {
        if (!p.mesh || p.mesh->subMeshCount() < 2 || p.materials.size() <= size_t(models::vehicleSlot::Paint)) return;
        const MaterialPtr& mat = p.materials[size_t(models::vehicleSlot::Paint)];
        if (mat && std::find(out.begin(), out.end(), mat) == out.end()) out.push_back(mat);
    };
    for (auto& p : m.parts) take(p);
    for (auto& d : m.doors) take(d.part);
    return out;
}

std::vector<MaterialPtr> glassMaterials(const models::VehicleModel& m) {
    std::vector<MaterialPtr> out;
    auto take = [&](const models::PartModel& p) {
        if (!p.mesh || p.mesh->subMeshCount() <= models::vehicleSlot::Glass ||
            p.materials.size() <= size_t(models::vehicleSlot::Glass))
            return;
        const MaterialPtr& mat = p.materials[size_t(models::vehicleSlot::Glass)];
        if (mat && std::find(out.begin(), out.end(), mat) == out.end()) out.push_back(mat);
    };
    for (auto& p : m.parts) take(p);
    for (auto& d : m.doors) take(d.part);
    return out;
}

}  // namespace

void addVehicleBody(Object& root, const models::VehicleModel& m, const vehicle::VehicleTuning& t, bool kinematic) {
    root.addWith<Rigidbody>([&](Rigidbody& b) {
        b.mass = t.mass;
        b.angularDrag = t.angularDrag;
        if (kinematic) b.isKinematic = true;
    });
    root.addWith<BoxCollider>([&](BoxCollider& b) {
        b.center = m.bodyBounds.center;
        b.size = m.bodyBounds.size();
    });
}

WheelCollider& hangWheel(Object& root, const models::WheelModel& w, const vehicle::VehicleTuning& t) {
    Object& o = Object::create(w.part.name + "Collider", &root);
    const float hang = t.suspensionDistance * (1 - t.targetPosition);
    o.transform().setLocalPosition(w.part.position + Vec3(0, hang, 0));
    return o.add<WheelCollider>();
}

Object& addLampSwitches(Object& root, Object& look, const models::VehicleModel& m) {
    // Each lamp is switched by a light component on its own object (a lamp's object starts hidden).
    Object& switches = Object::create("LampSwitches", &root);
    for (auto& l : m.lamps) {
        Ref<Object> lamp = look.findChild(l.part.name);
        if (!lamp) continue;
        Object& s = Object::create(l.part.name + "Switch", &switches);
        s.addWith<vehicle::VehicleLight>([&](vehicle::VehicleLight& v) {
            v.lightType = lightTypeOf(l.kind);
            v.lamp = lamp;
        });
    }
    return switches;
}

namespace {

/// Builds a drivable vehicle from a model under `root` (the template's object, which becomes the
/// vehicle's root).
void buildVehicle(Object& root, const models::VehicleModel& m, const vehicle::VehicleTuning& t, int id, bool isCar) {
    // The look sits under the root at the root's pose; its anchors, wheels, doors and lamps are found by name.
    Object& look = models::assembleVehicle(m, &root);
    auto part = [&](std::string_view name) { return look.findChild(name); };

    root.tag = Tags::Player;
    addVehicleBody(root, m, t);

    // Wheel colliders, each hung so that its wheel rests at the model's wheel centre when the spring
    // stands at its target point.
    std::vector<vehicle::CarWheel> wheels;
    for (auto& w : m.wheels) {
        vehicle::CarWheel cw;
        cw.collider = Ref<WheelCollider>(hangWheel(root, w, t));
        cw.model = part(w.part.name);
        cw.front = w.front;
        cw.left = w.left;
        wheels.push_back(cw);
    }

    auto& car = root.addWith<vehicle::CarController>([&](vehicle::CarController& c) { c.wheels = wheels; });
    vehicle::applyTuning(t, car);
    // Nobody is in it until the player gets in: it stands parked.
    car.canControl = false;
    car.centerOfMass = m.centerOfMass;
    car.hitchPoint = m.anchorPosition(models::anchorName::Hitch);
    for (size_t i = 0; i < m.wheels.size(); ++i)
        if (wheels[i].collider) wheels[i].collider->radius = m.wheels[i].radius;

    addLampSwitches(root, look, m);

    // The engine's voice: a looping 3D source on its own object, which the engine sound component on it
    // pitches from the rpm and swells with the load while someone drives; heavy vehicles have the truck's
    // loop. Nothing plays (and the loop is not made) until the engine first runs with a driver.
    Object& engine = Object::create("EngineSound", &root);
    sounds::addSource(engine, isCar ? sounds::names::CarEngineLoop : sounds::names::TruckEngineLoop, 0, false, 5, 90);
    engine.addWith<vehicle::EngineSound>([&](vehicle::EngineSound& e) {
        e.profile = isCar ? vehicle::EngineSoundProfile::car() : vehicle::EngineSoundProfile::truck();
    });
    car.sounds.engineIdle = engine.ref();

    const models::DoorModel* left = nullptr;
    const models::DoorModel* right = nullptr;
    for (auto& d : m.doors) (d.left ? left : right) = &d;
    Ref<Object> seat = part(models::anchorName::Seat);
    Ref<Object> body = part("Body");
    root.addWith<CarComponents>([&](CarComponents& cc) {
        cc.handleTrigger = handleTrigger(root, look, m.anchor(models::anchorName::HandleLeft), false);
        cc.handleTriggerR = handleTrigger(root, look, m.anchor(models::anchorName::HandleRight), true);
        if (left) cc.door = part(left->part.name);
        if (right) cc.doorR = part(right->part.name);
        // One driver's seat, reached from either door.
        cc.sitPoint = seat;
        cc.sitPointR = seat;
        cc.car = isCar;
        cc.truck = !isCar;
        cc.bus = false;
        // The wrecked look's whole-body collider; it is switched off at the first frame.
        if (body && !m.parts.empty() && m.parts.front().mesh) {
            Object& bm = Object::create("BodyMesh", body.get());
            cc.BodyMesh = Ref<MeshCollider>(bm.addWith<MeshCollider>([&](MeshCollider& c) {
                c.convex = true;
                c.mesh = m.parts.front().mesh;
            }));
        }
    });
    root.add<TruckController>();
    addFireEffects(root, m.bodyBounds);
    // The whole model: a transporter's collider box is its cab, but its deck runs far behind.
    const Bounds whole = m.bounds();
    const bool small = whole.size().z < 4;
    // Where the chase camera rides: a tractor high enough to see its trailer's roof, and, pulling one,
    // far enough back to see the whole rig. Switched on with the vehicle's other scripts when it is
    // driven, so that a parked one never moves the camera.
    root.addWith<CameraAdjust>([&](CameraAdjust& c) {
        if (small && !isCar) {
            // Over the forklift's guard, to see the forks and their load ahead.
            c.distance = 6, c.height = 5.2f, c.pitchAngle = 28;
            c.distance2 = 7.5f, c.height2 = 5.8f, c.pitchAngle2 = 28;
        } else if (isCar) {
            c.distance = 6.5f, c.height = 2.1f, c.pitchAngle = 7;
            c.distance2 = 8, c.height2 = 2.6f, c.pitchAngle2 = 8;
        } else {
            // A long body (a car transporter) keeps the camera behind its tail and over its top deck.
            const float behind = std::max(0.f, -whole.min().z) + 6, above = whole.max().y + 2.5f;
            c.distance = std::max(11.f, behind), c.height = std::max(4.8f, above), c.pitchAngle = 10;
            c.distance2 = std::max(19.f, behind), c.height2 = std::max(6.5f, above), c.pitchAngle2 = 11;
        }
        c.setEnabled(false);
    });
    auto& stats = root.addWith<truckStats>([&](truckStats& s) {
        s.ChangeableMainBody = paintMaterials(m);
        s.ChangeableWindows = glassMaterials(m);
    });
    root.addWith<Customizations>([&](Customizations& c) {
        c.ID = id;
        c._truckStats = Ref<truckStats>(stats);
        // The model's own paint first, then the palette's.
        c.BodyColors = {stats.ChangeableMainBody.empty() ? palette::paintWhite : stats.ChangeableMainBody[0]->color(),
                        palette::paintRed,
                        palette::paintBlue,
                        palette::paintYellow,
                        palette::paintGreen,
                        palette::paintWhite,
                        palette::paintSilver,
                        palette::paintOrange,
                        palette::paintBlack};
        // The models have one wheel and one light set.
        c.WheelCustomization = false;
        c.LightCustomization = false;
        c.hasDecals = false;
    });
    // Where the paint and the glass are used, for recolouring exactly those places; the lights shown in
    // the garage and after dark.
    root.add<GetMeshRenderersWithMaterial>();
    root.add<VehicleLightsGarage>();
}

}  // namespace

void buildPlayerVehicle(Object& root, const models::VehicleModel& m, const vehicle::VehicleTuning& t, int id,
                        bool isCar) {
    buildVehicle(root, m, t, id, isCar);
}

Ref<Object> playerTractorTemplate() {
    // Made again after a shutdown has cleared the runtime's objects.
    static Ref<Object> t;
    if (!t)
        t = makeCopyOnlyTemplate("PlayerTractor", [](Object& root) {
            buildVehicle(root, models::makeTractor(), vehicle::tunings::tractor(), kTractorId, false);
        });
    return t;
}

}  // namespace hy::content

namespace hy::content {

Ref<Object> playerPickupTemplate() {
    static Ref<Object> t;
    if (!t)
        t = makeCopyOnlyTemplate("PlayerPickup", [](Object& root) {
            models::CarStyle style;
            style.paint = palette::paintTeal;
            style.pickupBed = true;
            const models::VehicleModel m = models::makeCar(style);
            vehicle::VehicleTuning tuning = vehicle::tunings::car();
            tuning.mass = m.mass;
            buildVehicle(root, m, tuning, kPickupId, true);
            // The bed's load places, front to back.
            if (auto tc = root.get<TruckController>())
                for (int i = 0; i < 3; ++i)
                    if (auto slot = root.findDeep("Load" + std::to_string(i))) tc->pos.push_back(slot);
        });
    return t;
}

Ref<Object> playerDumperTemplate() {
    static Ref<Object> t;
    if (!t)
        t = makeCopyOnlyTemplate("PlayerDumper", [](Object& root) {
            const models::VehicleModel m = models::makeDumper();
            buildVehicle(root, m, vehicle::tunings::tractor(), kDumperId, false);
            // A site vehicle: amber beacons on top of the cab's roof fairing.
            fitLightBar(root, {0, 4.02f, 0.43f}, workBeacons());
            // The sand rides in the body and tips with it.
            auto tipper = root.findDeep("Tipper");
            if (auto load = root.findDeep("Load"); load && tipper) load->setParent(tipper.get(), true);
        });
    return t;
}

namespace {

/// Looks at a point of its parent's space from where it stands: the fork camera keeps the blade tips in
/// view as the carriage rises.
class ForkCameraAim : public Component {
public:
    Ref<Object> carriage;
    Vec3 look{0, 0.2f, 1.0f};  ///< in the carriage's space

protected:
    void onLateUpdate() override {
        if (!carriage) return;
        transform().lookAt(carriage->transform().transformPoint(look));
    }
};

vehicle::VehicleTuning forkliftTuning(const models::VehicleModel& m) {
    vehicle::VehicleTuning t = vehicle::tunings::car();
    t.mass = m.mass;
    t.centerOfMass = m.centerOfMass;
    t.angularDrag = 0.3f;
    t.wheelRadius = 0.3f;
    t.wheelMass = 35;
    t.suspensionDistance = 0.1f;
    t.springFront = t.springRear = 120000;
    t.damperFront = t.damperRear = 9000;
    t.maxEngineTorque = 320;
    t.gearRatios = {4.2f, 2.6f};
    t.maxSpeed = 20;
    t.maxReverseSpeed = 14;
    t.maxSteerAngle = 42;
    t.highspeedsteerAngle = 30;
    t.highspeedsteerAngleAtspeed = 20;
    t.brakeTorque = 2200;
    t.antiRollFront = t.antiRollRear = 20000;
    return t;
}

}  // namespace

Ref<Object> playerForkliftTemplate() {
    static Ref<Object> t;
    if (!t)
        t = makeCopyOnlyTemplate("PlayerForklift", [](Object& root) {
            const models::VehicleModel m = models::makeForklift();
            buildVehicle(root, m, forkliftTuning(m), kForkliftId, false);
            Ref<Object> carriage = root.findDeep("Carriage");
            Ref<Object> left = root.findDeep("ForkLeft"), right = root.findDeep("ForkRight");
            if (!carriage || !left || !right) return;
            left->setParent(carriage.get(), true);
            right->setParent(carriage.get(), true);

            // The blade tips' trigger: it lifts a pallet whose pockets it reaches.
            Object& tips = Object::create("ForkTrigger", carriage.get());
            tips.tag = "ForkTrigger";
            tips.transform().setLocalPosition({0, 0.025f, models::kForkBladeLength - 0.15f});
            tips.addWith<BoxCollider>([](BoxCollider& b) {
                b.isTrigger = true;
                b.size = {0.9f, 0.08f, 0.3f};
            });
            // Ray origins at each blade's heel, looking ahead for a pallet's marked side.
            auto rayFrom = [](Object& arm) -> Ref<Object> {
                Object& o = Object::create("RayFrom", &arm);
                o.transform().setLocalPosition({0, 0.08f, 0.15f});
                return o.ref();
            };
            Ref<Object> ray1 = rayFrom(*left), ray2 = rayFrom(*right);

            // The close-up: from beside the mast, out to the left, at the blade tips.
            Object& cam = Object::create("ForkCamera", &root);
            cam.tag = "MainCamera";
            cam.transform().setLocalPosition({-2.4f, 1.8f, 0.7f});
            cam.addWith<Camera>([](Camera& c) {
                c.fieldOfView = 58;
                c.nearClipPlane = 0.1f;
                c.farClipPlane = 250;
                c.priority = 4;
            });
            cam.addWith<ForkCameraAim>([&](ForkCameraAim& a) { a.carriage = carriage; });
            cam.setActive(false);

            Object& motor = Object::create("ForkMotor", &root);
            motor.transform().setLocalPosition({0, 1.0f, 1.0f});
            auto& sound = sounds::addSource(motor, sounds::names::HydraulicLoop, 0.55f);

            auto green = Material::createGlow("Fork Marker", Color(0.25f, 0.95f, 0.4f, 1));
            auto& lc = root.addWith<LifterController>([&](LifterController& l) {
                l.forkSound = Ref<AudioSource>(&sound);
                l.fork = carriage;
                l.forkLeftArm = left;
                l.forkRightArm = right;
                l.ForkCamera = cam.ref();
                l.ForkTrigger = tips.ref();
                l.ray1Pos = ray1;
                l.ray2Pos = ray2;
                l.raycastLength = 1.8f;
                l.fork1 = left->get<Renderer>();
                l.fork2 = right->get<Renderer>();
                if (l.fork1) l.BodyMat = l.fork1->sharedMaterial();
                l.greemMat = green;
                // The carriage from the ground to the top of the mast; the arms from close to wide.
                l.minDownLimit = models::forkliftCarriageRest().y;
                l.maxUpLimit = 1.85f;
                l.upDownRate = 0.42f;
                l.minContractLimit = 0.22f;
                l.maxExpandLimit = 0.42f;
                l.expandCounterAdd = l.inwardCounterAdd = 0.0025f;
            });
            lc.setEnabled(false);
        });
    return t;
}

Ref<Object> playerFireTruckTemplate() {
    static Ref<Object> t;
    if (!t)
        t = makeCopyOnlyTemplate("PlayerFireTruck", [](Object& root) {
            const models::VehicleModel m = models::makeFireTruck();
            vehicle::VehicleTuning tuning = vehicle::tunings::tractor();
            tuning.mass = m.mass;
            buildVehicle(root, m, tuning, kFireTruckId, false);
            Ref<Object> cannon = root.findDeep("Cannon");
            if (!cannon) return;
            Object& nozzle = Object::create("Nozzle", cannon.get());
            nozzle.transform().setLocalPosition({0, 0, models::kFireCannonReach});
            cannon->addWith<LookAtObject>([&](LookAtObject& l) { l.waterCannonPos = nozzle.ref(); });
        });
    return t;
}

}  // namespace hy::content
