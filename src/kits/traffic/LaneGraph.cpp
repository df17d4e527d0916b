/*
 * Measures lanes as polylines and answers queries by arc length or by place. finish fills the
 * distances and length that the queries read, so it must run before them, and again if points
 * change. The two searches compare lanes flat in x and z, then take the pose from positionAt and
 * directionAt, which brings the height back in.
 */
#include "kits/traffic/LaneGraph.h"

#include <cmath>
#include <limits>

namespace hy::traffic {

namespace {
/// Index of the segment holding arc length d, and the fraction along it.
size_t segmentAt(const Lane& l, float d, float& t) {
    const auto& ds = l.distances;
    // Needs two points, as ds[1] is read at once. With distances 0, 10, 30 and d 15, i stops at 2,
    // t is (15 - 10) / 20 = 0.25 and the result is 1. A d outside the lane falls in the first or
    // last segment, where clamp01 pins it to the end.
    size_t i = 1;
    while (i + 1 < ds.size() && ds[i] < d) ++i;
    float len = ds[i] - ds[i - 1];
    t = len > 1e-6f ? clamp01((d - ds[i - 1]) / len) : 0.f;
    return i - 1;
}
}  // namespace

void LaneGraph::finish() {
    for (auto& l : lanes) {
        l.distances.assign(l.points.size(), 0.f);
        for (size_t i = 1; i < l.points.size(); ++i)
            l.distances[i] = l.distances[i - 1] + glm::length(l.points[i] - l.points[i - 1]);
        l.length = l.distances.empty() ? 0.f : l.distances.back();
    }
}

std::string LaneGraph::problems() const {
    std::string out;
    for (size_t i = 0; i < lanes.size(); ++i) {
        const Lane& l = lanes[i];
        auto say = [&](const std::string& what) { out += "lane " + std::to_string(i) + ": " + what + "; "; };
        if (l.points.size() < 2) say("fewer than two points");
        if (l.distances.size() != l.points.size()) say("not measured (finish not called)");
        for (int n : l.next)
            if (n < 0 || size_t(n) >= lanes.size()) say("continues onto missing lane " + std::to_string(n));
        if (l.signal >= signalCount) say("stop line on missing signal " + std::to_string(l.signal));
        // Negated so that a NaN speed is reported too.
        if (!(l.speed > 0)) say("no speed");
    }
    return out;
}

Vec3 LaneGraph::positionAt(int lane, float d) const {
    const Lane& l = lanes[size_t(lane)];
    float t = 0;
    size_t i = segmentAt(l, d, t);
    return glm::mix(l.points[i], l.points[i + 1], t);
}

Vec3 LaneGraph::directionAt(int lane, float d) const {
    const Lane& l = lanes[size_t(lane)];
    float t = 0;
    size_t i = segmentAt(l, d, t);
    Vec3 v = l.points[i + 1] - l.points[i];
    float len = glm::length(v);
    // Two points in one place give no direction: +z stands in, and nothing is divided by zero.
    return len > 1e-6f ? v / len : Vec3(0, 0, 1);
}

LanePoint LaneGraph::nearest(Vec3 p, bool roadsOnly) const {
    LanePoint best;
    float bestD = std::numeric_limits<float>::max();
    for (size_t li = 0; li < lanes.size(); ++li) {
        const Lane& l = lanes[li];
        if (roadsOnly && l.junction) continue;
        for (size_t i = 0; i + 1 < l.points.size(); ++i) {
            Vec2 a{l.points[i].x, l.points[i].z}, b{l.points[i + 1].x, l.points[i + 1].z}, q{p.x, p.z};
            Vec2 ab = b - a;
            float len2 = glm::dot(ab, ab);
            float t = len2 > 1e-9f ? clamp01(glm::dot(q - a, ab) / len2) : 0.f;
            float d = glm::length(q - (a + ab * t));
            // Strictly nearer, so on a tie the earlier lane and segment stay.
            if (d < bestD) {
                bestD = d;
                best.lane = int(li);
                best.distance = l.distances[i] + t * std::sqrt(len2);
            }
        }
    }
    if (best.lane >= 0) {
        best.position = positionAt(best.lane, best.distance);
        best.direction = directionAt(best.lane, best.distance);
    }
    return best;
}

LanePoint LaneGraph::besideLeft(Vec3 p, Vec3 direction, float minGap, float maxGap) const {
    LanePoint best;
    const Vec2 q{p.x, p.z};
    Vec2 dir{direction.x, direction.z};
    if (glm::length(dir) < 1e-6f) return best;
    dir = glm::normalize(dir);
    // In x and z: heading (0, 1) gives left (-1, 0).
    const Vec2 left{-dir.y, dir.x};
    float bestD = std::numeric_limits<float>::max();
    for (size_t li = 0; li < lanes.size(); ++li) {
        const Lane& l = lanes[li];
        if (l.junction) continue;
        for (size_t i = 0; i + 1 < l.points.size(); ++i) {
            const Vec2 a{l.points[i].x, l.points[i].z}, b{l.points[i + 1].x, l.points[i + 1].z};
            const Vec2 ab = b - a;
            const float len = glm::length(ab);
            // The cosine limit allows about 18 degrees off parallel; fabs lets oncoming lanes
            // through as well.
            if (len < 1e-4f || std::fabs(glm::dot(ab / len, dir)) < 0.95f) continue;
            const float t = clamp01(glm::dot(q - a, ab) / (len * len));
            const Vec2 at = a + ab * t;
            const float d = glm::length(at - q);
            // The point must lie nearly square to the left, within about 26 degrees: one 3 m left
            // and 4 m ahead has d 5 but only 3 along left, under 4.5, and is passed over.
            if (d < minGap || d > maxGap || d >= bestD || glm::dot(at - q, left) < 0.9f * d) continue;
            bestD = d;
            best.lane = int(li);
            best.distance = l.distances[i] + t * len;
        }
    }
    if (best.lane >= 0) {
        best.position = positionAt(best.lane, best.distance);
        best.direction = directionAt(best.lane, best.distance);
    }
    return best;
}

}  // namespace hy::traffic
