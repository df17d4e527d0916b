// Placeholder bodies so that the UI's headers link while the implementation lands.
#include "engine/ui/DrawList.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Stick.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"

namespace hy {
// The rect is relative to the pivot and uses sizeDelta alone, without anchors: a pivot of (0.5,
// 0.5) and a size of 100 by 40 give (-50, -20, 100, 40).
Rect RectTransform::rect() const { return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y}; }
// Writes four points, so out must have room for them. The order is minimum corner, then maximum y,
// maximum corner and maximum x, which is clockwise from the bottom-left with y pointing up.
void RectTransform::screenCorners(Vec2 out[4]) const {
    out[0] = screenRect_.min();
    out[1] = {screenRect_.x, screenRect_.yMax()};
    out[2] = screenRect_.max();
    out[3] = {screenRect_.xMax(), screenRect_.y};
}
void RectTransform::setSizeWithCurrentAnchors(int, float) {}
Vec2 RectTransform::offsetMin() const { return {}; }
Vec2 RectTransform::offsetMax() const { return {}; }
void RectTransform::setOffsetMin(Vec2) {}
void RectTransform::setOffsetMax(Vec2) {}
// Local and screen coordinates coincide here, whatever the rect's position or scale.
Vec2 RectTransform::screenToLocal(Vec2 p) const { return p; }

float Canvas::scaleFactor() const { return 1; }
bool Canvas::isRootCanvas() const { return true; }
// Gives the canvas's own order; parent canvases play no part.
int Canvas::effectiveSortingOrder() const { return sortingOrder; }
void Canvas::onCreate() {}
void SafeArea::onCreate() {}
void SafeArea::onUpdate() {}
void SafeArea::apply() {}

Vec2 anchorFraction(TextAnchor) { return {}; }
std::vector<Object*> LayoutGroup::layoutChildren() const { return {}; }
void LinearLayoutGroup::layout() {}
float LinearLayoutGroup::preferredSize(int) { return 0; }
float LinearLayoutGroup::minSize(int) { return 0; }
void GridLayoutGroup::layout() {}
float GridLayoutGroup::preferredSize(int) { return 0; }
// Sets both outputs, so the caller never reads unset counts, but it must be ready for zero columns
// and rows before dividing by them.
void GridLayoutGroup::gridShape(int& c, int& r) { c = r = 0; }
void ContentSizeFitter::fit() {}
namespace ui {
float preferredSize(Object&, int) { return 0; }
float minSize(Object&, int) { return 0; }
float flexibleSize(Object&, int) { return 0; }
}  // namespace ui

bool Graphic::hitTest(Vec2) const { return false; }
void Graphic::onCreate() {}
void Image::draw(ui::DrawList&, Color) {}
// A negative size, unlike the 0 that the layout groups above return.
float Image::preferredSize(int) { return -1; }
bool Image::hitTest(Vec2) const { return false; }
Rect Image::drawnRect() const { return {}; }
// Completes the nested type with no members; C++ needs the full definition wherever a Cache is
// created or deleted.
struct Text::Cache {};
void Text::draw(ui::DrawList&, Color) {}
float Text::preferredSize(int) { return -1; }
void Text::onCreate() {}
// The requested size comes back unchanged, in keeping with fits(), which reports that the text
// fits.
float Text::shownFontSize() { return fontSize; }
int Text::glyphCount() { return 0; }
int Text::lineCount() { return 0; }
bool Text::fits() { return true; }
Vec2 Text::shownSize() { return {}; }
void Text::refresh() {}
namespace ui {
void setLanguage(std::string) {}
// Stays "en" whatever setLanguage is given. The string is a function static, so the returned
// reference remains valid between calls.
const std::string& language() {
    static std::string s = "en";
    return s;
}
// This and the queries below agree with each other: no hit, no press target and no pointer over
// the UI, so a caller that asks first will treat each touch as outside it.
UiHit raycast(Vec2) { return {}; }
std::vector<UiHit> raycastAll(Vec2) { return {}; }
Ref<Object> pressTargetAt(Vec2) { return {}; }
bool isPointerOverUi(Vec2) { return false; }
bool isPointerOverUi(int) { return false; }
Ref<Object> pressedBy(int) { return {}; }
void layoutAll() {}
void processInput() {}
void install() {}
void uninstall() {}
// The RectTransform is added before the object is returned, so callers can rely on finding one.
Object& node(std::string name, Object* parent) {
    auto& o = Object::create(std::move(name), parent);
    o.add<RectTransform>();
    return o;
}
// May change the object: a missing RectTransform is added, while an existing one is returned as it
// is, so repeated calls do not add more.
RectTransform& rectOf(Object& o) {
    if (auto r = o.get<RectTransform>()) return *r;
    return o.add<RectTransform>();
}
bool isVisible(const Object&) { return false; }
bool isTappable(const Object&, Vec2*) { return false; }
Rect visibleRect(const Object&) { return {}; }
GroupState groupState(const Object&) { return {}; }
// Hands out the same list on each call. The DrawList methods below have empty bodies, so drawing
// into it records nothing.
const DrawList& buildDrawList() {
    static DrawList d;
    return d;
}
void drawNow() {}
bool ensureDrawingSurface(int, int) { return false; }
bool saveScreenshot(const std::string&) { return false; }

void DrawList::clear() {}
void DrawList::use(UiTextureKind, const std::shared_ptr<const Texture>&) {}
void DrawList::setClip(Rect) {}
void DrawList::quad(const UiVertex&, const UiVertex&, const UiVertex&, const UiVertex&) {}
void DrawList::rect(Rect, Color, float, float, Color) {}
void DrawList::image(Rect, Rect, Color, float) {}
void DrawList::fan(const std::vector<Vec2>&, const std::vector<Vec2>&, Color) {}
}  // namespace ui

// Does not depend on isInteractable: with interactable false the state is still Normal.
Selectable::State Selectable::state() const { return State::Normal; }
// Looks at the control's own flag only; canvas groups, activity and enabled() are not consulted.
bool Selectable::isInteractable() const { return interactable; }
void Selectable::onCreate() {}
void Selectable::onEnable() {}
void Selectable::onDisable() {}
void Selectable::onUpdate() {}
void Selectable::onPointerDown(const PointerEvent&) {}
void Selectable::onPointerUp(const PointerEvent&) {}
void Selectable::onPointerEnter(const PointerEvent&) {}
void Selectable::onPointerExit(const PointerEvent&) {}
// Fires for each click delivered, without asking isInteractable.
void Button::onPointerClick(const PointerEvent&) { onClick(); }
float HoldButton::heldSeconds() const { return 0; }
void HoldButton::onDisable() {}
void HoldButton::pressed(const PointerEvent&) {}
void HoldButton::released(const PointerEvent&) {}
// Asks for presses whether or not there are listeners or a bound key, and wantsDrag declines drags
// even with drag listeners.
bool EventTrigger::wantsPress() const { return true; }
bool EventTrigger::wantsDrag() const { return false; }

// Only the field changes: the second argument is ignored, and no listener or group is told.
void Toggle::set(bool on, bool) { isOn = on; }
void Toggle::onPointerClick(const PointerEvent&) {}
void Toggle::onStart() {}
void Toggle::onLateUpdate() {}
Ref<Toggle> ToggleGroup::activeToggle() const { return {}; }
void ToggleGroup::notifyOn(Toggle&) {}
std::vector<Ref<Toggle>> ToggleGroup::toggles() const { return {}; }

// Stores the number as given, without clamping, rounding, event or redraw: 5 stays 5 with a
// maxValue of 1. normalizedValue below answers 0 regardless.
void Slider::setValue(float v, bool) { value_ = v; }
float Slider::normalizedValue() const { return 0; }
void Slider::setNormalizedValue(float) {}
void Slider::onPointerDown(const PointerEvent&) {}
void Slider::onDrag(const PointerEvent&) {}
void Slider::onLateUpdate() {}
void Slider::updateVisuals() {}
void Slider::setFromPointer(Vec2) {}

// Zero on both axes, which by this class's convention means the bottom-left of the content.
Vec2 ScrollRect::normalizedPosition() const { return {}; }
void ScrollRect::setNormalizedPosition(Vec2) {}
void ScrollRect::setHorizontalNormalizedPosition(float) {}
void ScrollRect::setVerticalNormalizedPosition(float) {}
void ScrollRect::onBeginDrag(const PointerEvent&) {}
void ScrollRect::onDrag(const PointerEvent&) {}
void ScrollRect::onEndDrag(const PointerEvent&) {}
void ScrollRect::onScroll(Vec2) {}
void ScrollRect::onLateUpdate() {}
Rect ScrollRect::viewRect() const { return {}; }
Vec2 ScrollRect::overshoot(Vec2) const { return {}; }

// Takes the text over unfiltered and ignores the flag.
void InputField::setText(std::string t, bool) { text_ = std::move(t); }
void InputField::activate() {}
void InputField::deactivate() {}
void InputField::onPointerClick(const PointerEvent&) {}
void InputField::onUpdate() {}
void InputField::onDisable() {}
// Returns an owning copy of the whole input, so the result stays valid after the viewed characters
// are gone.
std::string InputField::filter(std::string_view in) const { return std::string(in); }

// Zero in both modes, even while a pointer is down.
Vec2 Stick::value() const { return {}; }
void Stick::onPointerDown(const PointerEvent&) {}
void Stick::onPointerUp(const PointerEvent&) {}
void Stick::onDrag(const PointerEvent&) {}
void Stick::onUpdate() {}
void Stick::onDisable() {}
void Stick::moveTo(Vec2) {}
}  // namespace hy
