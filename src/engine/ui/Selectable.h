#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Keys.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace hy {

class CanvasGroup;

/// Base of the controls a player presses: its state tints `targetGraphic` with a short fade, and a bound key
/// or controller button presses it exactly as a pointer would while it is visible and interactable.
/// Once the keyboard has been used, the key shows as a small cap on the control.
class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    /// The graphic tinted by the state; the object's own Graphic when empty.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Seconds the tint takes to change (unscaled).
    float fadeDuration = 0.08f;
    /// Scale while pressed (1 none; buttons shrink a little); eases like the tint.
    float pressedScale = 1;
    input::Key key = input::Key::None;
    input::PadButton padButton = input::PadButton::None;
    /// Whether the key cap is drawn when the keyboard has been used.
    bool showKeyCap = true;

    State state() const;
    bool isPressed() const { return pressCount_ > 0; }
    /// Interactable here and in every canvas group above, and active.
    bool isInteractable() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    bool wantsPress() const override { return true; }
    bool acceptsInput() const override { return isInteractable(); }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

protected:
    /// Hooks for controls: pressed and released (once per press, whichever pointer).
    virtual void pressed(const PointerEvent&) {}
    virtual void released(const PointerEvent&) {}

private:
    /// The objects from this one up to its root as last looked at, with each one's first canvas group
    /// (or none): looked for again only when one of them is another object or its components changed.
    struct Link {
        const Object* object;
        uint32_t slot, generation, componentsVersion;
        const CanvasGroup* group;
    };
    bool chainHolds() const;
    mutable std::vector<Link> chain_;
    /// What the ancestry gave when `Object::hierarchyVersion` was `seenVersion_`: whether the object is active
    /// in the hierarchy, and the canvas groups of the chain in order (their fields are read each time).
    mutable uint64_t seenVersion_ = 0;
    mutable bool seenActive_ = false;
    mutable std::vector<const CanvasGroup*> groups_;
    int pressCount_ = 0;
    int hoverCount_ = 0;
    Color shownTint_{1, 1, 1, 1};
    float shownScale_ = 1;
    Vec3 baseScale_{1};
};

/// A control that fires `onClick` when pressed and released over it.
class Button : public Selectable {
public:
    Button() { pressedScale = 0.96f; }
    Event<> onClick;
    void onPointerClick(const PointerEvent& e) override;
};

/// A control held down: `onPress` when the press begins, `onRelease` when it ends (released anywhere, or
/// the control goes away). `held()` says whether it is down now; the steering pedals and equipment levers
/// use it.
class HoldButton : public Selectable {
public:
    HoldButton() { pressedScale = 0.96f; }
    Event<> onPress;
    Event<> onRelease;
    bool held() const { return isPressed(); }
    void onDisable() override;

protected:
    void pressed(const PointerEvent&) override;
    void released(const PointerEvent&) override;

private:
    double pressedAt_ = 0;
};

/// Press, release and click handlers on any element (no visual states). Takes the press only when it has
/// press or release listeners; a bound key presses it like a pointer.
class EventTrigger : public Component, public PointerHandler {
public:
    Event<> onPointerDownEvent;
    Event<> onPointerUpEvent;
    Event<> onPointerClickEvent;
    Event<> onPointerEnterEvent;
    Event<> onPointerExitEvent;
    Event<> onBeginDragEvent;
    Event<> onDragEvent;
    Event<> onEndDragEvent;
    input::Key key = input::Key::None;
    input::PadButton padButton = input::PadButton::None;

    bool wantsPress() const override;
    bool wantsDrag() const override;
    void onPointerDown(const PointerEvent&) override { onPointerDownEvent(); }
    void onPointerUp(const PointerEvent&) override { onPointerUpEvent(); }
    void onPointerClick(const PointerEvent&) override { onPointerClickEvent(); }
    void onPointerEnter(const PointerEvent&) override { onPointerEnterEvent(); }
    void onPointerExit(const PointerEvent&) override { onPointerExitEvent(); }
    void onBeginDrag(const PointerEvent&) override { onBeginDragEvent(); }
    void onDrag(const PointerEvent&) override { onDragEvent(); }
    void onEndDrag(const PointerEvent&) override { onEndDragEvent(); }
};

}  // namespace hy
