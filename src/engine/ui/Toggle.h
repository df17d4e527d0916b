#pragma once
#include "engine/ui/Selectable.h"

namespace hy {

class ToggleGroup;

/// An on/off control; `graphic` (the check mark) shows while on.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    /// Sets the state, firing onValueChanged when it changes (and `notify`).
    void set(bool on, bool notify = true);
    void onPointerClick(const PointerEvent& e) override;
    void onStart() override;
    void onLateUpdate() override;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    /// The toggle that is on, if any.
    Ref<Toggle> activeToggle() const;
    void notifyOn(Toggle& t);
    std::vector<Ref<Toggle>> toggles() const;
};

}  // namespace hy
