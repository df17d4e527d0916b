#include "content/world/Traffic.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/world/Scenery.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/openworld/PlayerTrafficSwitch.h"
#include "game/traffic/CurrentSignalScript.h"
#include "game/traffic/SignalGreenRed.h"
#include "game/traffic/TrafficController.h"
#include "game/traffic/TrafficJunction.h"
#include "game/traffic/TrafficSignals.h"
#include "game/traffic/TrafficVehicleCustomizations.h"
#include "kits/camera/ViewBlockers.h"
#include "kits/spline/Spline.h"
#include "kits/spline/SplineFollower.h"
#include "kits/traffic/CarLamps.h"
#include "kits/traffic/StopLine.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/traffic/Visibility.h"

namespace hy::content {

using models::MeshBuilder;
using namespace world;

namespace {

constexpr float kAvenueSpeed = 13.9f;  // 50 km/h
constexpr float kStreetSpeed = 11.1f;  // 40 km/h
constexpr float kTurnSpeed = 6;
// The lights' all-red between turns: never shorter than the usual two seconds, and no longer than this; a
// slower vehicle still in the box holds the next green for up to `kBoxWait` more.
constexpr float kMinClearance = 2, kMaxClearance = 4, kBoxWait = 8;
constexpr float kCarLength = 4.5f;      // metres: what a car crossing must take out of the box behind its front
constexpr float kJunctionSpeed = 9;     // m/s: the most traffic takes a junction at (TrafficCar::junctionSpeed)
constexpr float kWayHalfWidth = 1.75f;  // metres: half a lane each side of a way's middle line
constexpr const char* kPaintMaterial = "Vehicle Paint";

Vec3 flat(Vec2 d) { return {d.x, 0, d.y}; }
Vec3 left3(Vec2 d) { return {-d.y, 0, d.x}; }

Vec3 endDirection(const std::vector<Vec3>& p) { return glm::normalize(p.back() - p[p.size() - 2]); }
Vec3 startDirection(const std::vector<Vec3>& p) { return glm::normalize(p[1] - p[0]); }

/// A lane across a junction from p0 (heading d0) to p1 (heading d1): straight, or a curve whose corner is
/// where the two headings meet.
std::vector<Vec3> connector(Vec3 p0, Vec3 d0, Vec3 p1, Vec3 d1, bool straight) {
    Vec3 c = (p0 + p1) * 0.5f;
    if (!straight) {
        Vec3 r = p1 - p0;
        float det = -d0.x * d1.z + d1.x * d0.z;
        if (std::fabs(det) > 1e-4f) {
            float t = (-r.x * d1.z + d1.x * r.z) / det;
            if (t > 0 && t < glm::length(r) * 2) c = p0 + d0 * t;
        }
    }
    std::vector<Vec3> pts;
    const int n = straight ? 2 : 8;
    for (int k = 0; k <= n; ++k) {
        float t = float(k) / float(n);
        pts.push_back((1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * c + t * t * p1);
    }
    return pts;
}

/// Metres from a point to a polyline, in x and z.
float flatDistanceTo(const std::vector<Vec3>& line, Vec3 p) {
    float best = 1e9f;
    const Vec2 q{p.x, p.z};
    for (size_t k = 0; k + 1 < line.size(); ++k) {
        const Vec2 a{line[k].x, line[k].z}, b{line[k + 1].x, line[k + 1].z};
        const float t = clamp01(glm::dot(q - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f));
        best = std::min(best, glm::length(q - (a + (b - a) * t)));
    }
    return best;
}

/// The polyline with `metres` taken off its end (or its start), keeping at least two points.
std::vector<Vec3> shortened(std::vector<Vec3> pts, float metres, bool atEnd) {
    if (!atEnd) std::reverse(pts.begin(), pts.end());
    while (metres > 0 && pts.size() >= 2) {
        const Vec3 last = pts.back(), before = pts[pts.size() - 2];
        const float seg = glm::length(last - before);
        if (seg > metres + 0.05f || pts.size() == 2) {
            pts.back() = last + (before - last) * std::min(1.f, metres / std::max(seg, 1e-4f));
            break;
        }
        metres -= seg;
        pts.pop_back();
    }
    if (!atEnd) std::reverse(pts.begin(), pts.end());
    return pts;
}

float polylineLength(const std::vector<Vec3>& pts) {
    float len = 0;
    for (size_t k = 0; k + 1 < pts.size(); ++k) len += glm::length(pts[k + 1] - pts[k]);
    return len;
}

/// Whether two polylines cross, in x and z (touching at shared end points does not count).
bool crosses(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    auto cross2 = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            const Vec2 p{a[i].x, a[i].z}, r = Vec2{a[i + 1].x, a[i + 1].z} - p;
            const Vec2 q{b[j].x, b[j].z}, s = Vec2{b[j + 1].x, b[j + 1].z} - q;
            const float d = cross2(r, s);
            if (std::fabs(d) < 1e-6f) continue;
            const float t = cross2(q - p, s) / d, u = cross2(q - p, r) / d;
            if (t > 0.02f && t < 0.98f && u > 0.02f && u < 0.98f) return true;
        }
    return false;
}

/// The convex hull of points in x and z, counter-clockwise.
std::vector<Vec2> convexHull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

struct LaneInfo {
    int link = 0;
    bool forward = true;
    int index = 0;
    int startNode = 0, endNode = 0;
};

/// Keeps the gameplay hub and the traffic system known to each other: the hub's density component,
/// traffic holder and traffic centre, and its device tiers applied once the traffic exists.
class TrafficHubLink : public Component {
public:
    Ref<traffic::TrafficSystem> system;

    void onStart() override {
        auto gm = GameManager::instance;
        if (!gm || !system) return;
        if (!gm->trafficComponent) gm->trafficComponent = system;
        if (!gm->TrafficHolder) gm->TrafficHolder = system->object().ref();
        if (gm->TrafficTarget) system->target = gm->TrafficTarget;
        // The hub set its tiers when it started, before this scene was there.
        if (gm->trafficComponent == system.tryGet()) {
            gm->PerformanceChanges();
            gm->GraphicsRelatedChanges();
        }
    }
};

// ---- Traffic lights -----------------------------------------------------------------------------------

MeshPtr lampMesh(Color c) {
    MeshBuilder b;
    b.color = c;
    {
        models::TransformScope t(b, glm::mat4_cast(angleAxis(90, axis::right)));
        models::cylinder(b, 0.11f, -0.015f, 0.015f, 16);
    }
    return b.build("Signal Lamp");
}

struct LightParts {
    MeshPtr red = lampMesh(Color::hex(0xff3b2a));
    MeshPtr yellow = lampMesh(Color::hex(0xffc21a));
    MeshPtr green = lampMesh(Color::hex(0x35f07a));
    MaterialPtr lamp = Material::create("Signal Lamp", ShaderKind::Unlit);
    MaterialPtr metal = Material::create("Signal Pole", ShaderKind::Lit);
};
const LightParts& lightParts() {
    static LightParts p;
    return p;
}

/// A signal housing's box, back plate and visors at (x, y) in the head's space facing +z; `plain` leaves out
/// the bevels and visors, which are under a pixel from where the plainer pole shows.
void housingShape(MeshBuilder& b, Vec3 at, bool plain) {
    models::ColorScope c(b, palette::trimDark);
    models::box(b, at, {0.36f, 1.0f, 0.26f}, plain ? 0.f : 0.03f);
    models::box(b, at + Vec3(0, 0, -0.15f), {0.58f, 1.22f, 0.03f}, plain ? 0.f : 0.01f);
    if (plain) return;
    for (int k = -1; k <= 1; ++k) models::box(b, at + Vec3(0, 0.32f * float(k) + 0.13f, 0.2f), {0.3f, 0.025f, 0.16f});
}

/// The three lamps of a signal housing at (x, y) in the head's space facing +z, as objects.
void housingLamps(Object& head, TrafficSignals& sig, Vec3 at) {
    const LightParts& parts = lightParts();
    const MeshPtr* meshes[3] = {&parts.red, &parts.yellow, &parts.green};
    hy::List<Ref<Object>>* lists[3] = {&sig.red, &sig.yellow, &sig.green};
    for (int k = 0; k < 3; ++k) {
        Object& lamp = Object::create(k == 0 ? "Red" : (k == 1 ? "Yellow" : "Green"), &head);
        lamp.transform().setLocalPosition(at + Vec3(0, 0.32f * float(1 - k), 0.135f));
        // Small and lit from inside: no shadow, and out of view as soon as the other small props.
        lamp.layer = layers::named(kSmallPropsLayer);
        auto& r = lamp.add<MeshRenderer>();
        r.mesh = *meshes[k];
        r.setSharedMaterial(parts.lamp);
        r.castShadows = false;
        lists[k]->add(lamp.ref());
    }
}

/// Where an approach's signal head stands and how far its arm reaches: on the pavement at the incoming traffic's
/// right, facing it, with the arm over its lanes. A road with no pavement has it out on the verge, clear of a
/// truck that runs wide.
struct HeadPlace {
    bool verge;
    float out;  ///< metres from the kerb
    float arm;  ///< metres the arm reaches
};
HeadPlace headPlace(const SignalApproach& ap, const RoadLink& link) {
    HeadPlace h;
    h.verge = link.pavementWidth <= 0;
    h.out = h.verge ? 2.2f : 0.9f;
    const int lanesIn = link.from == ap.node ? link.lanesBackward : link.lanesForward;
    h.arm = std::min(h.out + link.parkingWidth + float(lanesIn) * link.laneWidth * 0.6f, 6.5f);
    return h;
}

/// A signal head's pole with its two housings, and a plainer one of a fifth the triangles for where it looks
/// small: meshes of its own that nothing reads once drawn, packed as the GPU holds them when `packed`.
SignalPole signalPole(float arm, bool packed) {
    auto poleShape = [&](MeshBuilder& b, bool plain) {
        b.color = palette::poleGrey;
        models::cylinder(b, 0.16f, 0, 0.12f, plain ? 6 : 12, plain ? 0.f : 0.03f);
        models::cylinder(b, 0.085f, 0, 5.0f, plain ? 6 : 10);
        models::boxFromTo(b, {0, 4.78f, -0.05f}, {arm, 4.88f, 0.05f});
        models::boxFromTo(b, {0, 4.55f, -0.03f}, {std::min(1.2f, arm), 4.6f, 0.03f});
    };
    MeshBuilder b, plain;
    poleShape(b, false);
    housingShape(b, {0.32f, 2.6f, 0}, false);
    housingShape(b, {arm - 0.25f, 4.15f, 0}, false);
    poleShape(plain, true);
    housingShape(plain, {0.32f, 2.6f, 0}, true);
    housingShape(plain, {arm - 0.25f, 4.15f, 0}, true);
    SignalPole p{std::move(b).build("Signal Pole"), std::move(plain).build("Signal Pole Plain")};
    for (Mesh* m : {p.full.get(), p.plain.get()}) {
        m->drawOnly = true;
        if (packed) graphics::pack(*m);
    }
    return p;
}

void buildLights(Object& parent, const TrafficLayout& layout, const RoadNetwork& net, traffic::TrafficSystem& system,
                 std::vector<SignalPole>& poles) {
    const LightParts& parts = lightParts();
    size_t nextPole = 0;
    for (size_t ji = 0; ji < layout.junctions.size(); ++ji) {
        const auto& junction = layout.junctions[ji];
        if (junction.empty()) continue;
        const int node = layout.approaches[size_t(junction.front())].node;
        Object& jo = Object::create("Junction " + std::to_string(node), &parent);
        auto& cycle = jo.add<TrafficJunction>();
        cycle.clearance = layout.clearances[ji];
        cycle.box = layout.boxes[ji];
        cycle.boxWait = kBoxWait;
        cycle.traffic = Ref<traffic::TrafficSystem>(&system);
        for (int ai : junction) {
            const SignalApproach& ap = layout.approaches[size_t(ai)];
            const RoadLink& link = net.links[size_t(ap.link)];
            Object& head = Object::create("Signal", &jo);
            const HeadPlace place = headPlace(ap, link);
            // (down the verge's slope, 0.55 m over its 2.6 m, with its foot a little in the ground)
            const Vec3 foot = ap.kerb + ap.outward * place.out - Vec3(0, place.verge ? 0.5f : 0.f, 0);
            head.transform().setPose(foot, lookRotation(ap.facing));
            auto& sig = head.add<TrafficSignals>();
            sig.original = {1, 1, 1, 1};
            sig.fade = {0.14f, 0.14f, 0.14f, 1};
            sig.SGR = Ref<SignalGreenRed>(head.add<SignalGreenRed>());
            sig.CS = Ref<CurrentSignalScript>(head.add<CurrentSignalScript>());
            housingLamps(head, sig, {0.32f, 2.6f, 0});
            housingLamps(head, sig, {place.arm - 0.25f, 4.15f, 0});
            const SignalPole& meshes = poles[nextPole++];
            auto& r = head.add<MeshRenderer>();
            // Its meshes, made ahead, go to the GPU now (once for the poles that share them).
            graphics::upload(meshes.full);
            graphics::upload(meshes.plain);
            r.mesh = meshes.full;
            r.mesh->plainer = meshes.plain;
            r.mesh->plainerBelow = 0.15f;
            r.setSharedMaterial(parts.metal);
            r.isStatic = true;  // its shadow is drawn once with the buildings
            auto& pole = head.add<BoxCollider>();
            pole.center = {0, 2.5f, 0};
            pole.size = {0.22f, 5, 0.22f};
            // The housings and the arm over the road are too high for a car to meet, but not a camera.
            const float yaw = std::atan2(ap.facing.x, ap.facing.z) * kRad2Deg;
            head.addWith<cam::ViewBlockers>([&](cam::ViewBlockers& v) {
                const Quat turn = euler(0, yaw, 0);
                auto box = [&](Vec3 lo, Vec3 hi) {
                    v.boxes.push_back({foot + turn * ((lo + hi) * 0.5f), hi - lo, yaw});
                };
                box({0.03f, 1.99f, -0.165f}, {0.61f, 3.21f, 0.28f});
                box({place.arm - 0.54f, 3.54f, -0.165f}, {place.arm + 0.04f, 4.76f, 0.28f});
                box({0, 4.55f, -0.05f}, {place.arm, 4.88f, 0.05f});
            });
            // Present while the head is not green: holds this approach's cars at their stop line.
            Object& stop = Object::create("Stop", &head);
            stop.addWith<traffic::StopLine>([&](traffic::StopLine& s) {
                s.signal = ap.signal;
                s.system = Ref<traffic::TrafficSystem>(&system);
            });
            sig.trafficCollider = stop.ref();
            cycle.signals.add(Ref<TrafficSignals>(sig));
        }
    }
}

// ---- Cars ---------------------------------------------------------------------------------------------

struct CarKind {
    models::VehicleModel model;
    int minKmh, maxKmh;
};

const std::vector<CarKind>& carKinds() {
    static const std::vector<CarKind> kinds = [] {
        std::vector<CarKind> k;
        k.push_back({models::makeCar({palette::paintBlue, palette::rim, 5}), 32, 50});
        k.push_back({models::makeCar({palette::paintWhite, palette::rimDark, 6}), 30, 48});
        k.push_back({models::makeCar({palette::paintRed, palette::rim, 4}), 34, 50});
        k.push_back({models::makeTractor({palette::paintGreen}), 26, 40});
        return k;
    }();
    return kinds;
}

/// A traffic car's model under `o` and its body: kinematic, moved by its driver, solid to the player.
Object& trafficBody(Object& o, const models::VehicleModel& m) {
    o.tag = Tags::Traffic;
    o.layer = layers::named(Tags::Traffic);
    Object& model = models::assembleVehicle(m, &o);
    auto& rb = o.add<Rigidbody>();
    rb.isKinematic = true;
    rb.mass = 200;
    rb.interpolation = RigidbodyInterpolation::Interpolate;
    auto& box = o.add<BoxCollider>();
    box.center = m.bodyBounds.center;
    box.size = m.bodyBounds.size();
    return model;
}

void buildCar(Object& o, const CarKind& kind) {
    const models::VehicleModel& m = kind.model;
    Object& model = trafficBody(o, m);
    auto& car = o.add<traffic::TrafficCar>();
    car.minSpeed = kind.minKmh;
    car.maxSpeed = kind.maxKmh;
    const Bounds all = m.bounds();
    car.halfSize = {all.extents.x, all.extents.y, std::max(all.max().z, -all.min().z)};
    o.add<traffic::Visibility>();
    auto& lamps = o.add<traffic::CarLamps>();
    for (auto& l : m.lamps) {
        auto lamp = model.findChild(l.part.name);
        if (!lamp) continue;
        if (l.kind == models::LampKind::Brake) lamps.brakeLamps.push_back(lamp);
        if (l.kind == models::LampKind::IndicatorLeft) lamps.indicatorsLeft.push_back(lamp);
        if (l.kind == models::LampKind::IndicatorRight) lamps.indicatorsRight.push_back(lamp);
    }
    car.lights = Ref<traffic::CarLamps>(lamps);
    // Traffic mode of a car the player may take over in the open world; in player mode it is tagged as
    // every trigger expects of the player's vehicle.
    o.addWith<PlayerTrafficSwitch>([](PlayerTrafficSwitch& s) {
        s.playerTag = Tags::Player;
        s.playerLayer = "VKT";
    });
    o.addWith<TrafficVehicleCustomizations>([&](TrafficVehicleCustomizations& look) {
        for (auto& r : model.getAllInChildren<MeshRenderer>(true)) {
            auto shared = r->sharedMaterial();
            if (!shared || shared->name != kPaintMaterial) continue;
            look.meshRenderer.add(r);
            look.materialNumber.push_back(0);
        }
        look.BodyColors = {palette::paintRed,    palette::paintBlue,  palette::paintYellow,
                           palette::paintGreen,  palette::paintWhite, palette::paintSilver,
                           palette::paintOrange, palette::paintTeal,  palette::paintBlack};
    });
}

std::vector<Ref<Object>>& carTemplates() {
    static std::vector<Ref<Object>> made;
    bool alive = !made.empty() && std::all_of(made.begin(), made.end(), [](auto& t) { return bool(t); });
    if (alive) return made;
    made.clear();
    const auto& kinds = carKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
        made.push_back(
            makeTemplate("TrafficCar" + std::to_string(i), [&kinds, i](Object& o) { buildCar(o, kinds[i]); }));
    return made;
}

// ---- Cars on fixed paths ------------------------------------------------------------------------------

/// A car going round a closed path off the roads (a yard or an apron), which stops for traffic and for the
/// player in front of it.
struct PathRound {
    const char* name;
    size_t kind;                ///< into carKinds()
    std::vector<Vec2> corners;  ///< the path's points in driving order (x, z), a closed loop
    float speed;                ///< m/s
};

const std::vector<PathRound>& pathRounds() {
    static const std::vector<PathRound> rounds = {
        // On the quay: out under the middle gantry crane along the water, back along the sheds' side.
        {"Quay Tractor",
         3,
         {{462, -546},
          {505, -546},
          {548, -546},
          {560, -534},
          {560, -512},
          {548, -500},
          {505, -500},
          {462, -500},
          {452, -512},
          {452, -534}},
         5.2f},
        // On the airfield's apron, between the tower and the hangar's doors.
        {"Apron Car",
         1,
         {{-536, 582}, {-536, 598}, {-530, 610}, {-518, 610}, {-512, 598}, {-512, 582}, {-518, 576}, {-530, 576}},
         4.2f},
    };
    return rounds;
}

void buildPathCar(Object& parent, float height, const PathRound& round) {
    const CarKind& kind = carKinds()[round.kind % carKinds().size()];
    const models::VehicleModel& m = kind.model;
    Object& path = Object::create(std::string(round.name) + " Path", &parent);
    auto& line = path.add<spline::Spline>();
    line.closed = true;
    std::vector<Vec3> points;
    for (Vec2 c : round.corners) points.push_back({c.x, height, c.y});
    line.setPositions(points);

    Object& car = Object::create(round.name, &parent);
    Object& model = trafficBody(car, m);
    auto& follower = car.addWith<spline::SplineFollower>([&](spline::SplineFollower& f) {
        f.spline = Ref<spline::Spline>(line);
        f.wrap = spline::SplineFollower::Wrap::Loop;
        f.motion = spline::SplineFollower::Motion::Rigidbody;
        f.followSpeed = 0;
    });
    follower.setPercent(0);
    const Bounds all = m.bounds();
    const float front = all.max().z;
    // The side sensors look ahead from the front corners, a little outward, to see what a turn runs into.
    auto sensor = [&](const char* name, float side) {
        Object& s = Object::create(name, &car);
        s.transform().setLocalPose({side * (all.extents.x - 0.1f), 0.7f, front - 0.3f},
                                   angleAxis(side * 14.f, axis::up));
        return s.ref();
    };
    car.addWith<TrafficController>([&](TrafficController& t) {
        t.carSpeed = round.speed;
        t.SensorLength = 9;
        t.sensorOrigin = {0, 0.7f, 0};
        for (auto& w : m.wheels)
            if (auto o = model.findChild(w.part.name)) t.Wheel.add(o);
        for (auto& l : m.lamps)
            if (l.kind == models::LampKind::Brake)
                if (auto o = model.findChild(l.part.name)) t.brakeLights.add(o);
        t.useBrakeLights = true;
        t.LeftRaycastPosition = sensor("Left Sensor", -1);
        t.RightRaycastPosition = sensor("Right Sensor", 1);
    });
}

}  // namespace

TrafficLayout trafficLayout(const District& d) {
    const RoadNetwork& net = d.roads;
    TrafficLayout out;
    out.graph = std::make_shared<traffic::LaneGraph>();
    traffic::LaneGraph& g = *out.graph;
    auto drivable = [&](int li) { return net.links[size_t(li)].kerbs; };

    std::vector<LaneInfo> info;
    for (auto& ln : net.lanes()) {
        if (!drivable(ln.link)) continue;
        const RoadLink& l = net.links[size_t(ln.link)];
        traffic::Lane lane;
        lane.points = ln.points;
        lane.speed = l.laneCount() >= 4 ? kAvenueSpeed : kStreetSpeed;
        g.lanes.push_back(lane);
        info.push_back({ln.link, ln.forward, ln.index, ln.forward ? l.from : l.to, ln.forward ? l.to : l.from});
    }
    const size_t roadLanes = g.lanes.size();

    struct Made {
        size_t from;
        traffic::Lane lane;
    };
    // The ways through a node from the lanes of one arm: no U-turns (nor all but one, where arms meet at a
    // narrow angle); from a road of several lanes the inner lane turns left and the outer right; and no two
    // ways from different lanes crossing, since the cars of one approach go together (of a crossing pair,
    // the way from the lane with more ways goes).
    auto waysFrom = [&](int node, int arm, const std::vector<int>& arms) {
        const RoadLink& in = net.links[size_t(arm)];
        std::vector<Made> made;
        for (size_t i = 0; i < roadLanes; ++i) {
            if (info[i].link != arm || info[i].endNode != node) continue;
            const Vec3 p0 = g.lanes[i].points.back(), d0 = endDirection(g.lanes[i].points);
            const int nIn = info[i].forward ? in.lanesForward : in.lanesBackward;
            const int idx = info[i].index;
            for (int other : arms) {
                if (other == arm) continue;
                const RoadLink& outLink = net.links[size_t(other)];
                const int nOut = outLink.from == node ? outLink.lanesForward : outLink.lanesBackward;
                if (nOut == 0) continue;
                const Vec3 d1 = flat(net.leaving(other, node));
                const float angle = signedAngle(d0, d1, axis::up);
                if (std::fabs(angle) > 140) continue;
                const int turn = std::fabs(angle) < 35 ? 0 : (angle > 0 ? 1 : -1);
                if (nIn > 1 && ((turn == 1 && idx != nIn - 1) || (turn == -1 && idx != 0))) continue;
                const int want = turn == 0 ? std::min(idx, nOut - 1) : (turn == 1 ? nOut - 1 : 0);
                for (size_t j = 0; j < roadLanes; ++j) {
                    if (info[j].link != other || info[j].startNode != node || info[j].index != want) continue;
                    traffic::Lane c;
                    c.junction = true;
                    c.points =
                        connector(p0, d0, g.lanes[j].points.front(), startDirection(g.lanes[j].points), turn == 0);
                    c.speed = turn == 0 ? g.lanes[j].speed : kTurnSpeed;
                    c.next = {int(j)};
                    made.push_back({i, c});
                }
            }
        }
        auto ways = [&](size_t lane) {
            return std::count_if(made.begin(), made.end(), [&](const Made& m) { return m.from == lane; });
        };
        for (size_t a = 0; a < made.size(); ++a)
            for (size_t b = a + 1; b < made.size(); ++b) {
                if (made[a].from == made[b].from || !crosses(made[a].lane.points, made[b].lane.points)) continue;
                const size_t drop = ways(made[b].from) >= ways(made[a].from) ? b : a;
                if (ways(made[drop].from) < 2) continue;
                made.erase(made.begin() + std::ptrdiff_t(drop));
                a = size_t(-1);  // look again from the start
                break;
            }
        return made;
    };

    for (size_t node = 0; node < net.nodes.size(); ++node) {
        std::vector<int> arms;
        for (int li : net.linksAt(int(node)))
            if (drivable(li)) arms.push_back(li);
        if (arms.size() < 2) continue;
        const bool lights = arms.size() >= 3;
        const bool crossings = net.nodes[node].crossings && net.linksAt(int(node)).size() >= 3;
        // Where the road markings put the stop line before the junction's edge.
        const float stopBack = crossings ? 5.6f : 1.4f;

        // Where arms meet at a narrow angle, one arm's lanes reach into the ways across the junction of the
        // others: a car waiting at a stop line, or just come out of the junction, would stand in them. Such
        // lanes are cut back until a car there is clear of every way and road lane of the other arms.
        std::map<size_t, float> laneCut;
        for (int pass = 0; lights && pass < 80; ++pass) {
            std::vector<std::vector<Made>> ways;
            for (int arm : arms) ways.push_back(waysFrom(int(node), arm, arms));
            bool cut = false;
            for (size_t i = 0; i < roadLanes; ++i) {
                const bool ends = info[i].endNode == int(node), starts = info[i].startNode == int(node);
                if (ends == starts) continue;
                auto& pts = g.lanes[i].points;
                if (polylineLength(pts) < 20) continue;
                // Where a car stands: its front at the stop line, or its back just out of the junction; the
                // front or back needs a car's half width and a little more to the middle of another way, its
                // middle a whole lane's half.
                bool clear = true;
                for (auto [along, room] : {std::pair{0.f, 1.9f}, std::pair{2.5f, 2.6f}}) {
                    const auto in = shortened(pts, (ends ? stopBack : 0.f) + along + (ends ? 0.f : 2.5f), ends);
                    const Vec3 at = ends ? in.back() : in.front();
                    for (size_t a = 0; a < arms.size() && clear; ++a) {
                        if (arms[a] == info[i].link) continue;
                        for (auto& m : ways[a])
                            if (m.lane.next.front() != int(i) && flatDistanceTo(m.lane.points, at) < room)
                                clear = false;
                        for (size_t j = 0; j < roadLanes && clear; ++j)
                            if (info[j].link == arms[a] && flatDistanceTo(g.lanes[j].points, at) < room) clear = false;
                    }
                }
                if (clear) continue;
                pts = shortened(pts, 0.5f, ends);
                if (ends) laneCut[i] += 0.5f;
                cut = true;
            }
            if (!cut) break;
        }

        std::vector<int> approaches;
        for (int arm : arms) {
            SignalApproach ap;
            if (lights) {
                ap.node = int(node);
                ap.link = arm;
                ap.signal = g.signalCount++;
                const Vec2 leave = net.leaving(arm, int(node));
                ap.facing = flat(leave);
                ap.outward = left3(leave);
                ap.kerb = net.linkEnd(arm, int(node)).left + ap.facing * stopBack;
            }
            Vec3 stopSum{0};
            int stopCount = 0;
            for (size_t i = 0; i < roadLanes; ++i) {
                if (info[i].link != arm || info[i].endNode != int(node) || !lights) continue;
                const Vec3 p0 = g.lanes[i].points.back(), d0 = endDirection(g.lanes[i].points);
                g.lanes[i].signal = ap.signal;
                g.lanes[i].stopBack = stopBack;
                stopSum += p0 - d0 * stopBack;
                ++stopCount;
            }
            for (auto& m : waysFrom(int(node), arm, arms)) {
                g.lanes[m.from].next.push_back(int(g.lanes.size()));
                g.lanes.push_back(std::move(m.lane));
            }
            if (lights && stopCount > 0) {
                ap.stopLine = stopSum / float(stopCount);
                // The head stands where the cut-back lanes stop.
                float cutBack = 0;
                for (auto [lane, metres] : laneCut)
                    if (info[lane].link == arm) cutBack = std::max(cutBack, metres);
                ap.kerb += ap.facing * cutBack;
                approaches.push_back(int(out.approaches.size()));
                out.approaches.push_back(ap);
            }
        }
        if (lights) {
            out.junctions.push_back(approaches);
            // The box: the ground its ways cross, a lane wide.
            traffic::JunctionBox box;
            for (int ai : approaches)
                for (size_t i = 0; i < roadLanes; ++i)
                    if (g.lanes[i].signal == out.approaches[size_t(ai)].signal)
                        for (int w : g.lanes[i].next) {
                            box.ways.push_back(w);
                            // The way's width of a lane about its middle line.
                            const auto& way = g.lanes[size_t(w)].points;
                            std::vector<Vec2> points;
                            for (size_t k = 0; k < way.size(); ++k) {
                                const Vec3 along = way[std::min(k + 1, way.size() - 1)] - way[k ? k - 1 : 0];
                                const Vec3 across{-along.z, 0, along.x};
                                const Vec3 side = across * (kWayHalfWidth / std::max(glm::length(across), 1e-4f));
                                for (Vec3 p : {way[k] + side, way[k] - side}) points.push_back({p.x, p.z});
                            }
                            box.ground.push_back(convexHull(points));
                        }
            const float height = net.nodes[node].position.y;
            box.bottom = height - 1;
            box.top = height + 4;
            // Clearance: the longest crossing, from a stop line to the back of the car out over the far one.
            float clearance = kMinClearance;
            for (int w : box.ways)
                clearance =
                    std::max(clearance,
                             (polylineLength(g.lanes[size_t(w)].points) + 2 * stopBack + kCarLength) / kJunctionSpeed);
            out.boxes.push_back(std::move(box));
            out.clearances.push_back(std::min(clearance, kMaxClearance));
        }
    }
    g.finish();
    return out;
}

TrafficPlan planTraffic(const District& d, bool packed) {
    TrafficPlan plan;
    plan.layout = trafficLayout(d);
    // Poles whose arms reach as far are the same: they share their meshes.
    std::map<float, SignalPole> made;
    for (const auto& junction : plan.layout.junctions)
        for (int ai : junction) {
            const SignalApproach& ap = plan.layout.approaches[size_t(ai)];
            const float arm = headPlace(ap, d.roads.links[size_t(ap.link)]).arm;
            auto pole = made.find(arm);
            if (pole == made.end()) pole = made.emplace(arm, signalPole(arm, packed)).first;
            plan.poles.push_back(pole->second);
        }
    return plan;
}

Object& buildTraffic(Object& parent, const District& d) { return buildTraffic(parent, d, planTraffic(d, false)); }

Object& buildTraffic(Object& parent, const District& d, TrafficPlan plan) {
    TrafficLayout& layout = plan.layout;
    Object& root = Object::create("Traffic", &parent);
    Object& cars = Object::create("Traffic Cars", &root);
    auto& system = cars.addWith<traffic::TrafficSystem>([&](traffic::TrafficSystem& s) {
        s.graph = layout.graph;
        s.templates = carTemplates();
        s.maxVehicles = 6;
    });
    cars.addWith<TrafficHubLink>([&](TrafficHubLink& l) { l.system = Ref<traffic::TrafficSystem>(&system); });
    Object& lights = Object::create("Traffic Lights", &root);
    buildLights(lights, layout, d.roads, system, plan.poles);
    // Cars going round their own paths on the quay and the airfield's apron, where the district has them.
    Object& rounds = Object::create("Path Cars", &root);
    for (const auto& round : pathRounds()) {
        const Vec2 at = round.corners.front();
        for (const auto& pad : d.pads)
            if (std::fabs(at.x - pad.position.x) < pad.size.x * 0.5f &&
                std::fabs(at.y - pad.position.z) < pad.size.y * 0.5f) {
                buildPathCar(rounds, pad.position.y, round);
                break;
            }
    }
    return root;
}

}  // namespace hy::content
