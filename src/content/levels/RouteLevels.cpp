/*
 * Turns one RouteLevel row into a level object under the mode's root and lists it in the
 * LevelManager. buildRouteLevel sets the vehicle, clock and start state on LevelData, then appends
 * destinations in driving order: the coupling of a waiting trailer, the tanker stops, then the
 * finish. The finish is either a marked bay or the refinery's cut-scene set. The first destination
 * carries the objective cut-scene, whichever of these it turns out to be. A row with its own
 * builder skips all of this.
 */
#include "content/levels/RouteLevels.h"

#include "content/levels/CargoVehicles.h"
#include "content/levels/LevelExtras.h"
#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/vehicles/PlayerVehicles.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/helpers/HintNearby.h"
#include "game/navigation/Navigator.h"
#include "game/vehicles/VehicleKeys.h"
#include "kits/spline/Spline.h"
#include "kits/spline/SplineMesh.h"

namespace hy::content::levels {

namespace {

/// Outlines of what stands on a spawn point, for its mark on the ground.
constexpr Vec3 kTractorFootprint{2.5f, 0, 6.6f};
constexpr Vec3 kPickupFootprint{1.9f, 0, 4.3f};

// Turns a heading into a rotation, so that rotation times a local offset gives a level offset: at
// yaw 90 a point 14 m ahead, (0, 0, 14), lands at (14, 0, 0).
Quat yawRotation(float yaw) { return euler(0, yaw, 0); }

/// On a finish that plays a cut-scene: the route and the destination's beacon go as the vehicle arrives.
class EndRouteOnArrival : public Component {
protected:
    void onTriggerEnter(Collider& other) override {
        // Colliders of objects without the Player tag leave the route as it is.
        if (!other.object().hasTag(Tags::Player)) return;
        if (auto hub = GameManager::instance; hub && hub->navigator) hub->navigator->StopNavigation();
    }
};

/// A wooden crate strapped down on a pickup's bed.
Ref<Object> crateTemplate() {
    // Built on the first call and kept, so every pickup level shares one template.
    static Ref<Object> t;
    if (!t)
        t = makeTemplate("Crate", [](Object& root) {
            models::MeshBuilder b;
            b.color = palette::benchWood;
            // Across the bed, one a load place: three fill it.
            models::box(b, {0, 0.19f, 0}, {1.0f, 0.38f, 0.38f}, 0.03f);
            // The builder's colour applies to the shapes added after it, so each colour is set
            // before its boxes.
            b.color = Color::hex(0x8a5e3a);
            // The boards are 0.4 m high and deep against the crate's 0.38, so they stand 0.01 m
            // proud and their faces don't coincide with the crate's.
            for (float x : {-0.42f, 0.42f}) models::box(b, {x, 0.19f, 0}, {0.08f, 0.4f, 0.4f}, 0.02f);
            b.color = palette::signRed;
            models::box(b, {0, 0.19f, 0}, {1.02f, 0.05f, 0.39f}, 0.005f);
            auto& r = root.add<MeshRenderer>();
            r.mesh = b.build("Crate");
            r.setSharedMaterial(Material::create("Crate", ShaderKind::Lit, Color(1, 1, 1, 1)));
        });
    return t;
}

// A hook-up start gets the same template as a coupled one; buildRouteLevel tells them apart by
// setting TruckwithTrailer only for the coupled rig. Plain tractors leave the switch and take the
// box trailer.
Ref<Object> vehicleOf(const RouteLevel& row) {
    using V = RouteLevel::Vehicle;
    switch (row.vehicle) {
        case V::DoubleTrailer:
            return cargo::tractorWithTrailerTemplate(cargo::TrailerKind::Double);
        case V::Tanker:
            return cargo::tractorWithTrailerTemplate(cargo::TrailerKind::Tank);
        case V::Pickup:
            return playerPickupTemplate();
        case V::Dumper:
            return playerDumperTemplate();
        case V::Tractor:
            break;
    }
    return cargo::tractorWithTrailerTemplate(cargo::TrailerKind::Box);
}

/// The waiting trailer and the mark of its coupling: the level's first destination.
Object& hookUp(Object& lo, const RouteLevel& row) {
    // Tanker rows take the tank here and in vehicleOf, so the trailer that waits matches the one
    // the vehicle is made with; change both together.
    const auto kind = row.vehicle == RouteLevel::Vehicle::Tanker ? cargo::TrailerKind::Tank : cargo::TrailerKind::Box;
    cargo::parkedTrailer(lo, row.trailer.position, row.trailer.yaw, palette::paintWhite, kind);
    // The destination sits at the king pin, not at the trailer's origin: the pin's local z is
    // turned by the trailer's yaw and added to its position.
    const Vec3 pin = row.trailer.position + yawRotation(row.trailer.yaw) * Vec3(0, 0, cargo::trailerKingPin(kind).z);
    Object& hook = destination(lo, "HookUp", {pin, row.trailer.yaw}, 2.2f);
    if (auto hub = GameManager::instance)
        hook.addWith<HintNearby>([&](HintNearby& h) { h.hint = hub->reverseTrailerAttachAnim; });
    return hook;
}

/// The refinery's finish: a point at the depot gate where the cut-scene takes over, the path of the
/// truck model into the depot, the camera points and the pipe that grows to the tanker.
Object& refineryFinish(Object& lo, LevelData& level, const RouteLevel& row) {
    Object& end = destination(lo, "Depot", row.bay, 3.5f);
    Object& trigger = Object::create("Finish", &end);
    trigger.tag = VehicleTags::finish;
    // The box is 3 m high, so raising its centre by 1.5 m makes it span from the ground to 3 m.
    trigger.transform().setLocalPosition({0, 1.5f, 0});
    trigger.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.size = {5, 3, 6};
    });
    trigger.add<EndRouteOnArrival>();
    const Quat r = yawRotation(row.bay.yaw);
    const Vec3 p = row.bay.position;
    // Makes a point from offsets in the depot's frame, x to the right and z ahead. It hangs under
    // the level, not under the destination, so it doesn't depend on the destination being shown.
    // With the bay at (120, 0, -80) and yaw 0, local (0, 0, 14) becomes (120, 0, -66). The look
    // point must differ from the position, or normalizing has no direction to work with.
    auto at = [&](const char* name, Vec3 local, Vec3 lookLocal) -> Ref<Object> {
        Object& o = Object::create(name, &lo);
        const Vec3 w = p + r * local, look = p + r * lookLocal;
        o.transform().setPose(w, lookRotation(glm::normalize(look - w), axis::up));
        return o.ref();
    };
    level.endCutScene = true;
    level.LoadingGas = false;
    level.starttarget = at("TruckModelStart", {0, 0, -6}, {0, 0, 10});
    level.endTarget = at("TruckModelEnd", {0, 0, 14}, {0, 0, 30});
    level.CameraPos = {at("CutCamera0", {-9, 7, -16}, {0, 1, 0}), at("CutCamera1", {-12, 5, 4}, {0, 1.5f, 12}),
                       at("CutCamera2", {8, 6, 20}, {0, 1.5f, 8}), at("CutCamera3", {-6, 3.5f, 22}, {1, 2, 10}),
                       at("CutCamera4", {-4, 2.6f, 14}, {2, 2, 8})};
    // One delay for each of the five camera points above; keep the two lists the same length.
    level.delayCamera = {0.3f, 0.2f, 0.2f, 0.2f, 0.2f};

    // The depot's unloading gantry beside the end of the truck's path, and its pipe.
    Object& depot = Object::create("DepotGantry", &lo);
    // Level with TruckModelEnd, 14 m ahead of the finish point. The post stands 3.6 m to the
    // right, and its arm reaches back to 0.8 m from the truck's centre line.
    depot.transform().setPose(p + r * Vec3(0, 0, 14), r);
    models::MeshBuilder b;
    b.color = palette::hazardYellow;
    models::box(b, {3.6f, 2.7f, 0}, {0.4f, 5.4f, 0.4f}, 0.05f);
    models::box(b, {2.3f, 5.3f, 0}, {3.0f, 0.4f, 0.5f}, 0.05f);
    b.color = palette::paintSilver;
    for (float x : {7.0f, 10.4f}) {
        models::TransformScope t(b, models::translation({x, 0, 0}));
        models::cylinder(b, 1.5f, 0, 5.5f, 24, 0.1f);
        b.color = palette::poleGrey;
        models::cylinder(b, 1.56f, 5.4f, 5.6f, 24, 0.03f);
        // Back to silver for the next tank, since the cap's grey would otherwise carry over into
        // its body.
        b.color = palette::paintSilver;
    }
    auto& mr = depot.add<MeshRenderer>();
    mr.mesh = b.build("DepotGantry");
    mr.setSharedMaterial(Material::create("DepotGantry", ShaderKind::Lit, Color(1, 1, 1, 1)));

    Object& pipe = Object::create("Pipe", &lo);
    auto& spline = pipe.add<spline::Spline>();
    // Runs from the underside of the gantry's arm, at 5.1 m, down to 3.3 m over the truck's centre
    // line, 5.5 m behind the end of its path. The depot's pose is already in these points, so the
    // pipe object gets none of its own.
    spline.setPositions({p + r * Vec3(1.0f, 5.1f, 14), p + r * Vec3(0.8f, 4.6f, 12.5f), p + r * Vec3(0.3f, 3.8f, 10),
                         p + r * Vec3(0, 3.3f, 8.5f)});
    auto& mesh = pipe.addWith<spline::SplineMesh>([](spline::SplineMesh& m) {
        m.profile = spline::SplineMesh::tube(0.16f, 10);
        m.closedProfile = true;
        m.spacing = 0.3f;
    });
    // An empty range, so none of the pipe shows until the range is widened through
    // refinery1Spline.
    mesh.setClipRange(0, 0);
    auto& pr = pipe.add<MeshRenderer>();
    pr.setSharedMaterial(Material::create("Pipe", ShaderKind::Lit, palette::plasticBlack));
    level.refinery1Spline = Ref<spline::SplineMesh>(mesh);
    return end;
}

}  // namespace

void buildRouteLevel(Object& root, LevelManager& manager, int number, const RouteLevel& row) {
    // The early return also skips the listing at the end, so a custom builder has to add its level
    // to the manager itself.
    if (row.builder) {
        row.builder(root, manager, number);
        return;
    }
    using S = RouteLevel::Start;
    using V = RouteLevel::Vehicle;
    LevelData& level = levelObject(root, "Level" + std::to_string(number), row.description);
    Object& lo = level.object();
    if (row.dressing) row.dressing(lo);
    ownVehicle(level, vehicleOf(row), row.truck, row.vehicle == V::Pickup ? kPickupFootprint : kTractorFootprint);
    levelClock(level, row.clock);
    if (row.vehicle == V::DoubleTrailer) level.DoubleTrailers = true;
    if (row.vehicle == V::Pickup) {
        level.loadedPickup = true;
        level.isloaded = true;
        // Three references to one template, one for each load place on the bed.
        level.Box = {crateTemplate(), crateTemplate(), crateTemplate()};
    }

    // The destination that will carry the objective cut-scene: the hook-up if there is one, else
    // the first stop, else the finish.
    Ref<Object> first;
    if (row.start == S::Coupled) {
        level.characterOutsideCar = false;
        level.TruckwithTrailer = true;
    } else {
        startOnFoot(level, row.character);
        if (row.start == S::HookUp) {
            first = hookUp(lo, row).ref();
            // Goes in ahead of the stops, because the trailer must be coupled before the tanker
            // can be filled.
            level.DestinationLocations.push_back(first);
        } else if (row.vehicle != V::Pickup && row.vehicle != V::Dumper) {
            // A rig waits with its trailer coupled for the driver on foot.
            level.TruckwithTrailer = true;
        }
    }

    for (size_t i = 0; i < row.stops.size(); ++i) {
        const auto& s = row.stops[i];
        // The number is the place in the whole list, not a count by kind: a filling stop followed
        // by an emptying one gives Refinery1 and FuelDepot2.
        Object& stop = tankerStop(lo, (s.filling ? "Refinery" : "FuelDepot") + std::to_string(i + 1), s.at, s.filling);
        level.DestinationLocations.push_back(stop.ref());
        if (!first) first = stop.ref();
    }

    Object* end = nullptr;
    if (row.refineryFinish) {
        end = &refineryFinish(lo, level, row);
    } else {
        end = &finishBay(lo, "Bay", row.bay, row.baySize, 2.5f);
        if (row.vehicle == V::Dumper) tipAtFinish(*end);
    }
    // The finish goes in last, after the stops, and is also kept as the ending point.
    level.DestinationLocations.push_back(end->ref());
    level.EndingPoint = end->ref();
    // With neither hook-up nor stops the finish stands in, so `first` is set by the time it is
    // dereferenced below.
    if (!first) first = end->ref();
    objectiveCutScene(*first, row.shot.from, row.shot.to, row.shot.lookAt);

    for (Vec3 g : row.gold) goldPickup(lo, g);
    for (const Pose& g : row.gates) boomGate(lo, g, 7.4f);

    if (row.teaches) {
        lo.addWith<FirstLevelTutorial>([&](FirstLevelTutorial& t) {
            t.FirstTimeCharControlGesture = row.start != S::Coupled;
            t.FirstTimeUserGetinVehicleTut = row.start != S::Coupled;
            // The bay's position is its centre, so half its length less 6 gives a point 6 m short
            // of its head: for a 22 m bay, 11 - 6 = 5 m ahead of the centre.
            const Vec3 head = row.bay.position + yawRotation(row.bay.yaw) * Vec3(0, 0, row.baySize.y * 0.5f - 6);
            t.EasyParkingPos = point(lo, "EasyParking", {head, row.bay.yaw}).ref();
        });
    }
    // The list grows in call order, so rows must be built in order of `number` for the names and
    // the list to agree.
    manager.levels.push_back(lo.ref());
}

}  // namespace hy::content::levels
