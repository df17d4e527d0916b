/*
 * Turns pointer events into a control's state and shows that state as a tint and a scale. Pointer
 * events only change the press and hover counts; state() derives the state from them and from
 * isInteractable, and onUpdate eases the look toward it. The ancestry behind isInteractable is
 * cached against Object::hierarchyVersion, while the flags of the control and its canvas groups
 * are read on each call.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiInternal.h"

namespace hy {

// Compares the stored chain with the present ancestors without following its stored object
// pointers, which may be stale. Slot and generation tell apart a new object at an old address. An
// ancestry that has grown shorter, longer or was never stored does not hold.
bool Selectable::chainHolds() const {
    const Object* o = &object();
    for (const Link& l : chain_) {
        if (o != l.object || o->handleSlot() != l.slot || o->handleGeneration() != l.generation ||
            o->componentsVersion() != l.componentsVersion)
            return false;
        o = o->parentPtr();
    }
    return !o && !chain_.empty();
}

bool Selectable::isInteractable() const {
    if (!interactable || !enabled() || destroyPending()) return false;
    // The ancestry is looked at again only when some object's activity, parent or components changed.
    if (seenVersion_ != Object::hierarchyVersion()) {
        seenActive_ = object().activeInHierarchy();
        if (seenActive_ && !chainHolds()) {
            chain_.clear();
            for (const Object* o = &object(); o; o = o->parentPtr())
                chain_.push_back(
                    {o, o->handleSlot(), o->handleGeneration(), o->componentsVersion(), ui::detail::canvasGroupOf(*o)});
        }
        // Rebuilt even when the chain held. The order is nearest group first, which the
        // ignoreParentGroups break below depends on.
        groups_.clear();
        if (seenActive_)
            for (const Link& l : chain_)
                if (l.group) groups_.push_back(l.group);
        seenVersion_ = Object::hierarchyVersion();
    }
    if (!seenActive_) return false;
    for (const CanvasGroup* g : groups_)
        if (g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    return true;
}

Selectable::State Selectable::state() const {
    if (!isInteractable()) return State::Disabled;
    if (pressCount_ > 0) return State::Pressed;
    if (hoverCount_ > 0) return State::Highlighted;
    return State::Normal;
}

void Selectable::onCreate() {
    if (!targetGraphic) targetGraphic = get<Graphic>();
}

void Selectable::onEnable() {
    pressCount_ = 0;
    hoverCount_ = 0;
    shownScale_ = 1;
    // Both counts are 0 here, so only Disabled or Normal can come out, and the tint is set without
    // a fade.
    Color c = state() == State::Disabled ? disabledColor : normalColor;
    shownTint_ = c;
    if (auto g = targetGraphic.tryGet()) g->setTransitionTint(c);
}

void Selectable::onDisable() {
    pressCount_ = 0;
    hoverCount_ = 0;
    if (shownScale_ != 1) {
        object().transform().setLocalScale(baseScale_);
        shownScale_ = 1;
    }
    if (auto g = targetGraphic.tryGet()) g->setTransitionTint(normalColor);
}

void Selectable::onUpdate() {
    Color want = normalColor;
    float wantScale = 1;
    switch (state()) {
        case State::Disabled:
            want = disabledColor;
            break;
        case State::Pressed:
            want = pressedColor;
            wantScale = pressedScale;
            break;
        case State::Highlighted:
            want = highlightedColor;
            break;
        case State::Normal:
            break;
    }
    float dt = time::unscaledDeltaTime();
    float t = fadeDuration > 0 ? clamp01(dt / fadeDuration) : 1.f;
    // Covers a share of what is left, so the fade slows as it nears the end: dt 0.016 with
    // fadeDuration 0.08 takes a fifth of the remaining difference each frame.
    shownTint_ = t >= 1 ? want : lerp(shownTint_, want, t);
    if (auto g = targetGraphic.tryGet()) g->setTransitionTint(shownTint_);
    if (pressedScale != 1 && (wantScale != 1 || shownScale_ != 1)) {
        // The resting scale is read only when the effect starts; later reads would include the
        // shrink and compound it.
        if (shownScale_ == 1) baseScale_ = object().transform().localScale();
        // Unlike the tint this is an even step: with pressedScale 0.96 and a fifth of the fade per
        // frame it is 0.008, five frames in all.
        float k = fadeDuration > 0 ? dt / fadeDuration * std::fabs(1 - pressedScale) : 1.f;
        shownScale_ = moveTowards(shownScale_, wantScale, k);
        object().transform().setLocalScale(baseScale_ * shownScale_);
    }
}

void Selectable::onPointerDown(const PointerEvent& e) {
    if (!isInteractable()) return;
    if (pressCount_++ == 0) pressed(e);
}

void Selectable::onPointerUp(const PointerEvent& e) {
    // Interactability is not asked here, so a control disabled in mid-press still gets its
    // release. The test drops a release whose press was not counted or was already cleared.
    if (pressCount_ <= 0) return;
    if (--pressCount_ == 0) released(e);
}

void Selectable::onPointerEnter(const PointerEvent&) { ++hoverCount_; }
void Selectable::onPointerExit(const PointerEvent&) { hoverCount_ = std::max(0, hoverCount_ - 1); }

void Button::onPointerClick(const PointerEvent&) {
    if (isInteractable()) onClick();
}

void HoldButton::onDisable() {
    // Read before the base class clears the press count. onRelease fires after that, so its
    // listeners see held() as false, and a late pointer release is ignored.
    bool was = held();
    Selectable::onDisable();
    if (was) onRelease();
}

void HoldButton::pressed(const PointerEvent&) {
    pressedAt_ = time::unscaledTime();
    onPress();
}

void HoldButton::released(const PointerEvent&) { onRelease(); }

bool EventTrigger::wantsPress() const {
    return !onPointerDownEvent.empty() || !onPointerUpEvent.empty() || !onPointerClickEvent.empty() ||
           key != input::Key::None || padButton != input::PadButton::None;
}
bool EventTrigger::wantsDrag() const {
    return !onBeginDragEvent.empty() || !onDragEvent.empty() || !onEndDragEvent.empty();
}

}  // namespace hy
