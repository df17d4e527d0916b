/*
 * Supplies the basic parts that levels are put together from: the level object, start places,
 * destinations, parking bays, cameras and cut scenes. A level starts with `levelObject`, which is
 * returned switched off, and the other functions hang objects under it or fill in its `LevelData`.
 * `ownVehicle` comes before `startOnFoot`, which needs the truck's spawn point. Nearly all
 * geometry passes through `meshObject` and so through `sharedMesh`, where equal meshes become one.
 * Child names such as "Beacon" and "Finish" are looked up by other code, so they are part of the
 * contract.
 */
#include "content/levels/LevelKit.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/world/District.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/helpers/activateDeactivateStuff.h"
#include "game/levels/objectiveScript.h"
#include "game/levels/parking/FinalParking.h"
#include "game/levels/parking/ParkingArea.h"
#include "game/openworld/EnvironmentManager.h"

namespace hy::content::levels {

namespace {

constexpr Color kMarkYellow = Color::hex(0xffc83a);
constexpr Color kBeacon = Color(1.0f, 0.78f, 0.25f, 0.28f);

MaterialPtr glowMaterial(const char* name, Color c) { return Material::createGlow(name, c); }

void ring(models::MeshBuilder& b, float radius, float width, int segments = 40) {
    models::groundRing(b, radius, width, segments);
}

Quat looking(Vec3 from, Vec3 at) {
    Vec3 d = at - from;
    // Points less than 0.1 mm apart give no direction, and normalising a zero vector would yield
    // invalid numbers.
    if (glm::length(d) < 1e-4f) return identityQuat();
    return lookRotation(glm::normalize(d), axis::up);
}

}  // namespace

// Builds the mesh first, then hands back an equal one that is still alive, if there is one. That
// saves memory, not building time. The result may belong to several objects, so changing it in
// place would change them all.
MeshPtr sharedMesh(const models::MeshBuilder& b, const std::string& name) {
    MeshPtr made = b.build(name);
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](const void* data, size_t bytes) {
        // Each byte is xored in and the key multiplied, in the manner of FNV-1a, so the order of
        // the bytes counts.
        const auto* c = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) key = (key ^ c[i]) * 1099511628211ull;
    };
    // Only name, positions and indices are hashed. Two meshes that differ just in colour share a
    // key, which is why the map allows several entries per key and `same` has the last word.
    mix(name.data(), name.size());
    mix(made->positions.data(), made->positions.size() * sizeof(Vec3));
    mix(made->indices.data(), made->indices.size() * sizeof(uint32_t));
    // Weak pointers: the table never keeps a mesh alive, and one that no object uses any more is
    // freed as usual.
    static std::unordered_multimap<uint64_t, std::weak_ptr<Mesh>> made_;
    auto same = [&](const Mesh& m) {
        auto ranges = [](const Mesh& x) {
            std::vector<std::pair<uint32_t, uint32_t>> r;
            // Part of the comparison because equal triangles may still be split differently among
            // material slots.
            for (int s = 0; s < x.subMeshCount(); ++s) r.emplace_back(x.subMesh(s).indexStart, x.subMesh(s).indexCount);
            return r;
        };
        return m.name == made->name && m.positions == made->positions && m.normals == made->normals &&
               m.colors == made->colors && m.uv == made->uv && m.indices == made->indices && ranges(m) == ranges(*made);
    };
    auto [from, to] = made_.equal_range(key);
    for (auto it = from; it != to;) {
        if (MeshPtr m = it->second.lock()) {
            if (same(*m)) return m;
            ++it;
        } else {
            // Dead entries are dropped while passing, but only under the key being looked up.
            // Erasing leaves the end of the range valid, so the loop can go on.
            it = made_.erase(it);
        }
    }
    made_.emplace(key, made);
    return made;
}

Object& meshObject(Object& parent, const std::string& name, const models::MeshBuilder& b, MaterialPtr mat) {
    Object& o = Object::create(name, &parent);
    auto& r = o.add<MeshRenderer>();
    // The object's name is also the mesh's name and counts in the comparison: the same shape under
    // two names is stored twice.
    r.mesh = sharedMesh(b, name);
    r.setSharedMaterial(std::move(mat));
    return o;
}

// Asks again each time the level is switched on, so a replay sets the scenery afresh.
void StartScenery::onEnable() { pending_ = true; }

void StartScenery::onUpdate() {
    // The town's scenery is built after the level is switched on: wait for its switch.
    auto env = EnvironmentManager::instance;
    if (!pending_ || !env) return;
    // Cleared before the checks below: a level without `LevelData` or a start point is given up
    // until it is next switched on, not retried every frame.
    pending_ = false;
    auto level = object().get<LevelData>();
    if (!level) return;
    // The place where the player really begins: the character's point when starting on foot and
    // one is set, otherwise the truck's.
    const Ref<Object> start =
        level->characterOutsideCar && level->charSpawnPoint ? level->charSpawnPoint : level->truckSpawnPoint;
    if (!start) return;
    // Made on first use and kept, so later levels don't build the map again.
    static const world::District map = world::city();
    const bool city = map.zoneAt(start->transform().position()) == world::Zone::City;
    // Set along with the call below so that both agree: 1 and true for a start in the city zone, 0
    // and false elsewhere.
    env->activebyDefault = city;
    env->ActivateBuidings(city ? 1 : 0);
}

LevelData& levelObject(Object& parent, const std::string& name, const std::string& description) {
    Object& o = Object::create(name, &parent);
    o.add<StartScenery>();
    auto& level = o.addWith<LevelData>([&](LevelData& l) { l.LevelDescription = description; });
    // The caller gets the level asleep and can finish it before switching it on.
    o.setActive(false);
    return level;
}

Object& point(Object& parent, const std::string& name, Pose at) {
    Object& o = Object::create(name, &parent);
    o.transform().setPose(at.position, euler(0, at.yaw, 0));
    return o;
}

Object& spawnPoint(Object& parent, const std::string& name, Pose at, Vec3 footprint) {
    Object& o = point(parent, name, at);
    models::MeshBuilder b;
    b.color = kMarkYellow;
    // The outline's outer edge is 0.3 outside the footprint and its strip 0.15 wide, leaving 0.15
    // free around the vehicle. A footprint of 2.5 by 8 gives 3.1 by 8.6. The small height keeps it
    // from flickering against the ground.
    const float hx = footprint.x * 0.5f + 0.3f, hz = footprint.z * 0.5f + 0.3f, w = 0.15f, y = 0.025f;
    models::groundQuad(b, {-hx, y, -hz}, {-hx, y, hz}, {-hx + w, y, hz}, {-hx + w, y, -hz});
    models::groundQuad(b, {hx - w, y, -hz}, {hx - w, y, hz}, {hx, y, hz}, {hx, y, -hz});
    models::groundQuad(b, {-hx, y, hz - w}, {-hx, y, hz}, {hx, y, hz}, {hx, y, hz - w});
    models::groundQuad(b, {-hx, y, -hz}, {-hx, y, -hz + w}, {hx, y, -hz + w}, {hx, y, -hz});
    meshObject(o, "Outline", b, glowMaterial("SpawnOutline", Color(0.9f, 0.7f, 0.2f, 1)));
    return o;
}

// Sets `truckSpawnPoint`, which `startOnFoot` and `StartScenery` read.
void ownVehicle(LevelData& level, Ref<Object> prefab, Pose at, Vec3 footprint) {
    level.overrideTruckChoice = true;
    level.VehiclePrefab = prefab;
    level.truckSpawnPoint = spawnPoint(level.object(), "TruckSpawn", at, footprint).ref();
    level.truckSpawnPoint->setActive(false);
}

// Needs `truckSpawnPoint` to be set already, because the message is attached to that object. The
// message panel is read from the hub now, so without a `GameManager` at this moment no message is
// attached.
void startOnFoot(LevelData& level, Pose at) {
    level.characterOutsideCar = true;
    level.charSpawnPoint = point(level.object(), "CharacterSpawn", at).ref();
    if (auto hub = GameManager::instance)
        level.truckSpawnPoint->addWith<activateDeactivateStuff>(
            [&](activateDeactivateStuff& a) { a.Panels = {hub->MsgGetinTruck}; });
}

void levelClock(LevelData& level, int seconds) {
    // Zero or less means no clock and leaves the level as it was; it does not switch off a clock
    // set earlier.
    if (seconds <= 0) return;
    level.timeAttack = true;
    level.timeSeconds = seconds;
}

Object& destination(Object& parent, const std::string& name, Pose at, float beaconRadius) {
    Object& o = point(parent, name, at);
    models::MeshBuilder column;
    column.color = Color(1, 1, 1, 1);
    // The column has about a third of the ring's radius and is 40 m tall: a ring of 3.2 gets a
    // column of 1.12.
    models::cylinder(column, beaconRadius * 0.35f, 0, 40, 24);
    Object& c = meshObject(o, "Beacon", column, Material::create("Beacon", ShaderKind::Transparent, kBeacon));
    (void)c;
    models::MeshBuilder r;
    r.color = Color(1, 1, 1, 1);
    ring(r, beaconRadius, 0.35f);
    meshObject(o, "BeaconRing", r, glowMaterial("BeaconRing", Color(1.0f, 0.72f, 0.18f, 1)));
    // Starts switched off along with whatever the caller adds under it, until the route reaches
    // it.
    o.setActive(false);
    return o;
}

// In the bay's own space the mouth is at minus half of `size.y` and the head at plus half. The
// lines, the rings, the finish and the beacon are all placed from these two ends.
Object& finishBay(Object& parent, const std::string& name, Pose at, Vec2 size, float finishDepth) {
    Object& bay = destination(parent, name, at, 0);
    // No beacon ring on a bay: its lines and rings mark it.
    if (auto r = bay.findChild("BeaconRing")) Object::destroy(r);
    // Where the finish zone begins: a bay 16 long with a finish 3 deep has it at z = 5, and the
    // zone runs from 5 to 8.
    if (auto c = bay.findChild("Beacon")) c->transform().setLocalPosition({0, 0, size.y * 0.5f - finishDepth});
    auto& area = bay.addWith<ParkingArea>([](ParkingArea& p) { p.DisplayTruckParkingMessgae = true; });
    bay.addWith<BoxCollider>([&](BoxCollider& b) {
        b.isTrigger = true;
        b.center = {0, 1.5f, 0};
        b.size = {size.x, 3, size.y};
    });

    // Lines: the two sides in four pieces each from the mouth to the head, then the head line.
    const float hx = size.x * 0.5f, hz = size.y * 0.5f, w = 0.2f, y = 0.03f;
    const int pieces = 4;
    for (int i = 0; i < pieces; ++i) {
        // With a length of 16 the pieces run from -8 to -4, -4 to 0, 0 to 4 and 4 to 8. Each holds
        // both the left and the right stripe, so a pair switches as one.
        const float z0 = -hz + float(i) * size.y / pieces, z1 = z0 + size.y / pieces;
        models::MeshBuilder b;
        b.color = Color(1, 1, 1, 1);
        models::groundQuad(b, {-hx, y, z0}, {-hx, y, z1}, {-hx + w, y, z1}, {-hx + w, y, z0});
        models::groundQuad(b, {hx - w, y, z0}, {hx - w, y, z1}, {hx, y, z1}, {hx, y, z0});
        Object& line = meshObject(bay, "Line" + std::to_string(i), b, glowMaterial("BayLine", kMarkYellow));
        line.setActive(false);
        // The list's order is the order from mouth to head, with the head line appended last; keep
        // it when adding pieces.
        area.parkingLines.push_back(line.ref());
    }
    {
        models::MeshBuilder b;
        b.color = Color(1, 1, 1, 1);
        models::groundQuad(b, {-hx, y, hz - w * 2}, {-hx, y, hz}, {hx, y, hz}, {hx, y, hz - w * 2});
        // An arrow in the bay pointing to its head: the way to face.
        for (int i = 0; i < 2; ++i) {
            const float z = hz - finishDepth - 2.5f - float(i) * 1.6f;
            for (float s : {-1.f, 1.f}) {
                models::TransformScope t(b, models::trs({s * 0.55f, 0, z}, euler(0, -s * 40, 0)));
                models::box(b, {0, 0.02f, 0}, {1.4f, 0.03f, 0.3f});
            }
        }
        Object& head = meshObject(bay, "HeadLine", b, glowMaterial("BayLine", kMarkYellow));
        head.setActive(false);
        area.parkingLines.push_back(head.ref());
    }

    // Approach rings before the mouth, shown while the vehicle is outside the bay.
    Object& rings = Object::create("GreenRings", &bay);
    // Going away from the mouth the rings stand 3, 6.5 and 10 m before it, with radii 1.6, 1.35
    // and 1.1. They share one parent, so a single switch covers all three.
    for (int i = 0; i < 3; ++i) {
        models::MeshBuilder b;
        b.color = Color(1, 1, 1, 1);
        ring(b, 1.6f - float(i) * 0.25f, 0.22f);
        Object& r =
            meshObject(rings, "Ring" + std::to_string(i), b, glowMaterial("ApproachRing", Color(0.35f, 0.9f, 0.5f, 1)));
        r.transform().setLocalPosition({0, 0, -hz - 3.0f - float(i) * 3.5f});
    }
    area.greenRings = rings.ref();
    Object& decider = Object::create("ParkingDecider", &bay);
    area.parkingDecider = decider.ref();

    // The finish: the vehicle's front reaching the head of the bay.
    Object& finish = Object::create("Finish", &bay);
    // Its far edge falls exactly on the head of the bay. The height of 1.5 centres the 3 m box on
    // the ground, and `TipDumper` subtracts the same 1.5 to find that ground, so the two must
    // change together.
    finish.transform().setLocalPosition({0, 1.5f, hz - finishDepth * 0.5f});
    finish.addWith<BoxCollider>([&](BoxCollider& b) {
        b.isTrigger = true;
        // 0.3 narrower than the bay on each side, so a vehicle passing along the outside doesn't
        // brush it.
        b.size = {size.x - 0.6f, 3, finishDepth};
    });
    finish.add<FinalParking>();
    return bay;
}

// The camera is returned switched on; a caller that wants it to wait must switch it off, as
// `objectiveCutScene` does.
Object& viewCamera(Object& parent, const std::string& name, int priority, float near, float far) {
    Object& o = Object::create(name, &parent);
    o.tag = "MainCamera";
    o.addWith<Camera>([&](Camera& c) {
        c.fieldOfView = 55;
        c.nearClipPlane = near;
        c.farClipPlane = far;
        c.priority = priority;
    });
    return o;
}

// The cut scene's own object stays on and sleeps only because `dest` is off, so it comes alive
// together with its destination.
Object& objectiveCutScene(Object& dest, Vec3 from, Vec3 to, Vec3 lookAt, float flight) {
    Object& o = Object::create("ObjectiveCutScene", &dest);
    Object& camObj = viewCamera(o, "Camera", 5, 0.3f, 400);
    camObj.setActive(false);
    // The flight opens on its first shot (not on the marker, which the first leg does not move it from).
    camObj.transform().setPose(from, looking(from, lookAt));
    Object& a = Object::create("ShotStart", &o);
    a.transform().setPose(from, looking(from, lookAt));
    Object& b = Object::create("ShotEnd", &o);
    b.transform().setPose(to, looking(to, lookAt));
    o.addWith<objectiveScript>([&](objectiveScript& s) {
        s.Camera = camObj.ref();
        // The three lists run in step: entry 0 is the first shot, reached in no time, and entry 1
        // the last shot, reached in `flight` seconds. A further shot needs an entry in each.
        s.targetPositions = {a.ref(), b.ref()};
        s.delayTimes = {0.f, 0.3f};
        s.timeToReachTargets = {0.f, flight};
        s.deactivatein = 1.0f;
        s.textactivatein = 0.5f;
    });
    return o;
}

}  // namespace hy::content::levels
