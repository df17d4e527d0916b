#include "content/levels/TransporterVehicles.h"

#include <memory>
#include <optional>
#include <string>

#include "content/levels/LevelKit.h"
#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/CarTransporters.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/models/vehicles/VehicleParts.h"
#include "content/vehicles/LightBars.h"
#include "content/vehicles/PlayerVehicles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/Keys.h"
#include "game/levels/triggers/LoadingCar.h"
#include "game/menu/Customizations.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/C130Controller.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "game/vehicles/controllers/carTransporter2Controller.h"
#include "game/vehicles/controllers/carTransporter3Controller.h"
#include "game/vehicles/controllers/carTransporterCarPos.h"
#include "game/vehicles/controllers/carTransporterFlatBedController.h"
#include "game/vehicles/controllers/carTransporterRampView.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Tunings.h"

namespace hy::content::transporter {

namespace {

/// Amber beacons on top of the cab's roof fairing (the tractor's cab, moved forward on the transporters).
constexpr Vec3 kBeaconsOnTheCab{0, 4.02f, 3.05f};

using namespace models::transporter;
namespace plane = models::cargoPlane;

/// Degrees per second of the parts, and the dock's (its rams keep pace with it).
constexpr float kDockRate = 6, kRampRate = 32, kDoorRate = 55;

MaterialPtr highlightMaterial() {
    static MaterialPtr m;
    if (!m) {
        m = Material::create("PartHighlight", ShaderKind::Lit, Color::hex(0xffc640));
        m->setColor("_EmissionColor", Color(0.35f, 0.22f, 0.02f, 1));
    }
    return m;
}

Ref<MeshRenderer> rendererOf(const Ref<Object>& o) { return o ? o->get<MeshRenderer>() : Ref<MeshRenderer>(); }
MaterialPtr materialOf(const Ref<Object>& o) {
    auto r = rendererOf(o);
    return r ? r->sharedMaterial() : nullptr;
}

/// A solid box collider on its own object under `parent`, in `parent`'s space.
void solid(Object& parent, const std::string& name, Vec3 center, Vec3 size) {
    Object& o = Object::create(name, &parent);
    o.addWith<BoxCollider>([&](BoxCollider& b) {
        b.center = center;
        b.size = size;
    });
}

/// A box collider from its lower to its upper corner.
void solidFromTo(Object& parent, const std::string& name, Vec3 lo, Vec3 hi) {
    solid(parent, name, (lo + hi) * 0.5f, hi - lo);
}

/// A deck slot at `local` under `parent`: its marker (an outline where the car is to stand and a chevron
/// at its head) carries the drop-off trigger that the car's front meets when it is in place.
Object& slot(Object& parent, const std::string& name, Vec3 local) {
    Object& s = Object::create(name, &parent);
    s.transform().setLocalPosition(local);
    Object& marker = Object::create("Marker", &s);
    models::MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    const float hx = 1.05f, hz = 2.3f, w = 0.09f, y = 0.03f;
    models::groundQuad(b, {-hx, y, -hz}, {-hx, y, hz}, {-hx + w, y, hz}, {-hx + w, y, -hz});
    models::groundQuad(b, {hx - w, y, -hz}, {hx - w, y, hz}, {hx, y, hz}, {hx, y, -hz});
    models::groundQuad(b, {-hx, y, hz - w}, {-hx, y, hz}, {hx, y, hz}, {hx, y, hz - w});
    for (float z : {0.2f, 1.0f}) {
        models::groundQuad(b, {-0.6f, y, z}, {0, y, z + 0.5f}, {0, y, z + 0.7f}, {-0.6f, y, z + 0.2f});
        models::groundQuad(b, {0, y, z + 0.5f}, {0.6f, y, z}, {0.6f, y, z + 0.2f}, {0, y, z + 0.7f});
    }
    auto& r = marker.add<MeshRenderer>();
    r.mesh = b.build("SlotMarker");
    static MaterialPtr mat;
    if (!mat) mat = Material::createGlow("SlotMarker", Color(0.3f, 0.95f, 0.45f, 1));
    r.setSharedMaterial(mat);
    r.castShadows = false;
    Object& trigger = Object::create("DropOff", &marker);
    trigger.tag = Tags::DropOff;
    trigger.addWith<BoxCollider>([](BoxCollider& c) {
        c.isTrigger = true;
        c.center = {0, 0.8f, 2.25f};
        c.size = {1.7f, 1.2f, 0.5f};
    });
    marker.setActive(false);
    return s;
}

/// An empty object under `parent` at a local pose: a camera target.
Ref<Object> target(Object& parent, const std::string& name, Vec3 at, float yaw, float pitch = 0) {
    Object& o = Object::create(name, &parent);
    o.transform().setLocalPose(at, euler(pitch, yaw, 0));
    return o.ref();
}

/// The transporter's close-up camera: it follows the camera target of the step that runs.
Object& closeUpCamera(Object& root, float distance, float height) {
    Object& cam = levels::viewCamera(root, "CloseUpCamera", 4);
    cam.addWith<SmoothFollow>([&](SmoothFollow& f) {
        f.distance = distance;
        f.height = height;
        f.rotationDamping = 3;
        f.heightDamping = 3;
    });
    cam.setActive(false);
    if (auto tc = root.get<TruckController>()) tc->childCamera = cam.ref();
    return cam;
}

/// The view of a car driven up the ramp or backed down it, over the chase camera: it follows the car along
/// the vehicle's axis from `offset` (vehicle space), stopping at `mouthZ` behind the deck and below
/// `ceiling`, while the car is inside the zone from `zoneMinZ` behind the vehicle to its deck's front.
void rampView(Object& root, Vec3 offset, float mouthZ, float ceiling, float zoneMinZ, float zoneMaxZ,
              float ceilingRise = 0.5f) {
    // Over the driving camera; under the close-ups of the parts, which take over when a car is done.
    Object& cam = levels::viewCamera(root, "RampViewCamera", 3);
    cam.setActive(false);
    root.addWith<carTransporterRampView>([&](carTransporterRampView& v) {
        v.camera = cam.ref();
        v.zoneMin = {-5, -1, zoneMinZ};
        v.zoneMax = {5, 9, zoneMaxZ};
        v.offset = offset;
        v.mouthZ = mouthZ;
        v.ceiling = ceiling;
        v.ceilingRise = ceilingRise;
    });
}

vehicle::VehicleTuning truckTuning(float mass) {
    vehicle::VehicleTuning t = vehicle::tunings::tractor();
    t.mass = mass;
    t.maxSteerAngle = 38;
    t.maxSpeed = 90;
    return t;
}

/// The transporter's lower deck: the floor cars drive on, the rails that keep them on it and the
/// headboard in front of them.
void lowerDeckColliders(Object& root, float railHeight) {
    solidFromTo(root, "DeckFloor", {-kHalfWidth, kDeckTop - 0.12f, kDeckRear}, {kHalfWidth, kDeckTop, kDeckFront});
    for (float s : {-1.f, 1.f})
        solidFromTo(root, s < 0 ? "DeckRailL" : "DeckRailR", {s * kHalfWidth - 0.06f, kDeckTop, kDeckRear},
                    {s * kHalfWidth + 0.06f, kDeckTop + railHeight, kDeckFront});
    solidFromTo(root, "Headboard", {-kHalfWidth, kDeckTop, kDeckFront},
                {kHalfWidth, kDeckTop + 1.7f, kDeckFront + 0.16f});
}

void rampCollider(Object& ramp, float length, float width) {
    solidFromTo(ramp, "RampFloor", {-width / 2, -0.08f, -length - 0.1f}, {width / 2, 0, 0});
}

/// Puts a moving part under a fixed base at its pivot that holds `baseAngle` about x, so that the part's
/// own angle runs from 0.
Object& underBase(Object& part, const std::string& baseName, float baseAngle) {
    Object& base = Object::create(baseName, part.parent().get());
    base.transform().setLocalPose(part.transform().localPosition(), euler(baseAngle, 0, 0));
    const Quat full = part.transform().localRotation();
    part.setParent(base, false);
    part.transform().setLocalPose(Vec3(0), glm::inverse(euler(baseAngle, 0, 0)) * full);
    return base;
}

void setId(Object& root, int id) {
    if (auto c = root.get<Customizations>()) c->ID = id;
}

}  // namespace

Ref<Object> dockTemplate() {
    static Ref<Object> t;
    if (!t)
        t = makeTemplate("DockTransporter", [](Object& root) {
            const models::VehicleModel m = models::makeDockTransporter();
            buildPlayerVehicle(root, m, truckTuning(m.mass), kDockId, false);
            fitLightBar(root, kBeaconsOnTheCab, workBeacons());
            Ref<Object> dock = root.findDeep("Dock"), ramp = root.findDeep("Ramp");
            Ref<Object> springL = root.findDeep("SpringL"), springR = root.findDeep("SpringR");
            // The dock and its rams turn from 0 (the dock's tail on the lower deck) up to level.
            underBase(*dock, "DockBase", -dockTilt());
            underBase(*springL, "SpringBaseL", springBaseAngle());
            underBase(*springR, "SpringBaseR", springBaseAngle());
            // The spring on the left is the one the controller turns; the right one follows it.
            springR->setParent(springL, true);

            lowerDeckColliders(root, 0.75f);
            solidFromTo(*dock, "DockFloor", {-kHalfWidth, -0.12f, -kDockLength - 0.35f}, {kHalfWidth, 0, 0});
            for (float s : {-1.f, 1.f})
                solidFromTo(*dock, s < 0 ? "DockRailL" : "DockRailR", {s * kHalfWidth - 0.06f, 0, -kDockLength},
                            {s * kHalfWidth + 0.06f, 0.75f, 0});
            rampCollider(*ramp, kRampLength, kHalfWidth * 2 - 0.3f);

            // Slots: 0 and 1 on the dock, 2 and 3 on the lower deck, front first.
            auto& pos = root.add<carTransporterCarPos>();
            pos.Carpos.push_back(slot(*dock, "Slot0", {0, 0, kSlotFront - kDeckFront}).ref());
            pos.Carpos.push_back(slot(*dock, "Slot1", {0, 0, kSlotRear - kDeckFront}).ref());
            pos.Carpos.push_back(slot(root, "Slot2", {0, kDeckTop, kSlotFront}).ref());
            pos.Carpos.push_back(slot(root, "Slot3", {0, kDeckTop, kSlotRear}).ref());

            closeUpCamera(root, 10, 4.5f);
            // Over the open deck from behind and to the right, high enough to see onto the dock.
            rampView(root, {2.6f, 3.6f, -7.5f}, kDeckRear - 3.5f, 100, kDeckRear - kRampLength - 12, kDeckFront + 1);
            Ref<Object> slopeTarget = target(root, "SlopeTargetforCamera", {0.5f, 1.4f, kDeckRear - 2.0f}, 28);
            Ref<Object> dockTarget = target(root, "DockTargetforCamera", {0, 2.4f, kDeckRear + 3.0f}, 36);
            auto& c = root.addWith<carTransporter3Controller>([&](carTransporter3Controller& c) {
                c.dockPart = dock;
                c.springPart = springL;
                c.slopePart = ramp;
                c.docklimitup = dockTilt();
                c.docklimitdown = 0;
                c.springlimitup = springTurn();
                c.springlimitdown = 0;
                c.slopelimitup = kRampStowed;
                c.slopelimitdown = rampDown();
                c.upDownRate = kDockRate;
                c.springRate = kDockRate * springTurn() / dockTilt();
                c.slopeRate = kRampRate;
                c.dockpartMat = rendererOf(dock);
                c.springMat = rendererOf(springL);
                c.SlopeMat = rendererOf(ramp);
                c.DockmaterialToBeChangeWith = highlightMaterial();
                c.tempMaterialMovingpart = materialOf(dock);
                c.tempMaterialslopepart = materialOf(ramp);
                c.DockTargetforCamera = dockTarget;
                c.SlopeTargetforCamera = slopeTarget;
            });
            c.setEnabled(false);
            setId(root, kDockId);
        });
    return t;
}

Ref<Object> twoDoorTemplate() {
    static Ref<Object> t;
    if (!t)
        t = makeTemplate("TwoDoorTransporter", [](Object& root) {
            const models::VehicleModel m = models::makeTwoDoorTransporter();
            buildPlayerVehicle(root, m, truckTuning(m.mass), kTwoDoorId, false);
            fitLightBar(root, kBeaconsOnTheCab, workBeacons());
            Ref<Object> left = root.findDeep("DoorBackL"), right = root.findDeep("DoorBackR");
            Ref<Object> ramp = root.findDeep("Ramp");

            lowerDeckColliders(root, kBoxRoof - kDeckTop);
            solidFromTo(root, "Roof", {-kHalfWidth, kBoxRoof - 0.1f, kDeckRear}, {kHalfWidth, kBoxRoof, kDeckFront});
            // The doors close the tail: each a panel across its half.
            const float z0 = kDeckRear - 0.12f, z1 = kDeckRear - 0.07f, h = kBoxRoof - kDeckTop - 0.15f;
            for (bool l : {true, false}) {
                const Ref<Object>& door = l ? left : right;
                const Quat q = models::vehicleParts::doorPivotRotation(l);
                const Vec3 hinge{l ? -kHalfWidth : kHalfWidth, kDeckTop, kDeckRear - 0.07f};
                const Vec3 mid{l ? -kHalfWidth / 2 : kHalfWidth / 2, kDeckTop + h / 2, (z0 + z1) / 2};
                solid(*door, "DoorPanel", glm::inverse(q) * (mid - hinge), {kHalfWidth - 0.05f, h, z1 - z0});
            }
            rampCollider(*ramp, kBoxRampLength, kHalfWidth * 2 - 0.25f);

            auto& pos = root.add<carTransporterCarPos>();
            pos.Carpos.push_back(slot(root, "Slot0", {0, kDeckTop, kSlotFront}).ref());
            pos.Carpos.push_back(slot(root, "Slot1", {0, kDeckTop, kSlotRear}).ref());

            closeUpCamera(root, 8, 3.5f);
            // Into the box through its open back, from between the doors and under the roof's edge.
            rampView(root, {0.8f, 3.4f, -7.5f}, kDeckRear - 1.6f, kBoxRoof - 0.45f, kDeckRear - kBoxRampLength - 12,
                     kDeckFront + 1);
            Ref<Object> slopeTarget = target(root, "SlopeTargetforCamera", {0.4f, 1.4f, kDeckRear - 1.5f}, 24);
            Ref<Object> leftTarget = target(root, "DoorLeftTargetforCamera", {-0.7f, 2.1f, kDeckRear - 0.5f}, -32);
            Ref<Object> rightTarget = target(root, "DoorRightTargetforCamera", {0.7f, 2.1f, kDeckRear - 0.5f}, 32);
            auto& c = root.addWith<carTransporter2Controller>([&](carTransporter2Controller& c) {
                c.doorLeftPart = left;
                c.doorRightPart = right;
                c.slopePart = ramp;
                // The left door swings out to +85 degrees, the right (its pivot mirrored) to -85.
                c.doorlimitopenL = kDoorSwing;
                c.doorlimitcloseL = 0;
                c.doorlimitopenR = -kDoorSwing;
                c.doorlimitcloseR = 0;
                c.slopelimitup = kBoxRampStowed;
                c.slopelimitdown = boxRampDown();
                c.doorRate = kDoorRate;
                c.slopeRate = kRampRate;
                c.doorLMat = rendererOf(left);
                c.doorRMat = rendererOf(right);
                c.slopeMat = {rendererOf(ramp)};
                c.materialToBeChangeWith = highlightMaterial();
                c.tempMaterialdoorLpart = materialOf(left);
                c.tempMaterialdoorRpart = materialOf(right);
                c.tempMaterialslopepart = materialOf(ramp);
                c.SlopeTargetforCamera = slopeTarget;
                c.DoorLeftTargetforCamera = leftTarget;
                c.DoorRightTargetforCamera = rightTarget;
            });
            c.setEnabled(false);
            setId(root, kTwoDoorId);
        });
    return t;
}

namespace {

models::CarStyle carStyle(int i) {
    static const Color paints[] = {palette::paintRed,    palette::paintBlue,  palette::paintYellow,
                                   palette::paintSilver, palette::paintGreen, palette::paintWhite};
    static const Vec3 scales[] = {
        {1, 1, 1},         {1.02f, 0.96f, 1.06f}, {0.98f, 1.04f, 0.96f}, {1.04f, 0.92f, 1.08f},
        {1, 1.02f, 1.02f}, {1.02f, 0.98f, 1.04f}};
    models::CarStyle s;
    s.paint = paints[i % 6];
    s.scale = scales[i % 6];
    s.spokes = 5 + i % 3;
    return s;
}

}  // namespace

Ref<Object> drivableCarTemplate(int style) {
    static Ref<Object> t[6];
    Ref<Object>& slotRef = t[style % 6];
    if (!slotRef)
        slotRef = makeTemplate("TransportCar" + std::to_string(style % 6), [style](Object& root) {
            models::VehicleModel m = models::makeCar(carStyle(style));
            // The body's box starts above the bumpers' lower edge, so that the car climbs ramps without
            // catching its nose.
            Vec3 lo = m.bodyBounds.min(), hi = m.bodyBounds.max();
            lo.y = std::max(lo.y, 0.5f);
            m.bodyBounds = Bounds::fromMinMax(lo, hi);
            buildPlayerVehicle(root, m, vehicle::tunings::car(), 0, true);
            root.tag = Tags::Traffic;
            // The car waits braked, its controller off, until it is handed over.
            if (auto tc = root.get<TruckController>()) tc->setEnabled(false);
            if (auto car = root.get<vehicle::CarController>()) car->setEnabled(false);
            if (auto rb = root.get<Rigidbody>()) rb->drag = 4;
            root.add<LoadingCar>();
        });
    return slotRef;
}

Ref<Object> deckCarTemplate(int style) {
    static Ref<Object> t[6];
    Ref<Object>& slotRef = t[style % 6];
    if (!slotRef) {
        // Every copy of the template shares one model's meshes, made for the first copy.
        auto model = std::make_shared<std::optional<models::VehicleModel>>();
        slotRef = makeTemplate("DeckCar" + std::to_string(style % 6), [style, model](Object& root) {
            if (!*model) *model = models::makeCar(carStyle(style));
            models::assembleVehicle(**model, &root);
        });
    }
    return slotRef;
}

Object& cargoPlane(Object& parent, Vec3 position, float yaw) {
    const models::VehicleModel m = models::makeCargoPlane();
    Object& root = Object::create("CargoPlane", &parent);
    root.transform().setPose(position, euler(0, yaw, 0));
    models::assembleVehicle(m, &root);
    Ref<Object> ramp = root.findDeep("Ramp");
    // The hold: floor, walls and roof; the fuselage's sides and nose; the sponsons.
    solidFromTo(root, "HoldFloor", {-plane::kHoldHalf, plane::kFloor - 0.2f, plane::kFloorRear},
                {plane::kHoldHalf, plane::kFloor, plane::kFloorFront});
    for (float s : {-1.f, 1.f}) {
        solidFromTo(root, s < 0 ? "HoldWallL" : "HoldWallR",
                    {s < 0 ? -2.4f : plane::kHoldHalf, plane::kFloor, plane::kFloorRear},
                    {s < 0 ? -plane::kHoldHalf : 2.4f, 5.2f, 15.0f});
        solidFromTo(root, s < 0 ? "SponsonL" : "SponsonR", {s < 0 ? -2.8f : 1.9f, 0.3f, -1.3f},
                    {s < 0 ? -1.9f : 2.8f, 1.8f, 5.7f});
    }
    solidFromTo(root, "HoldRoof", {-2.4f, 3.9f, plane::kFloorRear}, {2.4f, 5.3f, 15.0f});
    solidFromTo(root, "Nose", {-2.4f, 0.5f, plane::kFloorFront}, {2.4f, 5.3f, 15.5f});
    solidFromTo(root, "Belly", {-2.3f, 0.5f, plane::kFloorRear}, {2.3f, plane::kFloor - 0.2f, plane::kFloorFront});
    rampCollider(*ramp, plane::kRampLength, plane::kHoldHalf * 2 - 0.1f);
    root.addWith<Rigidbody>([](Rigidbody& rb) {
        rb.isKinematic = true;
        rb.useGravity = false;
    });

    auto& pos = root.add<carTransporterCarPos>();
    pos.Carpos.push_back(slot(root, "Slot0", {0, plane::kFloor, plane::kSlotFront}).ref());
    pos.Carpos.push_back(slot(root, "Slot1", {0, plane::kFloor, plane::kSlotRear}).ref());

    // The ramp camera, held by the camera holder: behind the tail, looking up the ramp into the hold.
    Object& holder = Object::create("CameraParent", &root);
    // Over the transporter's close-up, which is still on while the ramp is worked.
    Object& cam = levels::viewCamera(holder, "RampCamera", 6);
    {
        const Vec3 from{-3.8f, 3.2f, plane::kFloorRear - 9.5f}, to{0, 1.5f, plane::kFloorRear - 2.5f};
        cam.transform().setLocalPose(from, lookRotation(glm::normalize(to - from)));
    }
    cam.setActive(false);

    // The hold's lamps, so that a car driven in is still seen.
    for (float z : {plane::kSlotRear, plane::kSlotFront}) {
        Object& lamp = Object::create("HoldLamp", &root);
        lamp.transform().setLocalPosition({0, 3.6f, z});
        lamp.addWith<Light>([](Light& l) {
            l.type = LightType::Point;
            l.color = Color(1, 0.93f, 0.8f, 1);
            l.intensity = 1.4f;
            l.range = 7;
        });
    }

    // Into the hold up the lowered ramp, from behind it and under the tail that sweeps up over the ramp.
    rampView(root, {0.8f, 3.4f, -7.5f}, plane::kFloorRear - 1.0f, 2.7f, plane::kFloorRear - plane::kRampLength - 12,
             plane::kSlotFront + 3, 0.2f);

    root.addWith<C130Controller>([&](C130Controller& c) {
        c.movingPart = ramp;
        c.xlimitup = plane::kRampClosed;
        c.xlimitdown = plane::rampOpen();
        c.upDownRate = 9;
        c.movingpartMat = rendererOf(ramp);
        c.MovingmaterialToBeChangeWith = highlightMaterial();
        c.tempMaterialMoving = materialOf(ramp);
    });
    return root;
}

}  // namespace hy::content::transporter
