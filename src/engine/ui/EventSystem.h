#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy {

class Object;
class Graphic;

/// What a pointer handler gets. Positions are screen pixels, origin bottom-left.
struct PointerEvent {
    int pointerId = -1;  ///< input::kMousePointer, a finger id, or a key's pointer when a key pressed the element
    Vec2 position{0};
    Vec2 delta{0};  ///< since the last event of this pointer
    Vec2 pressPosition{0};
    Ref<Object> pressed;   ///< the element that took the press
    bool fromKey = false;  ///< a bound key pressed the element
};

/// Receives pointer events when on an element's object (or the nearest such above the graphic hit).
/// Mix it into a component: `class Wheel : public Component, public PointerHandler`. Override the events
/// you take; an element takes a press only when it overrides `wantsPress`, drags with `wantsDrag`.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool wantsPress() const { return false; }
    virtual bool wantsDrag() const { return false; }
    virtual bool wantsScroll() const { return false; }
    virtual void onPointerDown(const PointerEvent&) {}
    /// Sent to the element that took the press, wherever the pointer is released.
    virtual void onPointerUp(const PointerEvent&) {}
    /// Sent when the release is over the element that took the press and no drag began.
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onScroll(Vec2 /*delta*/) {}
    /// Whether the element can take input now (a Selectable's interactable state); others always can.
    virtual bool acceptsInput() const { return true; }
};

namespace ui {

/// A graphic under a screen point.
struct UiHit {
    Ref<Graphic> graphic;
    Ref<Object> object;
    explicit operator bool() const { return bool(graphic); }
};

/// Pixels a pointer must move before a drag begins.
inline constexpr float kDragThreshold = 10.f;

/// The topmost graphic that takes pointer hits at a screen point (canvases by order, masks clip, groups that
/// do not block are skipped). Uses the last layout.
UiHit raycast(Vec2 screenPoint);
/// Every graphic at the point, topmost first.
std::vector<UiHit> raycastAll(Vec2 screenPoint);
/// The object whose handler would take a press at the point (the hit graphic or the nearest element above
/// it that takes presses and accepts input); empty when none.
Ref<Object> pressTargetAt(Vec2 screenPoint);
/// Whether a screen point is over UI that takes hits.
bool isPointerOverUi(Vec2 screenPoint);
/// Whether a pointer (the mouse, or a finger by id) is over UI that takes hits.
bool isPointerOverUi(int pointerId = -1);
/// The element a pointer pressed and holds, if any.
Ref<Object> pressedBy(int pointerId);

/// Handles this frame's pointer samples and bound keys (the UI system does it at the start of each frame).
void processInput();

}  // namespace ui
}  // namespace hy
