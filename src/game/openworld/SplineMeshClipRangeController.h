#pragma once
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace hy::spline {
class SplineMesh;
}

/// Keeps a saved clip range for each of a list of spline meshes (track pieces that show part of their
/// curve): applies them shortly after its object is enabled and collapses every range when it is disabled.
class SplineMeshClipRangeController : public hy::Component {
public:
    hy::List<hy::Ref<hy::spline::SplineMesh>> splineMeshes;
    /// One entry per mesh: x the clip start, y the clip end.
    std::vector<hy::Vec2> savedClipRanges;
    /// Seconds between enabling and applying the saved ranges.
    float loadDelay = 0.1f;

    /// Authoring: captures every mesh's range, unless no mesh has both ends off zero.
    void SaveClipRanges();
    void SetClipRangesToZero();
    void LoadSavedClipRanges();
    hy::Routine LoadSavedClipRangesCoroutine();
    void LoadSavedClipRangesOnSTart();
    void SetClipRange(float clipFrom, float clipTo);

    void onEnable() override;
    void onDisable() override;
};
