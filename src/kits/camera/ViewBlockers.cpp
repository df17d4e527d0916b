#include "kits/camera/ViewBlockers.h"

#include <algorithm>
#include <cmath>

namespace hy::cam {

namespace {
std::vector<Ref<ViewBlockers>>& liveBlockers() {
    static std::vector<Ref<ViewBlockers>> r;
    return r;
}
}  // namespace

void ViewBlockers::onEnable() {
    lo_ = Vec3(1e30f);
    hi_ = Vec3(-1e30f);
    for (const Vec4& s : spheres) {
        lo_ = glm::min(lo_, Vec3(s) - Vec3(s.w));
        hi_ = glm::max(hi_, Vec3(s) + Vec3(s.w));
    }
    Ref<ViewBlockers> me(this);
    auto& r = liveBlockers();
    if (std::find(r.begin(), r.end(), me) == r.end()) r.push_back(me);
}

void ViewBlockers::onDisable() {
    Ref<ViewBlockers> me(this);
    std::erase(liveBlockers(), me);
}

float ViewBlockers::clearance(Vec3 from, Vec3 dir, float reach, float radius) {
    auto& r = liveBlockers();
    std::erase_if(r, [](const Ref<ViewBlockers>& b) { return !b; });
    const Vec3 to = from + dir * reach;
    const Vec3 lo = glm::min(from, to) - Vec3(radius), hi = glm::max(from, to) + Vec3(radius);
    float best = reach;
    for (const Ref<ViewBlockers>& b : r) {
        if (glm::any(glm::lessThan(hi, b->lo_)) || glm::any(glm::greaterThan(lo, b->hi_))) continue;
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
    }
    return best;
}

}  // namespace hy::cam
