#include "kits/camera/ViewBlockers.h"

#include <algorithm>
#include <cmath>

namespace hy::cam {

namespace {
/// An enabled ViewBlockers and its bounds, kept side by side so that a cast passes over those far from it
/// without reaching into each component (hundreds of them across the town, scattered in memory).
struct Live {
    Vec3 lo, hi;
    Ref<ViewBlockers> blockers;
};
std::vector<Live>& liveBlockers() {
    static std::vector<Live> r;
    return r;
}

/// Where along the line from `from` the ball first touches the box widened by `radius`: -1 when it never does
/// or touches it already.
float boxHit(const ViewBlockers::Box& b, Vec3 from, Vec3 dir, float radius) {
    const Quat back = glm::inverse(euler(0, b.yaw, 0));
    const Vec3 o = back * (from - b.center), d = back * dir;
    const Vec3 half = b.size * 0.5f + Vec3(radius);
    if (glm::all(glm::lessThanEqual(glm::abs(o), half))) return -1;  // touching already
    float enter = 0, leave = 1e30f;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < 1e-9f) {
            if (std::fabs(o[k]) > half[k]) return -1;  // alongside the slab, outside it
            continue;
        }
        float t0 = (-half[k] - o[k]) / d[k], t1 = (half[k] - o[k]) / d[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1;
    }
    return enter;
}
}  // namespace

void ViewBlockers::onEnable() {
    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec4& s : spheres) {
        lo = glm::min(lo, Vec3(s) - Vec3(s.w));
        hi = glm::max(hi, Vec3(s) + Vec3(s.w));
    }
    for (const Box& b : boxes) {
        const float c = std::fabs(std::cos(b.yaw * kDeg2Rad)), s = std::fabs(std::sin(b.yaw * kDeg2Rad));
        const Vec3 half = Vec3(c * b.size.x + s * b.size.z, b.size.y, s * b.size.x + c * b.size.z) * 0.5f;
        lo = glm::min(lo, b.center - half);
        hi = glm::max(hi, b.center + half);
    }
    Ref<ViewBlockers> me(this);
    auto& r = liveBlockers();
    auto at = std::find_if(r.begin(), r.end(), [&](const Live& l) { return l.blockers == me; });
    if (at == r.end())
        r.push_back({lo, hi, me});
    else
        *at = {lo, hi, me};
}

void ViewBlockers::onDisable() {
    Ref<ViewBlockers> me(this);
    std::erase_if(liveBlockers(), [&](const Live& l) { return l.blockers == me; });
}

float ViewBlockers::clearance(Vec3 from, Vec3 dir, float reach, float radius) {
    auto& r = liveBlockers();
    const Vec3 to = from + dir * reach;
    const Vec3 lo = glm::min(from, to) - Vec3(radius), hi = glm::max(from, to) + Vec3(radius);
    float best = reach;
    bool dead = false;
    for (const Live& l : r) {
        if (glm::any(glm::lessThan(hi, l.lo)) || glm::any(glm::greaterThan(lo, l.hi))) continue;
        ViewBlockers* b = l.blockers.tryGet();
        if (!b) {
            dead = true;
            continue;
        }
        for (const Vec4& s : b->spheres) {
            // The ball touches the sphere where the line comes within the two radii of its centre.
            const Vec3 c = Vec3(s) - from;
            const float touch = s.w + radius;
            const float cc = glm::dot(c, c) - touch * touch;
            if (cc <= 0) continue;  // touching already
            const float along = glm::dot(c, dir);
            if (along <= 0) continue;  // behind, moving away
            const float disc = along * along - cc;
            if (disc < 0) continue;
            const float t = along - std::sqrt(disc);
            if (t < best) best = std::max(0.f, t);
        }
        for (const Box& box : b->boxes)
            if (const float t = boxHit(box, from, dir, radius); t >= 0 && t < best) best = t;
    }
    if (dead) std::erase_if(r, [](const Live& l) { return !l.blockers; });
    return best;
}

}  // namespace hy::cam
