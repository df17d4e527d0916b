#include "kits/traffic/JunctionBox.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "kits/traffic/LaneGraph.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficSystem.h"

namespace hy::traffic {

namespace {
constexpr float kVehicleMass = 400;  // kg: a body lighter than this is not a vehicle
constexpr float kMiddle = 0.6f;      // the share of a vehicle's length that counts as its middle

/// Whether two convex outlines (or segments) lie apart along some edge's normal of either.
bool separated(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    for (const auto* poly : {&a, &b})
        for (size_t i = 0; i < poly->size(); ++i) {
            const Vec2 e = (*poly)[(i + 1) % poly->size()] - (*poly)[i];
            const Vec2 n{-e.y, e.x};
            if (glm::dot(n, n) < 1e-8f) continue;  // two points in one place
            float loA = 1e30f, hiA = -1e30f, loB = 1e30f, hiB = -1e30f;
            for (Vec2 p : a) loA = std::min(loA, glm::dot(p, n)), hiA = std::max(hiA, glm::dot(p, n));
            for (Vec2 p : b) loB = std::min(loB, glm::dot(p, n)), hiB = std::max(hiB, glm::dot(p, n));
            if (hiA <= loB || hiB <= loA) return true;
        }
    return false;
}

/// The middle of a collider's length on the ground, as a segment along its longer side.
std::vector<Vec2> middle(const Collider& c) {
    Vec3 a, b;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        const Vec3 half = box->size * 0.5f * kMiddle;
        const Vec3 along = half.z >= half.x ? Vec3(0, 0, half.z) : Vec3(half.x, 0, 0);
        a = box->transform().transformPoint(box->center - along);
        b = box->transform().transformPoint(box->center + along);
    } else {
        const Bounds bounds = c.bounds();
        const Vec3 along =
            bounds.extents.z >= bounds.extents.x ? Vec3(0, 0, bounds.extents.z) : Vec3(bounds.extents.x, 0, 0);
        a = bounds.center - along * kMiddle;
        b = bounds.center + along * kMiddle;
    }
    return {{a.x, a.z}, {b.x, b.z}};
}
}  // namespace

bool JunctionBox::overlaps(const std::vector<Vec2>& shape) const {
    if (shape.size() < 2) return false;
    return std::any_of(ground.begin(), ground.end(),
                       [&](const std::vector<Vec2>& piece) { return piece.size() >= 3 && !separated(piece, shape); });
}

bool JunctionBox::occupied(const TrafficSystem* system) const {
    auto isWay = [&](int lane) { return std::find(ways.begin(), ways.end(), lane) != ways.end(); };
    if (system && system->graph && !ways.empty()) {
        const LaneGraph& g = *system->graph;
        for (auto& car : system->vehicles()) {
            if (!car || !car->object().activeInHierarchy() || !car->enabled() || car->knocked()) continue;
            const int lane = car->lane();
            if (lane < 0 || size_t(lane) >= g.lanes.size()) continue;
            if (isWay(lane)) return true;
            const Lane& l = g.lanes[size_t(lane)];
            // Over the stop line of a lane into the junction...
            const bool into = std::any_of(l.next.begin(), l.next.end(), isWay);
            if (into && car->distance() + car->halfSize.z > l.length - l.stopBack + 0.5f) return true;
            // ...or just out of it, its back still on the way it came by.
            if (car->distance() < car->halfSize.z)
                for (int w : ways)
                    if (const auto& n = g.lanes[size_t(w)].next; std::find(n.begin(), n.end(), lane) != n.end())
                        return true;
        }
    }
    if (ground.empty()) return false;
    Vec2 lo{1e30f}, hi{-1e30f};
    for (auto& piece : ground)
        for (Vec2 p : piece) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const Vec3 centre{(lo.x + hi.x) / 2, (bottom + top) / 2, (lo.y + hi.y) / 2};
    const Vec3 half{(hi.x - lo.x) / 2, (top - bottom) / 2, (hi.y - lo.y) / 2};
    // Only bodies can be vehicles: the broad test leaves out the town's ground and walls, whose exact tests
    // against the box cost more than the rest of a step, and the middle's test below is the exact one.
    for (auto& c : physics::bodyCollidersInBox(centre, half)) {
        if (!c || c->isTrigger) continue;
        auto body = c->attachedRigidbody();
        if (!body || body->isKinematic || body->mass < kVehicleMass || body->object().get<TrafficCar>()) continue;
        if (overlaps(middle(*c))) return true;
    }
    return false;
}

}  // namespace hy::traffic
