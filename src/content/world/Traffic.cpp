#include "content/world/Traffic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/Tractor.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/openworld/PlayerTrafficSwitch.h"
#include "game/traffic/CurrentSignalScript.h"
#include "game/traffic/SignalGreenRed.h"
#include "game/traffic/TrafficJunction.h"
#include "game/traffic/TrafficSignals.h"
#include "game/traffic/TrafficVehicleCustomizations.h"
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

/// A signal housing at (x, y) in the head's space facing +z, with its three lamps as objects.
void housing(MeshBuilder& b, Object& head, TrafficSignals& sig, Vec3 at) {
    const LightParts& parts = lightParts();
    {
        models::ColorScope c(b, palette::trimDark);
        models::box(b, at, {0.36f, 1.0f, 0.26f}, 0.03f);
        models::box(b, at + Vec3(0, 0, -0.15f), {0.58f, 1.22f, 0.03f}, 0.01f);
        for (int k = -1; k <= 1; ++k)
            models::box(b, at + Vec3(0, 0.32f * float(k) + 0.13f, 0.2f), {0.3f, 0.025f, 0.16f});
    }
    const MeshPtr* meshes[3] = {&parts.red, &parts.yellow, &parts.green};
    hy::List<Ref<Object>>* lists[3] = {&sig.red, &sig.yellow, &sig.green};
    for (int k = 0; k < 3; ++k) {
        Object& lamp = Object::create(k == 0 ? "Red" : (k == 1 ? "Yellow" : "Green"), &head);
        lamp.transform().setLocalPosition(at + Vec3(0, 0.32f * float(1 - k), 0.135f));
        auto& r = lamp.add<MeshRenderer>();
        r.mesh = *meshes[k];
        r.setSharedMaterial(parts.lamp);
        lists[k]->add(lamp.ref());
    }
}

void buildLights(Object& parent, const TrafficLayout& layout, const RoadNetwork& net, traffic::TrafficSystem& system) {
    const LightParts& parts = lightParts();
    for (const auto& junction : layout.junctions) {
        if (junction.empty()) continue;
        const int node = layout.approaches[size_t(junction.front())].node;
        Object& jo = Object::create("Junction " + std::to_string(node), &parent);
        auto& cycle = jo.add<TrafficJunction>();
        for (int ai : junction) {
            const SignalApproach& ap = layout.approaches[size_t(ai)];
            const RoadLink& link = net.links[size_t(ap.link)];
            Object& head = Object::create("Signal", &jo);
            // On the pavement at the incoming traffic's right, facing it; the arm reaches over its lanes.
            head.transform().setPose(ap.kerb + ap.outward * 0.9f, lookRotation(ap.facing));
            auto& sig = head.add<TrafficSignals>();
            sig.original = {1, 1, 1, 1};
            sig.fade = {0.14f, 0.14f, 0.14f, 1};
            sig.SGR = Ref<SignalGreenRed>(head.add<SignalGreenRed>());
            sig.CS = Ref<CurrentSignalScript>(head.add<CurrentSignalScript>());
            const int lanesIn = link.from == ap.node ? link.lanesBackward : link.lanesForward;
            const float arm = std::min(0.9f + link.parkingWidth + float(lanesIn) * link.laneWidth * 0.6f, 6.f);
            MeshBuilder b;
            b.color = palette::poleGrey;
            models::cylinder(b, 0.16f, 0, 0.12f, 12, 0.03f);
            models::cylinder(b, 0.085f, 0, 5.0f, 10);
            models::boxFromTo(b, {0, 4.78f, -0.05f}, {arm, 4.88f, 0.05f});
            models::boxFromTo(b, {0, 4.55f, -0.03f}, {std::min(1.2f, arm), 4.6f, 0.03f});
            housing(b, head, sig, {0.32f, 2.6f, 0});
            housing(b, head, sig, {arm - 0.25f, 4.15f, 0});
            auto& r = head.add<MeshRenderer>();
            r.mesh = b.build("Signal Pole");
            r.setSharedMaterial(parts.metal);
            auto& pole = head.add<BoxCollider>();
            pole.center = {0, 2.5f, 0};
            pole.size = {0.22f, 5, 0.22f};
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

void buildCar(Object& o, const CarKind& kind) {
    const models::VehicleModel& m = kind.model;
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

    for (size_t node = 0; node < net.nodes.size(); ++node) {
        std::vector<int> arms;
        for (int li : net.linksAt(int(node)))
            if (drivable(li)) arms.push_back(li);
        if (arms.size() < 2) continue;
        const bool lights = arms.size() >= 3;
        const bool crossings = net.nodes[node].crossings && net.linksAt(int(node)).size() >= 3;
        // Where the road markings put the stop line before the junction's edge.
        const float stopBack = crossings ? 5.6f : 1.4f;
        std::vector<int> approaches;
        for (int arm : arms) {
            const RoadLink& in = net.links[size_t(arm)];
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
                if (info[i].link != arm || info[i].endNode != int(node)) continue;
                const Vec3 p0 = g.lanes[i].points.back(), d0 = endDirection(g.lanes[i].points);
                if (lights) {
                    g.lanes[i].signal = ap.signal;
                    g.lanes[i].stopBack = stopBack;
                    stopSum += p0 - d0 * stopBack;
                    ++stopCount;
                }
                const int nIn = info[i].forward ? in.lanesForward : in.lanesBackward;
                const int idx = info[i].index;
                for (int other : arms) {
                    if (other == arm) continue;  // no U-turns
                    const RoadLink& outLink = net.links[size_t(other)];
                    const int nOut = outLink.from == int(node) ? outLink.lanesForward : outLink.lanesBackward;
                    if (nOut == 0) continue;
                    const Vec3 d1 = flat(net.leaving(other, int(node)));
                    const float angle = signedAngle(d0, d1, axis::up);
                    const int turn = std::fabs(angle) < 35 ? 0 : (angle > 0 ? 1 : -1);
                    // From a road of several lanes the inner lane turns left and the outer right.
                    if (nIn > 1 && ((turn == 1 && idx != nIn - 1) || (turn == -1 && idx != 0))) continue;
                    const int want = turn == 0 ? std::min(idx, nOut - 1) : (turn == 1 ? nOut - 1 : 0);
                    for (size_t j = 0; j < roadLanes; ++j) {
                        if (info[j].link != other || info[j].startNode != int(node) || info[j].index != want) continue;
                        traffic::Lane c;
                        c.junction = true;
                        c.points =
                            connector(p0, d0, g.lanes[j].points.front(), startDirection(g.lanes[j].points), turn == 0);
                        c.speed = turn == 0 ? g.lanes[j].speed : kTurnSpeed;
                        c.next = {int(j)};
                        const int id = int(g.lanes.size());
                        g.lanes.push_back(c);
                        g.lanes[i].next.push_back(id);
                    }
                }
            }
            if (lights && stopCount > 0) {
                ap.stopLine = stopSum / float(stopCount);
                approaches.push_back(int(out.approaches.size()));
                out.approaches.push_back(ap);
            }
        }
        if (lights) out.junctions.push_back(approaches);
    }
    g.finish();
    return out;
}

Object& buildTraffic(Object& parent, const District& d) {
    TrafficLayout layout = trafficLayout(d);
    Object& root = Object::create("Traffic", &parent);
    Object& cars = Object::create("Traffic Cars", &root);
    auto& system = cars.addWith<traffic::TrafficSystem>([&](traffic::TrafficSystem& s) {
        s.graph = layout.graph;
        s.templates = carTemplates();
        s.maxVehicles = 6;
    });
    cars.addWith<TrafficHubLink>([&](TrafficHubLink& l) { l.system = Ref<traffic::TrafficSystem>(&system); });
    Object& lights = Object::create("Traffic Lights", &root);
    buildLights(lights, layout, d.roads, system);
    return root;
}

}  // namespace hy::content
