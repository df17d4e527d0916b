/*
 * Drives the customiser's window parts: tabs that switch pages, a panel that glides between two
 * heights, a handle that moves its window, and button sounds. Each component gathers its
 * references in onStart and then reacts to clicks, drags or frames.
 */
#include "game/character/CustomizerPanel.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "game/character/Garbel_UI_Manager.h"

using namespace hy;

namespace Garbel {

namespace {
// Brightens the colour but not its alpha, capped at 1: 0.78 times 1.2 is 0.936, while 0.96 times
// 1.2 stops at 1.
Color times(Color c, float k) {
    return Color(std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a);
}
Ref<Button> firstButton(Object& o) {
    if (auto b = o.get<Button>()) return b;
    return o.getInChildren<Button>(true);
}
}  // namespace

void ColorBlock::applyTo(Selectable& s) const {
    s.normalColor = times(normalColor, colorMultiplier);
    s.highlightedColor = times(highlightedColor, colorMultiplier);
    s.pressedColor = times(pressedColor, colorMultiplier);
    s.disabledColor = times(disabledColor, colorMultiplier);
    s.fadeDuration = fadeDuration;
}

// ---- Tab_Manager ----

void Tab_Manager::onStart() {
    // Each child takes an index, even one without a button, so that tabs and pages stay paired.
    // The click handler holds a Ref, which tryGet finds empty once the bar is gone.
    for (int i = 0; i < object().childCount(); ++i) {
        Ref<Object> t = object().child(i);
        tabs.push_back(t);
        if (auto b = firstButton(*t))
            b->onClick.add([self = Ref<Tab_Manager>(this), i] {
                if (auto* m = self.tryGet()) m->switchTab(i);
            });
    }
    if (TabParent)
        for (int i = 0; i < TabParent->childCount(); ++i) tabMenus.push_back(TabParent->child(i));
    switchTab(0);
}

// A tab without a page only changes its colours. An index outside the bar turns all paired pages
// off.
void Tab_Manager::switchTab(int tab) {
    for (int i = 0; i < tabs.count(); ++i) {
        if (tabs[size_t(i)])
            if (auto b = firstButton(*tabs[size_t(i)])) (i == tab ? TabColorActive : TabColorInactive).applyTo(*b);
        if (i < tabMenus.count() && tabMenus[size_t(i)]) tabMenus[size_t(i)]->setActive(i == tab);
    }
}

// ---- ExpandableWindow ----

void ExpandableWindow::onStart() {
    rT = Ref<RectTransform>(ui::rectOf(object()));
    // Both heights start equal, so the window opens in place without a glide.
    TargetHeight = CurrentHeight = Expanded ? ExpandedHeight : ClosedHeight;
    rT->setSizeWithCurrentAnchors(1, CurrentHeight);
}

void ExpandableWindow::setExpandedState() {
    Expanded = !Expanded;
    TargetHeight = Expanded ? ExpandedHeight : ClosedHeight;
}

void ExpandableWindow::onUpdate() {
    if (std::abs(CurrentHeight - TargetHeight) <= 1) return;
    // Covers a share of the remaining way each frame, so it slows near the target. From 400 to 40
    // with a frame of 0.02 s the share is 0.1 and the height becomes 364. The clamp stops a long
    // frame from overshooting.
    CurrentHeight += (TargetHeight - CurrentHeight) * std::clamp(time::deltaTime() * 5, 0.f, 1.f);
    if (rT) rT->setSizeWithCurrentAnchors(1, CurrentHeight);
}

// ---- DragHandle ----

void DragHandle::onStart() {
    if (WindowToDrag) rectTransform = Ref<RectTransform>(ui::rectOf(*WindowToDrag));
    // The walk goes on to the root, so the outermost canvas wins.
    for (Object* o = &object(); o; o = o->parentPtr())
        if (auto c = o->get<Canvas>()) canvas = c;
}

void DragHandle::onPointerDown(const PointerEvent&) {
    if (WindowToDrag) WindowToDrag->setAsLastSibling();
}

void DragHandle::onDrag(const PointerEvent& e) {
    if (!canvas || !rectTransform) return;
    float k = canvas->scaleFactor();
    if (k <= 0) return;
    // Pointer movement is divided by the canvas scale to keep the window under the pointer: at
    // scale 2, a move of 10 shifts it by 5.
    rectTransform->anchoredPosition += e.delta / k;
}

// ---- UISound ----

void UISound::playUISound(int index) {
    if (auto m = Garbel_UI_Manager::instance) m->playUIAudio(index);
}

}  // namespace Garbel
