#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
class LineRenderer;
}  // namespace hy

/// The two-point guide line from a crane's hook to its current target, redrawn every frame while drawing
/// is on. The renderer is the one on the same object.
class LineRendererArrow : public hy::Component {
public:
    /// The far end follows the target; when false it stays where the target was when it was set.
    bool UpdateBoolDraw = false;
    /// The near end, read every frame.
    hy::Ref<hy::Object> hook;
    hy::Ref<hy::Object> objectToPick;
    hy::Vec3 toPoint{0};
    hy::Ref<hy::LineRenderer> cachedLineRenderer;
    bool isToDraw = false;

    void startDrawing(hy::Transform& to);
    void ChangeTarget(hy::Transform& toChangeTo);
    /// Stops following; the line keeps its last two points.
    void stopDrawing() { isToDraw = false; }
    /// Hides the line when it is not being drawn.
    void disableLineRenderer();
    void drawLine(hy::Vec3 from, hy::Vec3 to);

    void onStart() override;
    void onUpdate() override;
};
