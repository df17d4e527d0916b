/*
 * Picks which level of a group's renderers shows for a camera and hides the others through their
 * LOD flag. select() turns distance and field of view, or the orthographic size, into a fraction
 * of the screen's height and compares it with the levels. The flags are written only when the
 * choice differs from current_, so enabling, disabling and setLODs() reset it to -2, a value no
 * choice has.
 */
#include "engine/render/LODGroup.h"

#include <algorithm>

#include "engine/render/EnabledList.h"
#include "engine/render/Quality.h"

namespace hy {

const std::vector<LODGroup*>& LODGroup::all() { return EnabledList<LODGroup>::items(); }

void LODGroup::onEnable() {
    EnabledList<LODGroup>::add(this);
    current_ = -2;
}

LODGroup::~LODGroup() { EnabledList<LODGroup>::remove(this); }

void LODGroup::onDisable() {
    EnabledList<LODGroup>::remove(this);
    for (auto& l : lods)
        for (auto& r : l.renderers)
            if (Renderer* p = r.tryGet()) p->setLodHidden(false);
    current_ = -2;
}

void LODGroup::setLODs(std::vector<LOD> levels) {
    // The outgoing renderers are unhidden first; once they leave the list, nothing here would show
    // them again.
    for (auto& l : lods)
        for (auto& r : l.renderers)
            if (Renderer* p = r.tryGet()) p->setLodHidden(false);
    lods = std::move(levels);
    current_ = -2;
}

void LODGroup::recalculateBounds() {
    Bounds b;
    bool first = true;
    for (auto& l : lods)
        for (auto& r : l.renderers)
            if (Renderer* p = r.tryGet()) {
                Bounds rb = p->bounds();
                if (first)
                    b = rb, first = false;
                else
                    b.encapsulate(rb);
            }
    Vec3 s = b.size();
    size = std::max({s.x, s.y, s.z});
}

void LODGroup::select(Vec3 cameraPos, float fov, bool ortho, float orthoSize) {
    if (lods.empty()) return;
    if (size <= 0) recalculateBounds();
    float worldSize =
        size * std::max({transform().lossyScale().x, transform().lossyScale().y, transform().lossyScale().z});
    float relative;
    float plainer = 1;
    if (ortho) {
        relative = worldSize / std::max(orthoSize * 2.f, 1e-4f);
    } else {
        float d = glm::length(transform().position() - cameraPos);
        float half = std::tan(std::clamp(fov, 1.f, 179.f) * 0.5f * kDeg2Rad);
        // A size of 2 seen from 10 away at 60 degrees gives 2 / (2 * 10 * 0.577) = 0.17; the floor
        // avoids dividing by zero at the camera itself.
        relative = worldSize / std::max(2.f * d * half, 1e-4f);
        plainer = quality::plainerScale(d);
    }
    relative *= bias * quality::current().lodBias;
    // Whether anything shows follows the level's lodBias; which level shows, its plainerBias.
    int chosen = -1;
    // With heights 0.5, 0.2 and 0.05, a relative of 0.3 and a plainer of 0.5 test 0.15 and choose
    // level 2, not 1. The last level is the fallback when the scaled value is below every height.
    if (relative >= lods.back().screenRelativeHeight) {
        chosen = int(lods.size()) - 1;
        for (size_t i = 0; i < lods.size(); ++i)
            if (relative * plainer >= lods[i].screenRelativeHeight) {
                chosen = int(i);
                break;
            }
    }
    if (chosen == current_) return;
    current_ = chosen;
    for (size_t i = 0; i < lods.size(); ++i)
        for (auto& r : lods[i].renderers)
            if (Renderer* p = r.tryGet()) p->setLodHidden(int(i) != chosen);
    // A renderer listed in the chosen level is shown even when an other level also lists it.
    if (chosen >= 0)
        for (auto& r : lods[size_t(chosen)].renderers)
            if (Renderer* p = r.tryGet()) p->setLodHidden(false);
}

}  // namespace hy
