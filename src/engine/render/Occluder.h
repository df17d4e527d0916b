#pragma once
#include <vector>

#include "engine/scene/Object.h"

namespace hy {

/// A box turned `yaw` degrees about the vertical through its centre; centre and size in the object's space.
struct OccluderBox {
    Vec3 center{0};
    Vec3 size{0};
    float yaw = 0;
};

/// Solid boxes that hide what lies behind them: the drawing camera leaves out things that they cover
/// wholly on the screen. Each box must lie inside opaque surfaces that are drawn whenever its object is
/// active and enabled (a building's walls, at every level of detail), or what those surfaces leave in view
/// would vanish.
class Occluder : public Component {
public:
    std::vector<OccluderBox> boxes;

    void onEnable() override;
    void onDisable() override;
    ~Occluder() override;
    /// Every active and enabled occluder.
    static const std::vector<Occluder*>& all();
};

}  // namespace hy
