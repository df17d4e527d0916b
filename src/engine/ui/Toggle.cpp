/*
 * Keeps a toggle's state, its check mark and the other toggles of its group in step. Clicks go
 * through set(), which has the group switch the others off before announcing its own change.
 */
#include "engine/ui/Toggle.h"

namespace hy {

void Toggle::set(bool on, bool notify) {
    if (on == isOn) return;
    // The group's active toggle refuses to go off unless the group allows none on.
    if (!on && group && !group->allowSwitchOff && group->activeToggle() == Ref<Toggle>(this)) return;
    isOn = on;
    // Others in the group fire their events even when `notify` is false.
    if (on && group) group->notifyOn(*this);
    if (auto g = graphic.tryGet()) g->object().setActive(isOn);
    if (notify) onValueChanged(isOn);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable()) set(!isOn);
}

void Toggle::onStart() {
    if (auto g = graphic.tryGet()) g->object().setActive(isOn);
}

// Catches code that writes isOn directly; only the check mark follows, with no event.
void Toggle::onLateUpdate() {
    if (auto g = graphic.tryGet())
        if (g->object().activeSelf() != isOn) g->object().setActive(isOn);
}

std::vector<Ref<Toggle>> ToggleGroup::toggles() const {
    std::vector<Ref<Toggle>> out;
    for (auto& t : Object::findAllOfType<Toggle>(true))
        if (t->group == Ref<ToggleGroup>(const_cast<ToggleGroup*>(this))) out.push_back(t);
    return out;
}

Ref<Toggle> ToggleGroup::activeToggle() const {
    for (auto& t : toggles())
        if (t->isOn) return t;
    return {};
}

void ToggleGroup::notifyOn(Toggle& on) {
    for (auto& t : toggles())
        if (t.get() != &on && t->isOn) {
            // Written directly because set(false) could refuse while this toggle still counts as
            // the active one.
            t->isOn = false;
            if (auto g = t->graphic.tryGet()) g->object().setActive(false);
            t->onValueChanged(false);
        }
}

}  // namespace hy
