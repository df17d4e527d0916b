/*
 * Evaluates a curve through control points and converts between its parameter and world length.
 * evaluateLocal works in the object's space and evaluate carries its result to world space.
 * table() samples evaluate at even parameter steps and adds up the distances, and the length and
 * distance queries read that table. The table is rebuilt on demand when version() differs from the
 * one it was built for, so edits to the points must go through markChanged.
 */
#include "kits/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace hy::spline {

namespace {
Vec3 catmull(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}
// The derivative of catmull by t, not normalised; a change to one formula must be made in the
// other.
Vec3 catmullTangent(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t;
    return 0.5f *
           ((-p0 + p2) + 2.f * (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t + 3.f * (-p0 + 3.f * p1 - 3.f * p2 + p3) * t2);
}
Vec3 bezier(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3.f * u * u * t * b + 3.f * u * t * t * c + t * t * t * d;
}
Vec3 bezierTangent(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    float u = 1 - t;
    return 3.f * u * u * (b - a) + 6.f * u * t * (c - b) + 3.f * t * t * (d - c);
}
/// Takes every point's position and handles through `point` and its normal through `direction`.
template <class Point, class Direction>
void movePoints(std::vector<SplinePoint>& pts, Point point, Direction direction) {
    for (auto& p : pts) {
        p.position = point(p.position);
        p.tangentIn = point(p.tangentIn);
        p.tangentOut = point(p.tangentOut);
        p.normal = direction(p.normal);
    }
}
}  // namespace

std::vector<SplinePoint> Spline::getPoints(Space space) const {
    std::vector<SplinePoint> out = points;
    if (space == Space::World) {
        const Transform& t = object().transform();
        movePoints(
            out, [&](Vec3 p) { return t.transformPoint(p); }, [&](Vec3 d) { return t.transformDirection(d); });
    }
    return out;
}

void Spline::setPoints(std::vector<SplinePoint> pts, Space space) {
    if (space == Space::World) {
        const Transform& t = object().transform();
        movePoints(
            pts, [&](Vec3 p) { return t.inverseTransformPoint(p); },
            [&](Vec3 d) { return t.inverseTransformDirection(d); });
    }
    points = std::move(pts);
    markChanged();
}

void Spline::setPositions(const std::vector<Vec3>& positions, Space space) {
    std::vector<SplinePoint> pts(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        Vec3 prev = positions[i > 0 ? i - 1 : i], next = positions[i + 1 < positions.size() ? i + 1 : i];
        // Positions 0, 3 and 9 on a line give the middle point 9 / 6 = 1.5, so its handles sit at
        // 1.5 and 4.5. An end point stands in for its missing neighbour.
        Vec3 dir = (next - prev) / 6.f;  // Catmull-Rom's own handles
        pts[i].position = positions[i];
        pts[i].tangentIn = positions[i] - dir;
        pts[i].tangentOut = positions[i] + dir;
    }
    setPoints(std::move(pts), space);
}

void Spline::markChanged() {
    ++edits_;
    for (auto& p : points) p.changed = false;
}

// The factor keeps an edit and a pose change from cancelling out or looking alike: one more edit
// adds 1000003, one more pose change adds 1. Changes to type, closed or sampleRate are not
// counted, so they need markChanged too.
uint64_t Spline::version() const { return edits_ * 1000003u + object().transform().changeCount(); }

SplineSample Spline::evaluateLocal(double percent) const {
    SplineSample s;
    int n = int(points.size());
    s.percent = std::clamp(percent, 0.0, 1.0);
    if (n == 0) return s;
    if (n == 1) {
        s.position = points[0].position;
        s.color = points[0].color;
        s.size = points[0].size;
        s.up = points[0].normal;
        return s;
    }
    // A closed curve has one more segment, from the last point back to the first.
    int segs = closed ? n : n - 1;
    double f = s.percent * segs;
    // With 4 points on an open curve, percent 0.5 gives f = 1.5, so segment 1 at t = 0.5. At
    // percent 1, f is 3 and the limit picks segment 2 with t = 1 rather than a segment past the
    // end.
    int i = std::min(int(f), segs - 1);
    float t = float(f - i);
    auto at = [&](int k) -> const SplinePoint& {
        // The remainder of a negative number is negative in C++, so n is added first: k = -1 with
        // n = 4 gives 3.
        if (closed) return points[size_t(((k % n) + n) % n)];
        return points[size_t(std::clamp(k, 0, n - 1))];
    };
    const SplinePoint &a = at(i), &b = at(i + 1);
    Vec3 tan;
    switch (type) {
        case SplineType::CatmullRom: {
            Vec3 p0 = at(i - 1).position, p3 = at(i + 2).position;
            // Ends are mirrored so that the curve leaves its end points straight.
            if (!closed && i == 0) p0 = 2.f * a.position - b.position;
            if (!closed && i + 2 > n - 1) p3 = 2.f * b.position - a.position;
            s.position = catmull(p0, a.position, b.position, p3, t);
            tan = catmullTangent(p0, a.position, b.position, p3, t);
            break;
        }
        case SplineType::Bezier:
            s.position = bezier(a.position, a.tangentOut, b.tangentIn, b.position, t);
            tan = bezierTangent(a.position, a.tangentOut, b.tangentIn, b.position, t);
            break;
        case SplineType::Linear:
            s.position = glm::mix(a.position, b.position, t);
            tan = b.position - a.position;
            break;
    }
    // Hits the control points exactly, without the rounding of the polynomials.
    if (t == 0.f) s.position = a.position;
    if (t == 1.f) s.position = b.position;
    // A Bezier handle lying on its own point gives a zero tangent there, so the chord is used. If
    // the two points coincide as well, forward keeps its default.
    if (glm::length(tan) < 1e-6f) tan = b.position - a.position;
    if (glm::length(tan) > 1e-9f) s.forward = glm::normalize(tan);
    s.color = lerp(a.color, b.color, t);
    s.size = a.size + (b.size - a.size) * t;
    Vec3 up = glm::mix(a.normal, b.normal, t);
    // Removes the part of up that lies along the curve, leaving it square to forward.
    up -= s.forward * glm::dot(up, s.forward);
    if (glm::length(up) < 1e-6f) {
        // The blended normal ran along the curve or cancelled out. The up axis replaces it, unless
        // the curve is so close to vertical that this would fail the same way.
        up = std::fabs(s.forward.y) < 0.99f ? axis::up : axis::forward;
        up -= s.forward * glm::dot(up, s.forward);
    }
    s.up = glm::normalize(up);
    return s;
}

SplineSample Spline::evaluate(double percent) const {
    SplineSample s = evaluateLocal(percent);
    const Transform& t = object().transform();
    s.position = t.transformPoint(s.position);
    Vec3 f = t.transformVector(s.forward), u = t.transformDirection(s.up);
    if (glm::length(f) > 1e-9f) s.forward = glm::normalize(f);
    // The transform can change the angle between the two directions, so up is squared against the
    // new forward.
    u -= s.forward * glm::dot(u, s.forward);
    if (glm::length(u) > 1e-9f) s.up = glm::normalize(u);
    return s;
}

// Written from const methods through a mutable member, so two threads must not query one spline at
// the same time. The returned reference shows new contents after the next rebuild.
const Spline::Table& Spline::table() const {
    uint64_t v = version();
    if (table_.version == v && !table_.percents.empty()) return table_;
    table_ = {};
    table_.version = v;
    int n = int(points.size());
    int segs = n < 2 ? 1 : (closed ? n : n - 1);
    // Three segments at a sampleRate of 16 give 49 samples. Even without points there are at least
    // two, so count - 1 below is never zero and back() has an entry to read.
    int count = segs * std::max(sampleRate, 1) + 1;
    table_.percents.resize(size_t(count));
    table_.positions.resize(size_t(count));
    table_.distances.resize(size_t(count));
    float total = 0;
    for (int k = 0; k < count; ++k) {
        double p = double(k) / double(count - 1);
        Vec3 pos = evaluate(p).position;
        // Adds straight chords between samples, so a bend measures slightly short; a higher
        // sampleRate narrows the gap.
        if (k > 0) total += glm::length(pos - table_.positions[size_t(k - 1)]);
        table_.percents[size_t(k)] = p;
        table_.positions[size_t(k)] = pos;
        table_.distances[size_t(k)] = total;
    }
    return table_;
}

float Spline::length() const { return table().distances.back(); }

float Spline::distanceAtPercent(double percent) const {
    const Table& tb = table();
    percent = std::clamp(percent, 0.0, 1.0);
    // The samples are evenly spaced in percent, so the index follows without a search: with 49
    // samples, 0.51 gives f = 24.48, which is 0.48 of the way from sample 24 to 25.
    double f = percent * double(tb.percents.size() - 1);
    size_t i = std::min(size_t(f), tb.percents.size() - 1);
    if (i + 1 >= tb.percents.size()) return tb.distances.back();
    double frac = f - double(i);
    return float(tb.distances[i] + (tb.distances[i + 1] - tb.distances[i]) * frac);
}

float Spline::length(double from, double to) const {
    return std::fabs(distanceAtPercent(to) - distanceAtPercent(from));
}

double Spline::percentAtDistance(float distance) const {
    const Table& tb = table();
    // A curve of no length also answers 0, whatever the distance.
    if (distance <= 0 || tb.distances.back() <= 0) return 0;
    if (distance >= tb.distances.back()) return 1;
    // Distances never decrease, which the binary search relies on. With distances 0, 2, 5 at
    // percents 0, 0.5, 1, a distance of 3 finds index 2 and lands a third of the way from 0.5 to
    // 1, about 0.667.
    auto it = std::lower_bound(tb.distances.begin(), tb.distances.end(), distance);
    size_t i = size_t(it - tb.distances.begin());
    if (i == 0) return 0;
    float d0 = tb.distances[i - 1], d1 = tb.distances[i];
    double frac = d1 > d0 ? double(distance - d0) / double(d1 - d0) : 0;
    return tb.percents[i - 1] + (tb.percents[i] - tb.percents[i - 1]) * frac;
}

}  // namespace hy::spline
