#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy::cam {

/// What stands in a camera's way without a collider of its own, such as the crowns of trees, shop awnings and
/// the arms of traffic lights, which vehicles pass under but a view must not pass through. The cameras that
/// follow a vehicle or a walker keep out of these as they keep out of solid colliders. Fill `spheres` and
/// `boxes` before the component is enabled; they count while it is.
class ViewBlockers : public Component {
public:
    /// A box in world space: its centre, its size along its own axes and its turn about the vertical (degrees).
    struct Box {
        Vec3 center{0};
        Vec3 size{0};
        float yaw = 0;
    };
    /// Each a centre (x, y, z) and a radius (w), in world space.
    std::vector<Vec4> spheres;
    std::vector<Box> boxes;

    /// How far a ball of `radius` goes from `from` along the unit direction `dir`, up to `reach`, before it
    /// touches a sphere or box of any enabled ViewBlockers; `reach` when it touches none. A box counts as
    /// widened by the radius on every side (its edges a little fuller than the ball would find them). One that
    /// the ball already touches at `from` is passed over, as sphere casts pass over colliders they start in.
    static float clearance(Vec3 from, Vec3 dir, float reach, float radius);

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace hy::cam
