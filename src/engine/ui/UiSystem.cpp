// The UI system: lays out every canvas, finds what a pointer hits, routes presses, drags and releases per
// pointer, lets bound keys press visible controls, and builds the draw list.
#include <algorithm>
#include <array>
#include <cstring>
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
/// next look-up. Entries are kept only for the handle slots of objects asked about (the UI's), reached from
/// a small index by slot: the town's thousands of objects take slots too, and a whole entry for each would
/// hold megabytes that no layout reads.
const Parts& partsOf(const Object& o) {
    struct Entry {
        uint32_t generation = 0;
        uint32_t version = 0;
        Parts parts;
    };
    static std::vector<uint32_t> entryOfSlot;  // 1 + the entry's place, 0 for none yet
    static std::vector<Entry> entries;
    const uint32_t slot = o.handleSlot();
    if (slot >= entryOfSlot.size()) entryOfSlot.resize(size_t(slot) + 1024);
    uint32_t& at = entryOfSlot[slot];
    if (at == 0) {
        entries.push_back({o.handleGeneration(), o.componentsVersion(), findParts(o)});
        at = uint32_t(entries.size());
        return entries.back().parts;
    }
    Entry& e = entries[at - 1];
    if (e.generation != o.handleGeneration() || e.version != o.componentsVersion())
        e = {o.handleGeneration(), o.componentsVersion(), findParts(o)};
    return e.parts;
}

/// What an element's parent hands down to it: the rect it is placed in, how its canvas units map to pixels,
/// the masks' clip, the groups' state, its layer and the rotation above it. Only 4-byte fields, so that two
/// compare bit for bit.
struct Context {
    Rect parent;
    Map map;
    Rect clip;
    float clipRadius = 0;
    float alpha = 1;
    uint32_t interactable = 1;
    uint32_t blocksRaycasts = 1;
    int32_t layer = 0;
    glm::mat3 xf{1};
    uint32_t rotated = 0;

    GroupState group() const { return {alpha, interactable != 0, blocksRaycasts != 0}; }
};
static_assert(sizeof(Context) == 27 * 4);

/// The fields of an element that its own place reads (its rect's fields, its scale and rotation, its group and
/// masks, whether its fitter and layout group are on), as a layout read them. Only 4-byte fields.
struct Inputs {
    Vec2 anchorMin{0}, anchorMax{0}, pivot{0}, anchoredPosition{0}, sizeDelta{0};
    Vec2 scale{0};
    Quat rotation{1, 0, 0, 0};
    uint32_t flags = 0;
    float groupAlpha = 0;
    float cornerRadius = 0;
    Vec4 padding{0};
};
static_assert(sizeof(Inputs) == 23 * 4);

// Bits of `Inputs::flags`.
enum : uint32_t {
    kFitterOn = 1,
    kGroupOn = 2,
    kGroupIgnoresParents = 4,
    kGroupInteractable = 8,
    kGroupBlocks = 16,
    kLayoutOn = 32,
    kMaskOn = 64,
    kImageOn = 128,
    kRectMaskOn = 256,
};

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

Inputs inputsOf(const Object& o, const Parts& parts, const RectTransform& rt) {
    Inputs in;
    in.anchorMin = rt.anchorMin;
    in.anchorMax = rt.anchorMax;
    in.pivot = rt.pivot;
    in.anchoredPosition = rt.anchoredPosition;
    in.sizeDelta = rt.sizeDelta;
    const Vec3 ls = o.transform().localScale();
    in.scale = {ls.x, ls.y};
    in.rotation = o.transform().localRotation();
    uint32_t f = 0;
    if (auto* fitter = static_cast<ContentSizeFitter*>(parts.fitter); fitter && fitter->enabled()) f |= kFitterOn;
    if (auto* cg = static_cast<CanvasGroup*>(parts.group); cg && cg->enabled()) {
        f |= kGroupOn | (cg->ignoreParentGroups ? kGroupIgnoresParents : 0u) |
             (cg->interactable ? kGroupInteractable : 0u) | (cg->blocksRaycasts ? kGroupBlocks : 0u);
        in.groupAlpha = cg->alpha;
    }
    if (auto* lg = static_cast<LayoutGroup*>(parts.layout); lg && lg->enabled()) f |= kLayoutOn;
    if (auto* m = static_cast<Mask*>(parts.mask); m && m->enabled()) f |= kMaskOn;
    if (auto* img = static_cast<Image*>(parts.image); img && img->enabled()) {
        f |= kImageOn;
        in.cornerRadius = img->cornerRadius;
    }
    if (auto* m = static_cast<RectMask2D*>(parts.rectMask); m && m->enabled()) {
        f |= kRectMaskOn;
        in.padding = m->padding;
    }
    in.flags = f;
    return in;
}

/// Runs an element's controls as the layout meets them: sliders place their fill and handle before the
/// element's own rect and its children are laid out, and bound controls and focused fields are noted for the
/// keys.
void runControls(Object& o, const Parts& parts) {
    if (!parts.controls) return;
    auto& F = frame();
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
}

/// Lays out one element in the place its parent hands down: its rect (after its fitter), its node's rect,
/// clip, group and rotation, its layout group, and the place its children are laid out in.
uint64_t& laidOutCount() {
    static uint64_t n = 0;
    return n;
}

/// Everything an element's fitter and layout group read and write besides its own fields (its content's and
/// children's sizes, texts and pictures, the groups' settings), or nothing when it has neither on.
void dependencyKey(const Parts& parts, const Inputs& in, std::string& key) {
    key.clear();
    if (in.flags & kFitterOn) static_cast<ContentSizeFitter*>(parts.fitter)->appendKey(key);
    if (in.flags & kLayoutOn) static_cast<LayoutGroup*>(parts.layout)->appendKey(key, true);
}

void layOut(Object& o, const Parts& parts, RectTransform& rt, const Context& ctx, bool rootCanvas, Node& node,
            Context& child) {
    auto& F = frame();
    ++laidOutCount();
    auto compute = [&]() { return anchoredRect(ctx.parent, rt); };
    Rect R = rootCanvas ? ctx.parent : compute();
    if (auto* fitter = static_cast<ContentSizeFitter*>(parts.fitter); fitter && fitter->enabled() && !rootCanvas) {
        // The fitter reads the element's rect as laid out so far.
        rt.setComputed(R, rt.screenRect(), ctx.map.scale.x);
        F.plain = false;
        runtime::guarded("layout", fitter, [&] { fitter->fit(); });
        R = compute();
    }
    Vec3 ls = o.transform().localScale();
    Vec2 S{ls.x, ls.y};
    if (rootCanvas) S = {1, 1};
    Vec2 pivotPos = R.min() + rt.pivot * R.size();
    const Map own = scaledAbout(ctx.map, pivotPos, S);
    Rect screenRect = pixelRect(own, R);
    rt.setComputed(R, screenRect, std::fabs(own.scale.x));

    GroupState g = ctx.group();
    if (auto* cg = static_cast<CanvasGroup*>(parts.group); cg && cg->enabled()) {
        if (cg->ignoreParentGroups) g = {};
        g.alpha *= clamp01(cg->alpha);
        g.interactable = g.interactable && cg->interactable;
        g.blocksRaycasts = g.blocksRaycasts && cg->blocksRaycasts;
    }

    // A rotation about the view axis (a steering wheel, a spinner) turns the element about its pivot.
    glm::mat3 xf = ctx.xf;
    bool rotated = ctx.rotated != 0;
    Quat q = o.transform().localRotation();
    if (!rootCanvas && std::fabs(q.w) < 0.999999f) {
        Vec3 ax = q * Vec3{1, 0, 0}, ay = q * Vec3{0, 1, 0};
        Vec2 P = own.apply(pivotPos);
        glm::mat3 toPivot(1), back(1), rot(1);
        toPivot[2] = Vec3{P, 1};
        back[2] = Vec3{-P, 1};
        rot[0] = Vec3{ax.x, ax.y, 0};
        rot[1] = Vec3{ay.x, ay.y, 0};
        xf = ctx.xf * toPivot * rot * back;
        rotated = true;
    }

    node.screen = screenRect;
    node.clip = ctx.clip;
    node.clipRadius = ctx.clipRadius;
    node.group = g;
    node.xf = xf;
    node.rotated = rotated;

    if (auto* lg = static_cast<LayoutGroup*>(parts.layout); lg && lg->enabled()) {
        F.plain = false;
        runtime::guarded("layout", lg, [&] { lg->layout(); });
    }

    Rect childClip = ctx.clip;
    float childRadius = ctx.clipRadius;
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
    if (rt.childrenPlacedOnDemand) rt.setChildMap(own.offset, own.scale);
    child.parent = R;
    child.map = own;
    child.clip = childClip;
    child.clipRadius = childRadius;
    child.alpha = g.alpha;
    child.interactable = g.interactable;
    child.blocksRaycasts = g.blocksRaycasts;
    child.layer = ctx.layer;
    child.xf = xf;
    child.rotated = rotated;
}

/// One step of the last layout's walk: an element it met, what decided whether it was laid out, and for one
/// laid out, its parts, what its place read and where its node went. Enough to tell whether walking again
/// would meet the same elements in the same order, and which of them read something else.
struct Record {
    Object* object = nullptr;
    uint32_t slot = 0, generation = 0, componentsVersion = 0;
    bool activeSelf = false;
    bool destroyPending = false;
    bool visited = false;  // it was laid out and got a node
    bool root = false;
    bool overrideSorting = false;
    bool placedOnDemand = false;
    int sortingOrder = 0;
    Parts parts;
    int parent = -1;  // the record of the element whose children it is among
    int end = 0;      // one past the last record of its subtree
    int layer = 0, indexInLayer = 0, node = 0;
    uint32_t childrenAt = 0, childCount = 0;  // its children, in `Trace::children`
    Inputs in;
    Context ctx, child;
};

struct RootRecord {
    Canvas* canvas = nullptr;
    uint32_t slot = 0, generation = 0;
    float scale = 1;
    int sortingOrder = 0;
    int record = 0;
};

/// The last full layout's walk, kept up to date by the layouts made over it since.
struct Trace {
    bool valid = false;
    std::vector<Record> records;
    std::vector<Object*> children;
    std::vector<RootRecord> roots;
    int width = 0, height = 0;
    std::vector<uint8_t> moved;  // per record: its children's place changed in this layout
    /// Per record: what its fitter and layout group read when it was last laid out (see `dependencyKey`).
    std::vector<std::string> keys;
};

Trace& trace() {
    static Trace t;
    return t;
}

void visit(Object& o, const Context& at, bool rootCanvas, int parentRecord) {
    auto& F = frame();
    auto& T = trace();
    const int self = int(T.records.size());
    {
        Record& r = T.records.emplace_back();
        r.object = &o;
        r.slot = o.handleSlot();
        r.generation = o.handleGeneration();
        r.componentsVersion = o.componentsVersion();
        r.activeSelf = o.activeSelf();
        r.destroyPending = o.destroyPending();
        r.root = rootCanvas;
        r.parent = parentRecord;
        r.end = self + 1;
    }
    if (!o.activeSelf() || o.destroyPending()) return;
    const Parts parts = partsOf(o);
    T.records[size_t(self)].parts = parts;
    if (!parts.rect) return;
    RectTransform& rt = *static_cast<RectTransform*>(parts.rect);
    const auto rtRef = Ref<RectTransform>::live(&rt, *parts.rect);
    Context ctx = at;
    if (!rootCanvas)
        if (auto* cv = static_cast<Canvas*>(parts.canvas)) {
            if (!cv->enabled()) return;
            T.records[size_t(self)].overrideSorting = cv->overrideSorting;
            T.records[size_t(self)].sortingOrder = cv->sortingOrder;
            if (cv->overrideSorting) {
                addLayer(F, cv->sortingOrder);
                ctx.layer = int(F.layers.size()) - 1;
            }
        }

    runControls(o, parts);
    const Inputs in = inputsOf(o, parts, rt);
    if (T.keys.size() < T.records.size()) T.keys.resize(T.records.size() + T.records.size() / 2);
    dependencyKey(parts, in, T.keys[size_t(self)]);
    auto& layerNodes = F.layers[size_t(ctx.layer)].nodes;
    const int index = int(layerNodes.size());
    Node& node = layerNodes.emplace_back();  // made in place: the list may move later
    node.object = &o;
    node.ref = o.ref();
    node.rt = rtRef;
    node.order = index;
    Context child;
    layOut(o, parts, rt, ctx, rootCanvas, node, child);
    {
        Record& r = T.records[size_t(self)];
        r.visited = true;
        r.placedOnDemand = rt.childrenPlacedOnDemand;
        r.layer = ctx.layer;
        r.indexInLayer = index;
        r.in = in;
        r.ctx = ctx;
        r.child = child;
    }
    if (!rt.childrenPlacedOnDemand) {
        const auto& kids = o.children();
        T.records[size_t(self)].childrenAt = uint32_t(T.children.size());
        T.records[size_t(self)].childCount = uint32_t(kids.size());
        T.children.insert(T.children.end(), kids.begin(), kids.end());
        for (Object* c : o.children()) visit(*c, child, false, self);
    }
    // Where its subtree ends in its own layer (descendants in canvases of their own sort apart).
    auto& nodes = F.layers[size_t(ctx.layer)].nodes;
    nodes[size_t(index)].last = int(nodes.size()) - 1;
    T.records[size_t(self)].end = int(T.records.size());
}

void fullLayout(const std::vector<Canvas*>& roots, float W, float H) {
    auto& F = frame();
    auto& T = trace();
    T.valid = false;
    T.records.clear();
    T.children.clear();
    T.roots.clear();
    for (auto& l : F.layers) {
        l.nodes.clear();
        spareNodeLists().push_back(std::move(l.nodes));
    }
    F.layers.clear();
    F.nodes.clear();
    F.index.clear();
    F.indexed = false;
    for (Canvas* c : roots) {
        float s = c->scaleFactor();
        addLayer(F, c->sortingOrder);
        Rect rootRect{0, 0, W / s, H / s};
        auto& rt = rectOf(c->object());
        Context ctx;
        ctx.parent = rootRect;
        ctx.map.scale = {s, s};
        ctx.clip = Rect{0, 0, W, H};
        ctx.layer = int(F.layers.size()) - 1;
        T.roots.push_back({c, c->handleSlot(), c->handleGeneration(), s, c->sortingOrder, int(T.records.size())});
        visit(c->object(), ctx, true, -1);
        rt.setComputed(rootRect, {0, 0, W, H}, s);
    }
    std::stable_sort(F.layers.begin(), F.layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<int> base(F.layers.size());
    for (auto& l : F.layers) {
        const int first = int(F.nodes.size());
        base[size_t(l.seq)] = first;
        F.nodes.insert(F.nodes.end(), l.nodes.begin(), l.nodes.end());
        for (size_t i = size_t(first); i < F.nodes.size(); ++i) {
            F.nodes[i].last += first;
            F.nodes[i].order = int(i);
        }
    }
    for (auto& r : T.records)
        if (r.visited) r.node = base[size_t(r.layer)] + r.indexInLayer;
    T.width = int(W);
    T.height = int(H);
    T.valid = true;
}

/// Whether walking the UI now would meet the same elements in the same order as the last layout did: the same
/// root canvases at the same scale and screen size, and below them the same objects with the same components,
/// activity, children and sorting.
bool sameWalk(const std::vector<Canvas*>& roots, int W, int H) {
    const auto& T = trace();
    if (!T.valid || W != T.width || H != T.height || roots.size() != T.roots.size()) return false;
    for (size_t i = 0; i < roots.size(); ++i) {
        const RootRecord& r = T.roots[i];
        const Canvas* c = roots[i];
        if (c != r.canvas || c->handleSlot() != r.slot || c->handleGeneration() != r.generation ||
            c->sortingOrder != r.sortingOrder || !sameBits(c->scaleFactor(), r.scale) ||
            T.records[size_t(r.record)].object != &c->object())
            return false;
    }
    // Each record's object is a root canvas's or among the children of an earlier record found unchanged, so
    // it is still alive when it is read.
    for (const Record& r : T.records) {
        const Object& o = *r.object;
        if (o.handleSlot() != r.slot || o.handleGeneration() != r.generation ||
            o.componentsVersion() != r.componentsVersion || o.activeSelf() != r.activeSelf ||
            o.destroyPending() != r.destroyPending)
            return false;
        if (!r.activeSelf || r.destroyPending || !r.parts.rect) continue;
        if (!r.root)
            if (const auto* cv = static_cast<const Canvas*>(r.parts.canvas)) {
                if (cv->enabled() != r.visited) return false;
                if (r.visited && (cv->overrideSorting != r.overrideSorting ||
                                  (r.overrideSorting && cv->sortingOrder != r.sortingOrder)))
                    return false;
            }
        if (!r.visited) continue;
        const auto* rt = static_cast<const RectTransform*>(r.parts.rect);
        if (rt->childrenPlacedOnDemand != r.placedOnDemand) return false;
        if (r.placedOnDemand) continue;
        const auto& kids = o.children();
        if (kids.size() != r.childCount ||
            !std::equal(kids.begin(), kids.end(), T.children.begin() + std::ptrdiff_t(r.childrenAt)))
            return false;
    }
    return true;
}

/// Lays out again over the last layout's walk, when it still holds: each element whose own fields, or whose
/// parent's place for it, differ from what the last layout read is laid out again in place; the others keep
/// their nodes and rects, which are what laying them out again would give. Elements with a fitter or a
/// layout group are laid out again also when what those read of other elements (contents' and children's
/// sizes, texts, pictures, settings) changed; a group that moves a child changes the child's fields, which
/// lays the child out again.
/// False when the game's code it ran changed what the walk meets.
bool relayout(float W, float H) {
    auto& F = frame();
    auto& T = trace();
    const uint64_t version = Object::hierarchyVersion();
    F.bound.clear();
    F.typing = false;
    F.plain = true;
    T.moved.assign(T.records.size(), 0);
    static std::string key;
    for (const RootRecord& root : T.roots) {
        bool rootLaidOut = false;
        const int end = T.records[size_t(root.record)].end;
        for (int i = root.record; i < end; ++i) {
            Record& r = T.records[size_t(i)];
            if (!r.visited) continue;
            Object& o = *r.object;
            if (r.parts.controls) runControls(o, r.parts);
            auto& rt = *static_cast<RectTransform*>(r.parts.rect);
            const Inputs in = inputsOf(o, r.parts, rt);
            const bool placeMoved = r.parent >= 0 && T.moved[size_t(r.parent)];
            const bool reads = in.flags & (kFitterOn | kLayoutOn);
            if (reads) dependencyKey(r.parts, in, key);
            if (!placeMoved && sameBits(in, r.in) && (!reads || key == T.keys[size_t(i)])) continue;
            if (reads) T.keys[size_t(i)].swap(key);
            Context ctx = r.parent >= 0 ? T.records[size_t(r.parent)].child : r.ctx;
            ctx.layer = r.ctx.layer;
            Context child;
            layOut(o, r.parts, rt, ctx, r.root, F.nodes[size_t(r.node)], child);
            T.moved[size_t(i)] = !sameBits(child, r.child);
            r.in = in;
            r.ctx = ctx;
            r.child = child;
            if (r.root) rootLaidOut = true;
        }
        if (rootLaidOut) {
            const float s = root.scale;
            rectOf(root.canvas->object()).setComputed(Rect{0, 0, W / s, H / s}, {0, 0, W, H}, s);
        }
    }
    return Object::hierarchyVersion() == version;
}
}  // namespace

CanvasGroup* canvasGroupOf(const Object& o) { return static_cast<CanvasGroup*>(partsOf(o).group); }

void layout() {
    auto& F = frame();
    auto& all = canvases();
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    static std::vector<Canvas*> roots;
    roots.clear();
    for (auto& c : all)
        if (!c->destroyPending() && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c.get());
    const int w = screen::width(), h = screen::height();
    const float W = float(w), H = float(h);
    if (!sameWalk(roots, w, h) || !relayout(W, H)) {
        F.bound.clear();
        F.typing = false;
        F.plain = true;
        fullLayout(roots, W, H);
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

uint64_t elementsLaidOut() { return detail::laidOutCount(); }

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

/// The objects each pointer is over, from the element hit up to its root: the mouse wherever it is over the
/// window, a finger while it touches.
std::map<int, std::vector<Ref<Object>>>& hovered() {
    static std::map<int, std::vector<Ref<Object>>> h;
    return h;
}

/// Moves pointer `id` onto the element hit at `pos` (none when `over` is false): the objects it leaves get
/// exit events and those it comes onto get enter events, each from the element up, and an object both under
/// the old and the new element gets neither.
void hoverTo(int id, Vec2 pos, bool over) {
    std::vector<Ref<Object>> now;
    if (over)
        if (auto hit = raycast(pos))
            for (Object* o = hit.object.get(); o; o = o->parentPtr()) now.push_back(o->ref());
    auto& was = hovered()[id];
    if (now == was) {
        if (now.empty()) hovered().erase(id);
        return;
    }
    std::vector<Ref<Object>> left;
    for (auto& o : was)
        if (o && std::find(now.begin(), now.end(), o) == now.end()) left.push_back(o);
    std::vector<Ref<Object>> came;
    for (auto& o : now)
        if (std::find(was.begin(), was.end(), o) == was.end()) came.push_back(o);
    if (now.empty())
        hovered().erase(id);
    else
        was = now;
    PointerEvent e;
    e.pointerId = id;
    e.position = pos;
    auto send = [&](const std::vector<Ref<Object>>& objects, const char* what,
                    void (PointerHandler::*fn)(const PointerEvent&)) {
        for (auto& o : objects) {
            if (!o) continue;
            for (PointerHandler* h : handlersOf(*o)) runtime::guarded(what, asComponent(h), [&] { (h->*fn)(e); });
        }
    };
    send(left, "onPointerExit", &PointerHandler::onPointerExit);
    send(came, "onPointerEnter", &PointerHandler::onPointerEnter);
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
    // A key or pad button, by its pointer and whether it went down, is held or came up this frame; one that
    // is `ignored` (a key while text is typed) presses nothing but still lets go.
    auto follow = [&](int pid, input::Key k, input::PadButton b, bool down, bool held, bool up, bool ignored) {
        // Neither down, held nor released this frame, it only lets go of a control it still presses: most
        // keys and buttons, most frames.
        if (!down && !held && !up) {
            if (pointers().count(pid)) release(pid);
            return;
        }
        if (down && !ignored)
            press(pid, k, b);
        else if (held && !up && !ignored)
            keepHeld(pid, k, b);
        if (up || (!held && pointers().count(pid))) release(pid);
    };
    for (int i = 1; i < int(input::Key::Count); ++i) {
        auto k = input::Key(i);
        follow(keyPointer(k), k, input::PadButton::None, input::keyDown(k), input::key(k), input::keyUp(k), typing);
    }
    for (int i = 1; i < int(input::PadButton::Count); ++i) {
        auto b = input::PadButton(i);
        follow(padPointer(b), input::Key::None, b, input::padButtonDown(b), input::padButton(b), input::padButtonUp(b),
               false);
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
        const bool finger = s.id != input::kMousePointer;
        switch (s.phase) {
            case input::PointerPhase::Down:
                if (finger) hoverTo(s.id, s.position, true);
                pointerDown(s.id, s.position);
                break;
            case input::PointerPhase::Move:
                if (finger) hoverTo(s.id, s.position, true);
                pointerMove(s.id, s.position);
                break;
            case input::PointerPhase::Up:
            case input::PointerPhase::Cancel:
                pointerUp(s.id, s.position, s.phase == input::PointerPhase::Cancel);
                if (finger) hoverTo(s.id, s.position, false);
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
    // The mouse is over whatever lies under it, moved or not: the screen may have moved under it.
    hoverTo(input::kMousePointer, input::mousePosition(), input::mouseOverWindow());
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
    hovered().clear();
    frame() = {};
    trace() = {};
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
