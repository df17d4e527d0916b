#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace hy {

/// One level of detail: shown while the object's height on screen, as a fraction of the screen's height,
/// is at least `screenRelativeHeight`.
struct LOD {
    float screenRelativeHeight = 0;
    std::vector<Ref<Renderer>> renderers;
};

/// Shows one level of its renderers by how large the object looks from the drawing camera; below the last
/// level's height nothing is shown. Levels run from the most detailed (largest height) down.
class LODGroup : public Component {
public:
    std::vector<LOD> lods;
    /// Size of the object in metres; computed from the renderers when 0.
    float size = 0;
    /// Scales every level's height, on top of the quality level's bias.
    static inline float bias = 1;

    void setLODs(std::vector<LOD> levels);
    void recalculateBounds();
    /// The level shown in the last frame, -1 when none.
    int currentLod() const { return current_; }
    /// Chooses and applies the level for a camera at `cameraPos` with vertical field of view `fovDegrees`.
    void select(Vec3 cameraPos, float fovDegrees, bool orthographic, float orthoSize);

    void onEnable() override;
    void onDisable() override;
    ~LODGroup() override;
    static const std::vector<LODGroup*>& all();

private:
    int current_ = -2;
};

}  // namespace hy
