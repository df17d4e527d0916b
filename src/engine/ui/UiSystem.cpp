// The UI system: lays out every canvas, finds what a pointer hits, routes presses, drags and releases per
// pointer, lets bound keys press visible controls, and builds the draw list.
#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Stick.h"
#include "engine/ui/UiInternal.h"

namespace hy::ui {
namespace detail {

FrameState& frame() {
    static FrameState f;
    return f;
}

bool inClip(Vec2 p, const Rect& clip, float radius) {
    if (!clip.contains(p)) return false;
    if (radius <= 0) return true;
    radius = std::min(radius, std::min(clip.width, clip.height) * 0.5f);
    Vec2 q = glm::abs(p - clip.center()) - (clip.size() * 0.5f - Vec2{radius});
    return glm::length(glm::max(q, Vec2{0})) <= radius;
}

std::vector<Ref<Canvas>>& canvases() {
    static std::vector<Ref<Canvas>> c;
    return c;
}

namespace {
using Map = LayoutMap;

// What a component is to the layout, found once for its life (the layout asks every frame for every element).
enum Kind : uint16_t {
    kKnown = 1,
    kRect = 2,
    kCanvas = 4,
    kFitter = 8,
    kGroup = 16,
    kLayout = 32,
    kMask = 64,
    kRectMask = 128,
    kImage = 256,
    kSlider = 512,
    kField = 1024,
    kSelectable = 2048,
    kTrigger = 4096,
};

uint16_t kindsOf(Component* c) {
    struct Entry {
        uint32_t generation = 0;
        uint16_t kinds = 0;
    };
    static std::vector<Entry> table;
    const uint32_t slot = c->handleSlot();
    if (slot >= table.size()) table.resize(size_t(slot) + 1024);
    Entry& e = table[slot];
    if (e.kinds && e.generation == c->handleGeneration()) return e.kinds;
    uint16_t k = kKnown;
    if (dynamic_cast<RectTransform*>(c)) k |= kRect;
    if (dynamic_cast<Canvas*>(c)) k |= kCanvas;
    if (dynamic_cast<ContentSizeFitter*>(c)) k |= kFitter;
    if (dynamic_cast<CanvasGroup*>(c)) k |= kGroup;
    if (dynamic_cast<LayoutGroup*>(c)) k |= kLayout;
    if (dynamic_cast<Mask*>(c)) k |= kMask;
    if (dynamic_cast<RectMask2D*>(c)) k |= kRectMask;
    if (dynamic_cast<Image*>(c)) k |= kImage;
    if (dynamic_cast<Slider*>(c)) k |= kSlider;
    if (dynamic_cast<InputField*>(c)) k |= kField;
    if (dynamic_cast<Selectable*>(c)) k |= kSelectable;
    if (dynamic_cast<EventTrigger*>(c)) k |= kTrigger;
    e = {c->handleGeneration(), k};
    return k;
}

/// The first live component of each kind on an object, as `Object::get` finds them.
struct Parts {
    Component* rect = nullptr;
    Component* canvas = nullptr;
    Component* fitter = nullptr;
    Component* group = nullptr;
    Component* layout = nullptr;
    Component* mask = nullptr;
    Component* rectMask = nullptr;
    Component* image = nullptr;
    bool controls = false;  // a slider, field, selectable or event trigger may be among them
    // The first of those, in the order of the components, with their kinds: all of them unless `moreControls`.
    static constexpr int kListed = 4;
    std::array<Component*, kListed> control{};
    std::array<uint16_t, kListed> controlKinds{};
    int controlCount = 0;
    bool moreControls = false;
};

/// Node lists of the last layout's layers, kept for the next so that their room need not grow again.
std::vector<std::vector<Node>>& spareNodeLists() {
    static std::vector<std::vector<Node>> spare;
    return spare;
}

void addLayer(FrameState& F, int order) {
    auto& spare = spareNodeLists();
    std::vector<Node> nodes;
    if (!spare.empty()) {
        nodes = std::move(spare.back());
        spare.pop_back();
    }
    F.layers.push_back({order, int(F.layers.size()), std::move(nodes)});
}

Parts findParts(const Object& o) {
    Parts p;
    for (auto& comp : o.components()) {
        Component* c = comp.get();
        if (c->destroyPending()) continue;
        const uint16_t k = kindsOf(c);
        auto first = [&](Component*& slot, uint16_t kind) {
            if (!slot && (k & kind)) slot = c;
        };
        first(p.rect, kRect);
        first(p.canvas, kCanvas);
        first(p.fitter, kFitter);
        first(p.group, kGroup);
        first(p.layout, kLayout);
        first(p.mask, kMask);
        first(p.rectMask, kRectMask);
        first(p.image, kImage);
        if (k & (kSlider | kField | kSelectable | kTrigger)) {
            p.controls = true;
            if (p.controlCount < Parts::kListed) {
                p.control[size_t(p.controlCount)] = c;
                p.controlKinds[size_t(p.controlCount++)] = k;
            } else {
                p.moreControls = true;
            }
        }
    }
    return p;
}

/// The parts of an object, found again only when its components change: the layout asks for them every
/// frame for every element, and most elements never gain or lose a component. The reference lasts until the
/// next look-up.
const Parts& partsOf(const Object& o) {
    struct Entry {
        uint32_t generation = 0;
        uint32_t version = 0;
        bool known = false;
        Parts parts;
    };
    static std::vector<Entry> table;
    const uint32_t slot = o.handleSlot();
    if (slot >= table.size()) table.resize(size_t(slot) + 1024);
    Entry& e = table[slot];
    if (!e.known || e.generation != o.handleGeneration() || e.version != o.componentsVersion())
        e = {o.handleGeneration(), o.componentsVersion(), true, findParts(o)};
    return e.parts;
}

void visit(Object& o, Rect parent, Map map, Rect clip, float clipRadius, GroupState g, int layer, bool rootCanvas,
           float canvasScale, const glm::mat3& parentXf, bool parentRotated) {
    auto& F = frame();
    if (!o.activeSelf() || o.destroyPending()) return;
    const Parts parts = partsOf(o);
    if (!parts.rect) return;
    RectTransform& rt = *static_cast<RectTransform*>(parts.rect);
    const auto rtRef = Ref<RectTransform>::live(&rt, *parts.rect);
    if (!rootCanvas)
        if (auto* cv = static_cast<Canvas*>(parts.canvas)) {
            if (!cv->enabled()) return;
            if (cv->overrideSorting) {
                addLayer(F, cv->sortingOrder);
                layer = int(F.layers.size()) - 1;
            }
        }

    auto compute = [&]() { return anchoredRect(parent, rt); };
    // One pass over the components: sliders place their fill and handle before their children are laid out,
    // and bound controls and focused fields are noted for the keys.
    auto control = [&](Component* cp, uint16_t k) {
        if (cp->destroyPending() || !cp->enabled()) return;
        if (!(k & (kSlider | kField | kSelectable | kTrigger))) return;
        if (k & kSlider) {
            auto* sl = static_cast<Slider*>(cp);
            F.plain = false;
            runtime::guarded("layout", sl, [sl] { sl->updateVisuals(); });
        }
        if (auto* f = (k & kField) ? static_cast<InputField*>(cp) : nullptr; f && f->isFocused()) F.typing = true;
        input::Key key = input::Key::None;
        input::PadButton pad = input::PadButton::None;
        PointerHandler* handler = nullptr;
        if (k & kSelectable) {
            auto* sel = static_cast<Selectable*>(cp);
            key = sel->key, pad = sel->padButton;
            handler = sel;
        }
        if (k & kTrigger) {
            auto* tr = static_cast<EventTrigger*>(cp);
            key = tr->key, pad = tr->padButton;
            handler = tr;
        }
        if (key != input::Key::None || pad != input::PadButton::None)
            F.bound.push_back({Ref<Component>::live(cp, *cp), handler, key, pad});
    };
    if (parts.moreControls) {
        for (auto& comp : o.components())
            if (!comp->destroyPending()) control(comp.get(), kindsOf(comp.get()));
    } else {
        for (int i = 0; i < parts.controlCount; ++i) control(parts.control[size_t(i)], parts.controlKinds[size_t(i)]);
    }
    Rect R = rootCanvas ? parent : compute();
    if (auto* fitter = static_cast<ContentSizeFitter*>(parts.fitter); fitter && fitter->enabled() && !rootCanvas) {
        // The fitter reads the element's rect as laid out so far.
        rt.setComputed(R, rt.screenRect(), map.scale.x);
        F.plain = false;
        runtime::guarded("layout", fitter, [&] { fitter->fit(); });
        R = compute();
    }
    Vec3 ls = o.transform().localScale();
    Vec2 S{ls.x, ls.y};
    if (rootCanvas) S = {1, 1};
    Vec2 pivotPos = R.min() + rt.pivot * R.size();
    const Map own = scaledAbout(map, pivotPos, S);
    Rect screenRect = pixelRect(own, R);
    rt.setComputed(R, screenRect, std::fabs(own.scale.x));

    if (auto* cg = static_cast<CanvasGroup*>(parts.group); cg && cg->enabled()) {
        if (cg->ignoreParentGroups) g = {};
        g.alpha *= clamp01(cg->alpha);
        g.interactable = g.interactable && cg->interactable;
        g.blocksRaycasts = g.blocksRaycasts && cg->blocksRaycasts;
    }

    // A rotation about the view axis (a steering wheel, a spinner) turns the element about its pivot.
    glm::mat3 xf = parentXf;
    bool rotated = parentRotated;
    Quat q = o.transform().localRotation();
    if (!rootCanvas && std::fabs(q.w) < 0.999999f) {
        Vec3 ax = q * Vec3{1, 0, 0}, ay = q * Vec3{0, 1, 0};
        Vec2 P = own.apply(pivotPos);
        glm::mat3 toPivot(1), back(1), rot(1);
        toPivot[2] = Vec3{P, 1};
        back[2] = Vec3{-P, 1};
        rot[0] = Vec3{ax.x, ax.y, 0};
        rot[1] = Vec3{ay.x, ay.y, 0};
        xf = parentXf * toPivot * rot * back;
        rotated = true;
    }

    const int index = int(F.layers[size_t(layer)].nodes.size());
    {
        Node& node = F.layers[size_t(layer)].nodes.emplace_back();  // made in place: the list may move later
        node.object = &o;
        node.ref = o.ref();
        node.rt = rtRef;
        node.screen = screenRect;
        node.clip = clip;
        node.clipRadius = clipRadius;
        node.group = g;
        node.xf = xf;
        node.rotated = rotated;
        node.order = index;
    }

    if (auto* lg = static_cast<LayoutGroup*>(parts.layout); lg && lg->enabled()) {
        F.plain = false;
        runtime::guarded("layout", lg, [&] { lg->layout(); });
    }

    Rect childClip = clip;
    float childRadius = clipRadius;
    if (auto* m = static_cast<Mask*>(parts.mask); m && m->enabled()) {
        childClip = childClip.intersect(screenRect);
        auto* img = static_cast<Image*>(parts.image);
        childRadius = img && img->enabled() ? img->cornerRadius * std::fabs(own.scale.x) : 0.f;
    }
    if (auto* m = static_cast<RectMask2D*>(parts.rectMask); m && m->enabled()) {
        float s = std::fabs(own.scale.x);
        Rect inset{screenRect.x + m->padding.x * s, screenRect.y + m->padding.y * s,
                   screenRect.width - (m->padding.x + m->padding.z) * s,
                   screenRect.height - (m->padding.y + m->padding.w) * s};
        childClip = childClip.intersect(inset);
    }
    if (rt.childrenPlacedOnDemand)
        rt.setChildMap(own.offset, own.scale);
    else
        for (Object* c : o.children())
            visit(*c, R, own, childClip, childRadius, g, layer, false, canvasScale, xf, rotated);
    // Where its subtree ends in its own layer (descendants in canvases of their own sort apart).
    auto& nodes = F.layers[size_t(layer)].nodes;
    nodes[size_t(index)].last = int(nodes.size()) - 1;
}
}  // namespace

CanvasGroup* canvasGroupOf(const Object& o) { return static_cast<CanvasGroup*>(partsOf(o).group); }

void layout() {
    auto& F = frame();
    for (auto& l : F.layers) {
        l.nodes.clear();
        spareNodeLists().push_back(std::move(l.nodes));
    }
    F.layers.clear();
    F.nodes.clear();
    F.index.clear();
    F.indexed = false;
    F.bound.clear();
    F.typing = false;
    F.plain = true;
    auto& all = canvases();
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> roots;
    for (auto& c : all)
        if (!c->destroyPending() && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c.get());
    float W = float(screen::width()), H = float(screen::height());
    for (Canvas* c : roots) {
        float s = c->scaleFactor();
        addLayer(F, c->sortingOrder);
        Rect rootRect{0, 0, W / s, H / s};
        auto& rt = rectOf(c->object());
        Map m;
        m.scale = {s, s};
        visit(c->object(), rootRect, m, Rect{0, 0, W, H}, 0, {}, int(F.layers.size()) - 1, true, s, glm::mat3(1),
              false);
        rt.setComputed(rootRect, {0, 0, W, H}, s);
    }
    std::stable_sort(F.layers.begin(), F.layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    for (auto& l : F.layers) {
        const int base = int(F.nodes.size());
        F.nodes.insert(F.nodes.end(), l.nodes.begin(), l.nodes.end());
        for (size_t i = size_t(base); i < F.nodes.size(); ++i) {
            F.nodes[i].last += base;
            F.nodes[i].order = int(i);
        }
    }
    F.gameCodeRuns = runtime::gameCodeRuns();
    F.screenWidth = screen::width();
    F.screenHeight = screen::height();
}

bool layoutCurrent() {
    const auto& F = frame();
    return F.plain && F.gameCodeRuns == runtime::gameCodeRuns() && F.screenWidth == screen::width() &&
           F.screenHeight == screen::height();
}

int nodeIndexOf(const Object& o) {
    auto& F = frame();
    if (!F.indexed) {
        F.index.clear();
        for (size_t i = 0; i < F.nodes.size(); ++i) F.index.emplace_back(F.nodes[i].object, int(i));
        std::sort(F.index.begin(), F.index.end());
        F.indexed = true;
    }
    // The last entry for the object: its later node.
    auto it = std::upper_bound(F.index.begin(), F.index.end(), &o,
                               [](const Object* p, const std::pair<const Object*, int>& e) { return p < e.first; });
    if (it == F.index.begin() || (it - 1)->first != &o) return -1;
    return (it - 1)->second;
}

const Node* nodeOf(const Object& o) {
    int i = nodeIndexOf(o);
    if (i < 0) return nullptr;
    const Node& n = frame().nodes[size_t(i)];
    return n.ref ? &n : nullptr;
}

std::vector<PointerHandler*> handlersOf(Object& o) {
    std::vector<PointerHandler*> out;
    for (auto& c : o.components())
        if (c->isActiveAndEnabled() && !c->destroyPending())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
    return out;
}

Component* asComponent(PointerHandler* h) { return dynamic_cast<Component*>(h); }

}  // namespace detail

using namespace detail;

std::vector<UiHit> raycastAll(Vec2 p) {
    std::vector<UiHit> out;
    auto& F = frame();
    for (size_t i = F.nodes.size(); i-- > 0;) {
        Node& n = F.nodes[i];
        Vec2 q = n.rotated ? Vec2(glm::inverse(n.xf) * Vec3{p, 1}) : p;
        if (!n.ref || !n.object->activeInHierarchy() || !n.group.blocksRaycasts || !inClip(p, n.clip, n.clipRadius))
            continue;
        for (auto& gr : n.object->getAll<Graphic>())
            if (gr->isActiveAndEnabled() && gr->raycastTarget && gr->hitTest(q)) {
                out.push_back({gr, n.ref});
                break;
            }
    }
    return out;
}

UiHit raycast(Vec2 p) {
    auto all = raycastAll(p);
    return all.empty() ? UiHit{} : all.front();
}

namespace {
/// The nearest handler at or above `o` that wants `what`.
template <class Want>
PointerHandler* handlerAbove(Object* o, Want want) {
    for (; o; o = o->parentPtr())
        for (PointerHandler* h : handlersOf(*o))
            if (want(h)) return h;
    return nullptr;
}
PointerHandler* pressHandlerAt(Vec2 p) {
    auto hit = raycast(p);
    if (!hit) return nullptr;
    return handlerAbove(hit.object.get(), [](PointerHandler* h) { return h->wantsPress(); });
}
}  // namespace

Ref<Object> pressTargetAt(Vec2 p) {
    PointerHandler* h = pressHandlerAt(p);
    if (!h || !h->acceptsInput()) return {};
    return asComponent(h)->objectRef();
}

bool isPointerOverUi(Vec2 p) { return bool(raycast(p)); }
bool isPointerOverUi(int pointerId) {
    Vec2 p;
    if (pointerId == input::kMousePointer) return isPointerOverUi(input::mousePosition());
    if (!input::pointerPosition(pointerId, p)) return false;
    return isPointerOverUi(p);
}

namespace {
struct PointerState {
    Ref<Component> press;
    Ref<Component> drag;
    Ref<Object> pressObject;
    Vec2 pressPos{0}, lastPos{0};
    bool dragging = false;
    bool eligibleForClick = true;
};
std::map<int, PointerState>& pointers() {
    static std::map<int, PointerState> p;
    return p;
}

PointerHandler* handlerOf(const Ref<Component>& r) { return dynamic_cast<PointerHandler*>(r.tryGet()); }

void call(const Ref<Component>& target, const char* what, const std::function<void(PointerHandler&)>& fn) {
    PointerHandler* h = handlerOf(target);
    if (!h) return;
    runtime::guarded(what, target.get(), [&] { fn(*h); });
}

PointerEvent eventFor(int id, const PointerState& s, Vec2 pos, Vec2 delta, bool fromKey = false) {
    PointerEvent e;
    e.pointerId = id;
    e.position = pos;
    e.delta = delta;
    e.pressPosition = s.pressPos;
    e.pressed = s.pressObject;
    e.fromKey = fromKey;
    return e;
}

void pointerDown(int id, Vec2 pos, PointerHandler* forced = nullptr, bool fromKey = false) {
    auto& P = pointers();
    if (P.count(id)) return;
    PointerState s;
    s.pressPos = s.lastPos = pos;
    PointerHandler* press = forced;
    PointerHandler* drag = nullptr;
    if (!forced) {
        auto hit = raycast(pos);
        if (hit) {
            press = handlerAbove(hit.object.get(), [](PointerHandler* h) { return h->wantsPress(); });
            drag = handlerAbove(hit.object.get(), [](PointerHandler* h) { return h->wantsDrag(); });
        }
    }
    if (press && !press->acceptsInput()) press = nullptr;
    if (drag && !drag->acceptsInput()) drag = nullptr;
    if (press) {
        s.press = Ref<Component>(asComponent(press));
        s.pressObject = asComponent(press)->objectRef();
    }
    if (drag) s.drag = Ref<Component>(asComponent(drag));
    if (!s.pressObject && drag) s.pressObject = asComponent(drag)->objectRef();
    P[id] = s;
    PointerEvent e = eventFor(id, s, pos, {0, 0}, fromKey);
    if (s.press) call(s.press, "onPointerDown", [&](PointerHandler& h) { h.onPointerDown(e); });
    if (s.drag && s.drag != s.press)
        call(s.drag, "onPointerDown", [&](PointerHandler& h) {
            if (!h.wantsPress()) h.onPointerDown(e);
        });
}

void pointerMove(int id, Vec2 pos) {
    auto& P = pointers();
    auto it = P.find(id);
    if (it == P.end()) return;
    PointerState& s = it->second;
    Vec2 delta = pos - s.lastPos;
    s.lastPos = pos;
    if (s.drag && !s.dragging && glm::length(pos - s.pressPos) >= kDragThreshold) {
        s.dragging = true;
        if (s.press && s.press != s.drag) {
            // A drag that begins on a button inside a scroll view takes the pointer from the button.
            PointerEvent up = eventFor(id, s, pos, delta);
            auto pressRef = s.press;
            s.press.reset();
            s.eligibleForClick = false;
            call(pressRef, "onPointerUp", [&](PointerHandler& h) { h.onPointerUp(up); });
        }
        PointerEvent e = eventFor(id, s, pos, pos - s.pressPos);
        call(s.drag, "onBeginDrag", [&](PointerHandler& h) { h.onBeginDrag(e); });
    } else if (s.dragging && s.drag) {
        PointerEvent e = eventFor(id, s, pos, delta);
        call(s.drag, "onDrag", [&](PointerHandler& h) { h.onDrag(e); });
    }
}

void pointerUp(int id, Vec2 pos, bool cancel, bool clickAnywhere = false) {
    auto& P = pointers();
    auto it = P.find(id);
    if (it == P.end()) return;
    PointerState s = it->second;
    P.erase(it);
    if (pos != s.lastPos && !cancel) {
        P[id] = s;
        pointerMove(id, pos);
        s = P[id];
        P.erase(id);
    }
    PointerEvent e = eventFor(id, s, pos, pos - s.lastPos);
    if (s.press) {
        call(s.press, "onPointerUp", [&](PointerHandler& h) { h.onPointerUp(e); });
        bool over = clickAnywhere;
        if (!over) {
            PointerHandler* h = pressHandlerAt(pos);
            over = h && asComponent(h) == s.press.tryGet();
        }
        if (!cancel && s.eligibleForClick && over && handlerOf(s.press) && handlerOf(s.press)->acceptsInput())
            call(s.press, "onPointerClick", [&](PointerHandler& h) { h.onPointerClick(e); });
    }
    if (s.drag && s.dragging) call(s.drag, "onEndDrag", [&](PointerHandler& h) { h.onEndDrag(e); });
}

// Keys that press on-screen controls.
int keyPointer(input::Key k) { return -1000 - int(k); }
int padPointer(input::PadButton b) { return -2000 - int(b); }

/// The topmost visible, interactable control bound to the key or button.
/// Something drawn over `o` at `p` takes the press there (a dialog, or its dimmed backdrop, over a screen).
bool coveredAt(const Object& o, int order, Vec2 p) {
    auto hit = raycast(p);
    if (!hit) return false;
    const Object& h = *hit.object;
    if (&h == &o || h.isChildOf(o) || o.isChildOf(h)) return false;
    const Node* hn = nodeOf(h);
    return hn && hn->order > order;
}

PointerHandler* boundTarget(input::Key k, input::PadButton b, Vec2& where) {
    PointerHandler* best = nullptr;
    int bestIndex = -1;
    for (auto& c : frame().bound) {
        if (!((k != input::Key::None && c.key == k) || (b != input::PadButton::None && c.pad == b))) continue;
        Component* comp = c.component.tryGet();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        const Node* n = nodeOf(comp->object());
        if (!n || !isVisible(comp->object()) || !n->group.interactable || !c.handler->acceptsInput()) continue;
        // A control out of a finger's reach under a dialog is out of the keys' reach too: Enter starts nothing
        // behind a question.
        const Vec2 at = visibleRect(comp->object()).center();
        if (n->order > bestIndex && !coveredAt(comp->object(), n->order, at)) {
            bestIndex = n->order;
            best = c.handler;
            where = at;
        }
    }
    return best;
}

/// Controls held for as long as they are pressed (pads, levers): a key already down takes them when they show.
/// Click buttons wait for a fresh press.
bool holdsWhilePressed(PointerHandler* h) {
    Component* c = asComponent(h);
    if (dynamic_cast<HoldButton*>(c)) return true;
    auto* t = dynamic_cast<EventTrigger*>(c);
    return t && (!t->onPointerDownEvent.empty() || !t->onPointerUpEvent.empty());
}

void processKeys() {
    bool typing = frame().typing;
    auto press = [&](int pid, input::Key k, input::PadButton b) {
        Vec2 where;
        PointerHandler* h = boundTarget(k, b, where);
        if (h) pointerDown(pid, where, h, true);
    };
    // A key held down while its control was switched off lets go of it, and presses it (or the control now
    // bound to it) again once one shows: the player still holding an arrow keeps steering.
    auto keepHeld = [&](int pid, input::Key k, input::PadButton b) {
        auto it = pointers().find(pid);
        if (it != pointers().end()) {
            Component* c = it->second.press.tryGet();
            if (c && c->isActiveAndEnabled()) return;
            pointerUp(pid, it->second.lastPos, true);
        }
        Vec2 where;
        PointerHandler* h = boundTarget(k, b, where);
        if (h && holdsWhilePressed(h)) pointerDown(pid, where, h, true);
    };
    auto release = [&](int pid) {
        auto it = pointers().find(pid);
        if (it == pointers().end()) return;
        // A key's release counts as a click on the control it pressed while that control still shows.
        bool show = it->second.pressObject && isVisible(*it->second.pressObject);
        pointerUp(pid, it->second.lastPos, false, show);
    };
    for (int i = 1; i < int(input::Key::Count); ++i) {
        auto k = input::Key(i);
        int pid = keyPointer(k);
        if (input::keyDown(k) && !typing)
            press(pid, k, input::PadButton::None);
        else if (input::key(k) && !input::keyUp(k) && !typing)
            keepHeld(pid, k, input::PadButton::None);
        if (input::keyUp(k) || (!input::key(k) && pointers().count(pid))) release(pid);
    }
    for (int i = 1; i < int(input::PadButton::Count); ++i) {
        auto b = input::PadButton(i);
        int pid = padPointer(b);
        if (input::padButtonDown(b))
            press(pid, input::Key::None, b);
        else if (input::padButton(b) && !input::padButtonUp(b))
            keepHeld(pid, input::Key::None, b);
        if (input::padButtonUp(b) || (!input::padButton(b) && pointers().count(pid))) release(pid);
    }
}

/// Key pointers are ids below -999; real pointers are the mouse and fingers.
bool isKeyPointer(int id) { return id <= -1000; }
}  // namespace

Ref<Object> pressedBy(int id) {
    auto it = pointers().find(id);
    if (it == pointers().end()) return {};
    return it->second.pressObject;
}

void processInput() {
    // The layout at the end of the last frame still holds when nothing has run since that could move the UI.
    if (!detail::layoutCurrent()) detail::layout();
    for (const auto& s : input::pointerSamples()) {
        switch (s.phase) {
            case input::PointerPhase::Down:
                pointerDown(s.id, s.position);
                break;
            case input::PointerPhase::Move:
                pointerMove(s.id, s.position);
                break;
            case input::PointerPhase::Up:
                pointerUp(s.id, s.position, false);
                break;
            case input::PointerPhase::Cancel:
                pointerUp(s.id, s.position, true);
                break;
        }
    }
    // Pointers whose element went away stay routed to it; drop ones whose press and drag both died.
    for (auto it = pointers().begin(); it != pointers().end();) {
        if (!isKeyPointer(it->first) && !it->second.press && !it->second.drag)
            it = pointers().erase(it);
        else
            ++it;
    }
    Vec2 wheel = input::mouseScroll();
    if (wheel != Vec2{0}) {
        auto hit = raycast(input::mousePosition());
        if (hit)
            if (PointerHandler* h = handlerAbove(
                    hit.object.get(), [](PointerHandler* x) { return x->wantsScroll() && x->acceptsInput(); }))
                runtime::guarded("onScroll", asComponent(h), [&] { h->onScroll(wheel); });
    }
    processKeys();
}

// Visibility, as the player sees it.
Rect visibleRect(const Object& o) {
    const Node* n = nodeOf(o);
    if (!n || !o.activeInHierarchy()) return {};
    Rect r = n->screen.intersect(n->clip).intersect({0, 0, float(screen::width()), float(screen::height())});
    return r.empty() ? Rect{} : r;
}

bool isVisible(const Object& o) {
    const Node* n = nodeOf(o);
    if (!n || !o.activeInHierarchy() || n->group.alpha <= 0.01f) return false;
    if (visibleRect(o).empty()) return false;
    // Its canvas must be on and something must draw there: a graphic on it or below it with some colour.
    bool drawn = false;
    for (int i = nodeIndexOf(o); i <= n->last && !drawn && i < int(frame().nodes.size()); ++i) {
        const Node& m = frame().nodes[size_t(i)];
        if (!m.ref) continue;
        for (auto& g : m.object->getAll<Graphic>())
            if (g->isActiveAndEnabled() && g->color.a > 0.01f && m.group.alpha > 0.01f) drawn = true;
    }
    return drawn;
}

bool isTappable(const Object& o, Vec2* where) {
    if (!isVisible(o)) return false;
    const Node* n = nodeOf(o);
    if (!n->group.interactable || !n->group.blocksRaycasts) return false;
    Vec2 p = visibleRect(o).center();
    if (where) *where = p;
    auto hit = raycast(p);
    if (!hit) return false;
    Object* h = hit.object.get();
    if (h != &o && !h->isChildOf(o)) return false;
    // The press lands on the element (or an element inside it) and it takes input.
    PointerHandler* ph = pressHandlerAt(p);
    if (!ph) return true;
    Object& target = asComponent(ph)->object();
    return ph->acceptsInput() && (&target == &o || target.isChildOf(o) || o.isChildOf(target));
}

// Drawing.
const DrawList& buildDrawList() {
    static DrawList list;
    list.clear();
    detail::layout();
    auto& F = frame();
    bool caps = input::keyboardUsed();
    struct Cap {
        int last;
        int node;
        std::string label;
    };
    std::vector<Cap> pending;
    auto drawCap = [&](const Cap& c) {
        const Node& n = F.nodes[size_t(c.node)];
        float s = n.rt ? n.rt->computedScale() : 1.f;
        text::LayoutSettings set;
        set.font = "Noto Sans Bold";
        set.size = 16 * s;
        auto lay = text::layout(c.label, set);
        float h = 24 * s, w = std::max(h, lay.width + 12 * s);
        Rect r{n.screen.xMax() - w * 0.75f, n.screen.yMax() - h * 0.75f, w, h};
        list.setClip(n.clip, n.clipRadius);
        list.rect(r, Color{0.1f, 0.12f, 0.16f, 0.85f * n.group.alpha}, 5 * s, 1.f * s,
                  Color{1, 1, 1, 0.6f * n.group.alpha});
        Vec2 tl{r.x + (w - lay.width) * 0.5f, r.yMax() - (h - lay.height) * 0.5f};
        ui::detail::drawLayout(list, lay, tl, 1.f, int(std::lround(set.size)), Color{1, 1, 1, n.group.alpha});
    };
    for (size_t i = 0; i < F.nodes.size(); ++i) {
        Node& n = F.nodes[i];
        if (n.ref && n.group.alpha > 0.001f) {
            bool hideOwn = false;
            if (auto m = n.object->get<Mask>(); m && m->enabled() && !m->showMaskGraphic) hideOwn = true;
            list.setClip(n.clip, n.clipRadius);
            size_t first = list.vertices.size();
            if (!hideOwn)
                for (auto& g : n.object->getAll<Graphic>())
                    if (g->isActiveAndEnabled())
                        runtime::guarded("draw", g.get(), [&] { g->draw(list, Color{1, 1, 1, n.group.alpha}); });
            if (list.vertices.size() > first)
                for (auto& e : n.object->getAll<MeshEffect>())
                    if (e->isActiveAndEnabled())
                        runtime::guarded("modifyMesh", e.get(),
                                         [&] { e->modifyMesh(list.vertices, first, n.group.alpha); });
            if (n.rotated)
                for (size_t v = first; v < list.vertices.size(); ++v)
                    list.vertices[v].position = Vec2(n.xf * Vec3{list.vertices[v].position, 1});
            if (caps) {
                input::Key k = input::Key::None;
                if (auto s = n.object->get<Selectable>(); s && s->isActiveAndEnabled() && s->showKeyCap) k = s->key;
                if (auto t = n.object->get<EventTrigger>(); t && t->isActiveAndEnabled() && k == input::Key::None)
                    k = t->key;
                // A key that a dialog puts out of reach shows no cap there either.
                if (k != input::Key::None && isVisible(*n.object) &&
                    !coveredAt(*n.object, n.order, visibleRect(*n.object).center()))
                    pending.push_back({n.last, int(i), input::keyName(k)});
                else if (auto st = n.object->get<Stick>();
                         st && st->isActiveAndEnabled() && !st->keyCap.empty() && isVisible(*n.object))
                    pending.push_back({n.last, int(i), st->keyCap});
            }
        }
        while (!pending.empty() && pending.back().last <= int(i)) {
            Cap c = pending.back();
            pending.pop_back();
            drawCap(c);
        }
    }
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) drawCap(*it);
    return list;
}

// The system.
namespace {
class UiSystem : public System {
public:
    int order() const override { return 2000; }
    void beginFrame() override {
        input::updateAxes(time::unscaledDeltaTime());
        processInput();
    }
    void present() override {
        if (!drawNow()) detail::layout();
    }
    void endFrame() override { input::endFrame(); }
    void applicationPaused(bool paused) override {
        if (paused) input::releaseAll();
    }
};
UiSystem* gSystem = nullptr;
}  // namespace

void install() {
    if (gSystem) return;
    gSystem = new UiSystem;
    runtime::addSystem(gSystem);
}

void uninstall() {
    if (!gSystem) return;
    runtime::removeSystem(gSystem);
    delete gSystem;
    gSystem = nullptr;
    pointers().clear();
    frame() = {};
}

Object& node(std::string name, Object* parent) {
    auto& o = Object::create(std::move(name), parent);
    o.add<RectTransform>();
    return o;
}

RectTransform& rectOf(Object& o) {
    if (auto r = o.get<RectTransform>()) return *r;
    return o.add<RectTransform>();
}

}  // namespace hy::ui
