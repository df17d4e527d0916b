#pragma once
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"

namespace hy {

/// The place of a UI element within its parent's rectangle. Canvas units (pixels divided by the canvas's
/// scale), y up. The corners of the anchor box are fractions of the parent's rect; `sizeDelta` is how much
/// bigger than the anchor box the element is, `anchoredPosition` where its pivot sits relative to the point
/// the anchors give for it. The object's local scale scales the element about its pivot.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100, 100};
    /// When set, the layout leaves this element's children out: they get no place in the drawing order, draw
    /// nothing, take no pointer and keep no rect of their own; `childScreenRect` says where one sits. For many
    /// plain markers that only carry a place, such as a graph's points on a map picture.
    bool childrenPlacedOnDemand = false;

    /// The element's rect in its own frame: the pivot is at (0, 0).
    Rect rect() const;
    /// The rect in canvas units, relative to the canvas's bottom-left (as computed by the last layout).
    Rect canvasRect() const { return canvasRect_; }
    /// The rect in screen pixels (as computed by the last layout, with scale).
    Rect screenRect() const { return screenRect_; }

    // Convenience setters.
    /// Anchors at one point of the parent with this size.
    void setAnchor(Vec2 anchor, Vec2 size, Vec2 position = {0, 0}) {
        anchorMin = anchorMax = anchor;
        pivot = anchor;
        sizeDelta = size;
        anchoredPosition = position;
    }
    /// Stretches over the parent, inset by the margins (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
        sizeDelta = {-(left + right), -(bottom + top)};
    }
    /// Sets the size along one axis (0 x, 1 y) keeping anchors, as a layout does.
    void setSizeWithCurrentAnchors(int axis, float size);

    /// The screen rect of the last layout moved by any change of anchoredPosition since (for scroll views that
    /// move their content between layouts).
    Rect currentScreenRect() const {
        Vec2 d = (anchoredPosition - computedAnchored_) * scale_;
        return {screenRect_.x + d.x, screenRect_.y + d.y, screenRect_.width, screenRect_.height};
    }

    // Written by the layout pass.
    void setComputed(Rect canvasRect, Rect screenRect, float scale) {
        canvasRect_ = canvasRect;
        screenRect_ = screenRect;
        scale_ = scale;
        computedAnchored_ = anchoredPosition;
    }
    float computedScale() const { return scale_; }
    /// How the last layout places the children of an element whose children are placed on demand.
    struct ChildPlacement {
        Rect parent;  ///< the element's rect in canvas units
        Vec2 offset{0}, scale{1};
        bool laidOut = false;
        /// Where a child sits on screen, worked out as the layout would from this placement and the child's
        /// fields as they are now; before the element was first laid out, the child's own
        /// `currentScreenRect`.
        Rect place(const RectTransform& child) const;
    };
    ChildPlacement childPlacement() const { return childPlacement_; }
    Rect childScreenRect(const RectTransform& child) const { return childPlacement_.place(child); }
    /// Written by the layout pass for an element whose children are placed on demand, after `setComputed`:
    /// how canvas units of its children map to pixels.
    void setChildMap(Vec2 offset, Vec2 scale) { childPlacement_ = {canvasRect_, offset, scale, true}; }

private:
    Rect canvasRect_;
    Rect screenRect_;
    float scale_ = 1;
    Vec2 computedAnchored_{0};
    ChildPlacement childPlacement_;
};

namespace ui::detail {
/// How the layout maps an element's canvas units to pixels: its ancestors' scales about their pivots.
struct LayoutMap {
    Vec2 offset{0}, scale{1};
    Vec2 apply(Vec2 p) const { return offset + p * scale; }
};
/// An element's rect in canvas units within its parent's rect.
inline Rect anchoredRect(const Rect& parent, const RectTransform& rt) {
    Vec2 boxMin = parent.min() + rt.anchorMin * parent.size();
    Vec2 boxMax = parent.min() + rt.anchorMax * parent.size();
    Vec2 size = (boxMax - boxMin) + rt.sizeDelta;
    Vec2 pivotPos = boxMin + (boxMax - boxMin) * rt.pivot + rt.anchoredPosition;
    return Rect{pivotPos.x - rt.pivot.x * size.x, pivotPos.y - rt.pivot.y * size.y, size.x, size.y};
}
/// The map of an element's children: its parent's map with its own scale `S` about its pivot `pivotPos`.
inline LayoutMap scaledAbout(const LayoutMap& parent, Vec2 pivotPos, Vec2 S) {
    LayoutMap own;
    own.scale = parent.scale * S;
    own.offset = parent.offset + parent.scale * (pivotPos * (Vec2{1, 1} - S));
    return own;
}
/// A rect in canvas units as pixels.
inline Rect pixelRect(const LayoutMap& m, const Rect& r) {
    Vec2 a = m.apply(r.min()), b = m.apply(r.max());
    return Rect::fromMinMax(glm::min(a, b), glm::max(a, b));
}
}  // namespace ui::detail

}  // namespace hy
