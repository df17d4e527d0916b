#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Image;
}  // namespace hy

/// A glow bar that follows the rev-counter needle: the fill runs linearly from `y1` at needle angle
/// `x1` to `y2` at `x2` (angles counted back from 360).
class RpmNeedleGlow : public hy::Component {
public:
    hy::Ref<hy::Object> needle;
    hy::Ref<hy::Image> fillamount;
    float x1 = 0;
    float x2 = 90;
    float y1 = 0.1f;
    float y2 = 0.5f;
    /// The last needle angle.
    float x = 0;
    void onStart() override;
    void onUpdate() override;
};
