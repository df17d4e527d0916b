#pragma once
#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace hy {
class Canvas;
class RectTransform;
class Selectable;
}  // namespace hy

namespace Garbel {

/// The colours of a button's states, as a tab shows them.
struct ColorBlock {
    hy::Color normalColor{1, 1, 1, 1};
    hy::Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    hy::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    hy::Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    hy::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    void applyTo(hy::Selectable& s) const;
};

/// A tab bar: its own children are the tabs, the children of `TabParent` the pages, in the same order.
class Tab_Manager : public hy::Component {
public:
    ColorBlock TabColorActive;
    ColorBlock TabColorInactive;
    hy::Ref<hy::Object> TabParent;
    hy::List<hy::Ref<hy::Object>> tabs;
    hy::List<hy::Ref<hy::Object>> tabMenus;

    void switchTab(int tab);
    void onStart() override;
};

/// A panel whose height opens and closes smoothly.
class ExpandableWindow : public hy::Component {
public:
    float ExpandedHeight = 400;
    float ClosedHeight = 40;
    bool Expanded = true;
    float TargetHeight = 0;
    float CurrentHeight = 0;
    hy::Ref<hy::RectTransform> rT;

    void setExpandedState();
    void onStart() override;
    void onUpdate() override;
};

/// A handle that drags a window about and brings it to the front when pressed.
class DragHandle : public hy::Component, public hy::PointerHandler {
public:
    hy::Ref<hy::Object> WindowToDrag;
    hy::Ref<hy::RectTransform> rectTransform;
    hy::Ref<hy::Canvas> canvas;

    void onStart() override;
    bool wantsPress() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onPointerDown(const hy::PointerEvent& e) override;
    void onDrag(const hy::PointerEvent& e) override;
};

/// Relays a button's sound to the scene's customiser manager.
class UISound : public hy::Component {
public:
    void playUISound(int index);
};

}  // namespace Garbel
