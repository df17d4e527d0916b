#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"

namespace hy {

namespace ui {
class DrawList;
struct UiVertex;
}  // namespace ui

/// Something a UI element draws. Graphics draw in hierarchy order (later on top) within their canvas, and
/// take pointer hits inside their rect when `raycastTarget` is set.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    /// Adds the graphic's triangles, in screen pixels, with `tint` (groups' alpha, transitions) applied.
    virtual void draw(ui::DrawList& out, Color tint) = 0;
    /// What the graphic would like to be along an axis (0 x, 1 y), in canvas units; -1 when it has no wish.
    virtual float preferredSize(int /*axis*/) { return -1; }
    /// Whether a screen point hits the graphic (its rect by default).
    virtual bool hitTest(Vec2 screenPoint) const;

    /// The tint a Selectable transition puts on top of `color`, with its fade.
    Color transitionTint() const { return transitionTint_; }
    void setTransitionTint(Color c) { transitionTint_ = c; }

    void onCreate() override;

private:
    Color transitionTint_{1, 1, 1, 1};
};

/// Changes the triangles that the graphics of its object have just drawn (colours, positions), each time they
/// are drawn. Effects run in the order they were added, on the object's own axes (before a rotation).
class MeshEffect : public Component {
public:
    /// `vertices[first..]` are this object's; `groupAlpha` is the fade of the groups it lies in.
    virtual void modifyMesh(std::vector<ui::UiVertex>& vertices, size_t first, float groupAlpha) = 0;
};

}  // namespace hy
