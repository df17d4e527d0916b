#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}
class LineRendererArrow;

/// Points a guide line at a target: while enabled the line runs from its hook to the target every frame,
/// and the key D starts it again.
class TargetSet : public hy::Component {
public:
    hy::Ref<LineRendererArrow> rendererArrow;
    hy::Ref<hy::Object> target;

    /// Points the line at a new target.
    void ChangeTarget(hy::Ref<hy::Object> newTarget);
    /// Kept for scene events that name it; it does nothing.
    void ChangeTarget22(int /*unused*/, hy::Ref<hy::Object> /*unused*/) {}

    void onEnable() override;
    void onUpdate() override;

private:
    void draw();
};
