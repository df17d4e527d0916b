/*
 * Works out the sizes UI elements ask for and places the children of rows, columns and grids to
 * match. Sizes are gathered from the bottom up: an element's LayoutElement answers first, then its
 * layout group, which asks its own children the same way. Placement runs from the top down:
 * `layout` divides the group's rect and `place` writes each child's RectTransform, so an outer
 * group has to be laid out before the groups inside it. The `appendKey` functions collect the
 * inputs of that work, so a setting newly read by `layout` or `fit` has to be added there too.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hy {

// Relies on the order of TextAnchor, three columns to a row from the top left. MiddleRight is 5: 5
// % 3 = 2 gives x = 1, and 5 / 3 = 1 gives y = 0.5.
Vec2 anchorFraction(TextAnchor a) {
    int i = int(a);
    return {float(i % 3) * 0.5f, 1.f - float(i / 3) * 0.5f};
}

// Callers use the RectTransform of these children without checking for it, so the filter on it
// must stay. A disabled LayoutElement cannot take its object out of the layout.
std::vector<Object*> LayoutGroup::layoutChildren() const {
    std::vector<Object*> out;
    for (Object* c : object().children()) {
        if (!c->activeSelf() || c->destroyPending() || !c->get<RectTransform>()) continue;
        if (auto le = c->get<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(c);
    }
    return out;
}

namespace ui {
namespace {
// A disabled component is treated like an absent one; the size functions and the key both go
// through here so that they agree.
Ref<LayoutElement> element(Object& o) {
    auto le = o.get<LayoutElement>();
    return le && le->enabled() ? le : Ref<LayoutElement>();
}
Ref<LayoutGroup> group(Object& o) {
    auto g = o.get<LayoutGroup>();
    return g && g->enabled() ? g : Ref<LayoutGroup>();
}
}  // namespace

// Zero is a set value and ends the search; a negative one falls through to the group. Graphics
// have no say in the minimum.
float minSize(Object& o, int axis) {
    if (auto le = element(o)) {
        float v = axis == 0 ? le->minWidth : le->minHeight;
        if (v >= 0) return v;
    }
    if (auto g = group(o)) return g->minSize(axis);
    return 0;
}

// The minimum wins over a smaller preference: minWidth 50 with preferredWidth 30 gives 50. An
// enabled group hides the object's own graphics, and among several graphics the largest counts.
float preferredSize(Object& o, int axis) {
    float mn = minSize(o, axis);
    if (auto le = element(o)) {
        float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (v >= 0) return std::max(v, mn);
    }
    if (auto g = group(o)) return std::max(g->preferredSize(axis), mn);
    // Starts below any real size, so an object with no enabled graphic ends up with its minimum.
    float best = -1;
    for (auto& gr : o.getAll<Graphic>())
        if (gr->enabled()) best = std::max(best, gr->preferredSize(axis));
    return std::max(best, mn);
}

float flexibleSize(Object& o, int axis) {
    if (auto le = element(o)) {
        float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (v >= 0) return v;
    }
    return 0;
}

// Has to follow the same branches as the size functions above. The presence flags keep an element
// that lost its LayoutElement or group from giving the key it had before.
void appendSizeKey(Object& o, std::string& key) {
    using detail::appendKey;
    auto le = element(o);
    appendKey(key, bool(le));
    if (le)
        for (float v : {le->minWidth, le->minHeight, le->preferredWidth, le->preferredHeight, le->flexibleWidth,
                        le->flexibleHeight})
            appendKey(key, v);
    auto g = group(o);
    appendKey(key, bool(g));
    if (g) {
        // Recurses through nested groups, so a change deep in the tree also changes the keys of
        // the groups around it. Graphics are skipped after this because `preferredSize` does not
        // reach them either.
        g->appendKey(key, false);
        return;
    }
    for (auto& gr : o.getAll<Graphic>()) {
        appendKey(key, gr->enabled());
        if (gr->enabled()) gr->appendSizeKey(key);
    }
}
}  // namespace ui

void LayoutGroup::appendKey(std::string& key, bool placing) {
    using ui::detail::appendKey;
    appendKey(key, padding);
    appendKey(key, childAlignment);
    auto rt = get<RectTransform>();
    appendKey(key, rt ? rt->rect() : Rect{});
    if (placing && rt) appendKey(key, rt->canvasRect());
    // Child pointers go in by order, so adding, removing or reordering children changes the key
    // even when their sizes are equal.
    for (Object* k : layoutChildren()) {
        appendKey(key, k);
        ui::appendSizeKey(*k, key);
        auto krt = k->get<RectTransform>();
        appendKey(key, krt->rect());
        // These are the fields `place` writes; with them in the key, a child moved by other code
        // is put back by the next layout.
        if (placing)
            for (Vec2 v : {krt->anchorMin, krt->anchorMax, krt->pivot, krt->sizeDelta, krt->anchoredPosition})
                appendKey(key, v);
    }
}

void LinearLayoutGroup::appendKey(std::string& key, bool placing) {
    LayoutGroup::appendKey(key, placing);
    using ui::detail::appendKey;
    appendKey(key, spacing);
    for (bool b : {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight,
                   childScaleWidth, childScaleHeight, reverseArrangement, vertical_})
        appendKey(key, b);
}

void GridLayoutGroup::appendKey(std::string& key, bool placing) {
    LayoutGroup::appendKey(key, placing);
    using ui::detail::appendKey;
    appendKey(key, cellSize);
    appendKey(key, spacing);
    appendKey(key, startCorner);
    appendKey(key, startAxis);
    appendKey(key, constraint);
    appendKey(key, constraintCount);
}

void ContentSizeFitter::appendKey(std::string& key) {
    using ui::detail::appendKey;
    appendKey(key, horizontalFit);
    appendKey(key, verticalFit);
    ui::appendSizeKey(object(), key);
    if (auto rt = get<RectTransform>()) appendKey(key, rt->canvasRect());
    // The parent's rect matters because `setSizeWithCurrentAnchors` subtracts the part of the size
    // that the anchors take from the parent.
    Object* p = object().parentPtr();
    auto prt = p ? p->get<RectTransform>() : Ref<RectTransform>();
    appendKey(key, prt ? prt->canvasRect() : Rect{});
}

namespace {
float currentSize(Object& o, int axis) {
    auto rt = o.get<RectTransform>();
    return rt ? rt->rect().size()[axis] : 0.f;
}

/// Places a child given its bottom-left corner and size in the parent's frame (parent's bottom-left at 0).
void place(Object& child, Vec2 bottomLeft, Vec2 size) {
    auto rt = child.get<RectTransform>();
    if (!rt) return;
    // A child left where it was keeps the rect its last layout gave it, and need not be laid out again.
    const Vec2 position = bottomLeft + rt->pivot * size;
    // Compares bits rather than values, so a NaN matches an identical NaN, while 0 and -0 count as
    // different.
    auto same = [](Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof(float) * 2) == 0; };
    if (same(rt->anchorMin, {0, 0}) && same(rt->anchorMax, {0, 0}) && same(rt->sizeDelta, size) &&
        same(rt->anchoredPosition, position))
        return;
    // With both anchors on the parent's bottom-left corner, sizeDelta is the full size and
    // anchoredPosition is the pivot's place. A 100 by 40 child at (10, 20) with a centred pivot
    // gets position (60, 40).
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    // Until the next layout pass computes it, the child's size is what was just set.
    Rect parentRect = child.parentPtr() && child.parentPtr()->get<RectTransform>()
                          ? child.parentPtr()->get<RectTransform>()->canvasRect()
                          : Rect{};
    Rect own{parentRect.x + bottomLeft.x, parentRect.y + bottomLeft.y, size.x, size.y};
    rt->setComputed(own, rt->screenRect(), rt->computedScale());
}
}  // namespace

void LinearLayoutGroup::layout() {
    auto rt = get<RectTransform>();
    if (!rt) return;
    Vec2 size = rt->rect().size();
    auto kids = layoutChildren();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    // `m` is the axis the children run along and `c` the one across it; indexing by them lets the
    // same code serve rows and columns.
    int m = vertical_ ? 1 : 0, c = 1 - m;
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    // Padding measured from the start edge (left, or top) and the end edge.
    float padStart[2] = {padding.left, padding.top}, padEnd[2] = {padding.right, padding.bottom};
    Vec2 af = anchorFraction(childAlignment);
    // Columns start at the top while anchor fractions count from the bottom, hence the flip:
    // UpperLeft is (0, 1) and becomes 0 on both axes.
    float align[2] = {af.x, 1.f - af.y};  // fractions from the start edge

    size_t n = kids.size();
    std::vector<float> mins(n), prefs(n), flexes(n);
    float totalMin = 0, totalPref = 0, totalFlex = 0;
    for (size_t i = 0; i < n; ++i) {
        Object& k = *kids[i];
        if (controlMain) {
            mins[i] = ui::minSize(k, m);
            prefs[i] = std::max(ui::preferredSize(k, m), mins[i]);
            flexes[i] = ui::flexibleSize(k, m);
        } else {
            // An uncontrolled child keeps its size. With minimum and preference equal, its slot
            // cannot shrink, though forced expansion can still widen the slot around it.
            mins[i] = prefs[i] = currentSize(k, m);
            flexes[i] = 0;
        }
        // Forced expansion gives each child at least one share of the spare room; a child that
        // asks for 3 still gets three times as much as a child with 1.
        if (expandMain) flexes[i] = std::max(flexes[i], 1.f);
        totalMin += mins[i];
        totalPref += prefs[i];
        totalFlex += flexes[i];
    }
    float gaps = n > 1 ? spacing * float(n - 1) : 0;
    float inner = size[m] - padStart[m] - padEnd[m] - gaps;
    std::vector<float> slots(n);
    float used = 0;
    for (size_t i = 0; i < n; ++i) {
        if (inner < totalPref) {
            // Too little room moves all children from preferred towards minimum by the same
            // fraction. Minimums 20 and 40, preferences 100 and 60 and 110 units of room give t =
            // 0.5 and slots of 60 and 50. Below the total minimum t stays 0 and the children
            // overflow; equal totals skip the division by zero.
            float t = totalPref > totalMin ? clamp01((inner - totalMin) / (totalPref - totalMin)) : 1.f;
            slots[i] = mins[i] + (prefs[i] - mins[i]) * t;
        } else {
            // Spare room is split by flexible weight: two children preferring 50 with weights 1
            // and 3 in 200 units get 75 and 125.
            slots[i] = prefs[i] + (totalFlex > 0 ? (inner - totalPref) * flexes[i] / totalFlex : 0.f);
        }
        used += slots[i];
    }
    // Room is left over here only when no child is flexible. The clamp makes an overflowing line
    // begin at the start padding whatever the alignment.
    float pos = padStart[m] + std::max(0.f, inner - used) * align[m];
    float crossAvail = size[c] - padStart[c] - padEnd[c];
    for (size_t i = 0; i < n; ++i) {
        Object& k = *kids[i];
        float mainSize = controlMain ? slots[i] : currentSize(k, m);
        // Zero for a controlled child, which fills its slot; another is aligned inside the slot.
        float offMain = (slots[i] - mainSize) * align[m];
        float crossSize;
        if (controlCross) {
            float mn = ui::minSize(k, c), pf = std::max(ui::preferredSize(k, c), mn);
            // Across the line a child either fills the room or takes its preference cut to the
            // room, but in both cases its minimum holds, even if it then sticks out.
            crossSize =
                (expandCross || ui::flexibleSize(k, c) > 0) ? std::max(crossAvail, mn) : std::min(pf, crossAvail);
            crossSize = std::max(crossSize, mn);
        } else {
            crossSize = currentSize(k, c);
        }
        float offCross = padStart[c] + (crossAvail - crossSize) * align[c];
        Vec2 sz, fromStart;  // fromStart: x from the left, y from the top
        sz[m] = mainSize;
        sz[c] = crossSize;
        fromStart[m] = pos + offMain;
        fromStart[c] = offCross;
        // Turns a distance from the top into one from the bottom: in a group 200 high, a child 50
        // high and 30 from the top sits at y = 120.
        place(k, {fromStart.x, size.y - fromStart.y - sz.y}, sz);
        pos += slots[i] + spacing;
    }
}

// Adds sizes along the line and takes the largest across it. A column of heights 20, 30 and 40
// with spacing 5 and padding 10 above and below wants 90 + 10 + 20 = 120.
float LinearLayoutGroup::childrenSize(int axis, float (*childSize)(Object&, int)) {
    auto kids = layoutChildren();
    int m = vertical_ ? 1 : 0;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0;
    for (Object* k : kids) {
        float v = control ? childSize(*k, axis) : currentSize(*k, axis);
        total = axis == m ? total + v : std::max(total, v);
    }
    if (axis == m && kids.size() > 1) total += spacing * float(kids.size() - 1);
    return total + pad;
}

float LinearLayoutGroup::preferredSize(int axis) { return childrenSize(axis, &ui::preferredSize); }

float LinearLayoutGroup::minSize(int axis) { return childrenSize(axis, &ui::minSize); }

// Both results are at least 1, even with no children, so callers can divide by them. The `(n + k -
// 1) / k` form rounds up: 7 children in 3 columns need 3 rows.
void GridLayoutGroup::gridShape(int& columns, int& rows) {
    int n = int(layoutChildren().size());
    auto rt = get<RectTransform>();
    Vec2 size = rt ? rt->rect().size() : Vec2{0};
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(constraintCount, 1);
        rows = std::max(1, (n + columns - 1) / columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(constraintCount, 1);
        columns = std::max(1, (n + rows - 1) / rows);
    } else {
        float w = size.x - padding.left - padding.right;
        float h = size.y - padding.top - padding.bottom;
        if (startAxis == Axis::Horizontal) {
            // k cells have only k - 1 gaps, so one spacing is added to the width before dividing.
            // Cells of 100 with spacing 10 in 320 give 330 / 110 = 3; the small extra keeps float
            // rounding from turning that into 2.
            columns = std::max(1, int(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
            rows = std::max(1, (n + columns - 1) / columns);
        } else {
            rows = std::max(1, int(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
            columns = std::max(1, (n + rows - 1) / rows);
        }
    }
}

void GridLayoutGroup::layout() {
    auto rt = get<RectTransform>();
    if (!rt) return;
    Vec2 size = rt->rect().size();
    auto kids = layoutChildren();
    int cols, rows;
    gridShape(cols, rows);
    int n = int(kids.size());
    // Alignment works on the cells actually filled, not the whole grid: 3 children where 5 columns
    // fit are centred as a block of 3.
    int usedCols = startAxis == Axis::Horizontal ? std::min(cols, n) : std::max(1, (n + rows - 1) / rows);
    int usedRows = startAxis == Axis::Horizontal ? std::max(1, (n + cols - 1) / cols) : std::min(rows, n);
    if (constraint == Constraint::FixedColumnCount) usedCols = std::min(cols, std::max(n, 1));
    Vec2 need{float(usedCols) * cellSize.x + float(std::max(usedCols - 1, 0)) * spacing.x,
              float(usedRows) * cellSize.y + float(std::max(usedRows - 1, 0)) * spacing.y};
    Vec2 avail{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    Vec2 af = anchorFraction(childAlignment);
    float startX = padding.left + (avail.x - need.x) * af.x;
    float startTop = padding.top + (avail.y - need.y) * (1.f - af.y);
    bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col, row;
        if (startAxis == Axis::Horizontal)
            col = i % std::max(cols, 1), row = i / std::max(cols, 1);
        else
            row = i % std::max(rows, 1), col = i / std::max(rows, 1);
        // Starting from the right or bottom flips the index inside the used block, so with 3 used
        // columns the first child goes to column 2.
        if (right) col = usedCols - 1 - col;
        if (lower) row = usedRows - 1 - row;
        float x = startX + float(col) * (cellSize.x + spacing.x);
        float top = startTop + float(row) * (cellSize.y + spacing.y);
        place(*kids[size_t(i)], {x, size.y - top - cellSize.y}, cellSize);
    }
}

// A flexible grid's width cannot come from its current width, so it asks for a nearly square
// shape: 5 children give 3 columns, or 320 with cells of 100 and spacing 10. The height, in
// contrast, uses the columns `gridShape` finds for the current size.
float GridLayoutGroup::preferredSize(int axis) {
    int n = int(layoutChildren().size());
    int cols, rows;
    gridShape(cols, rows);
    if (axis == 0) {
        int c = constraint == Constraint::FixedColumnCount ? cols
                : constraint == Constraint::FixedRowCount  ? std::max(1, (n + rows - 1) / rows)
                                                           : std::max(1, int(std::ceil(std::sqrt(float(n)))));
        return padding.left + padding.right + float(c) * cellSize.x + float(std::max(c - 1, 0)) * spacing.x;
    }
    int r = std::max(1, (n + std::max(cols, 1) - 1) / std::max(cols, 1));
    if (constraint == Constraint::FixedRowCount) r = rows;
    return padding.top + padding.bottom + float(r) * cellSize.y + float(std::max(r - 1, 0)) * spacing.y;
}

void ContentSizeFitter::fit() {
    auto rt = get<RectTransform>();
    if (!rt) return;
    // Width goes first and is stored through `setComputed`, so the height is measured against the
    // new width, which a flexible grid's row count depends on.
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        float v = mode == FitMode::MinSize ? ui::minSize(object(), axis) : ui::preferredSize(object(), axis);
        rt->setSizeWithCurrentAnchors(axis, std::max(v, 0.f));
        Rect r = rt->canvasRect();
        Vec2 sz = r.size();
        float old = sz[axis];
        sz[axis] = std::max(v, 0.f);
        // Keep the pivot where it was until the next pass recomputes the rect.
        Vec2 mn = r.min();
        // Shrinking from 100 to 60 with a pivot of 0.5 moves the left edge right by 20.
        mn[axis] += (old - sz[axis]) * rt->pivot[axis];
        rt->setComputed({mn.x, mn.y, sz.x, sz.y}, rt->screenRect(), rt->computedScale());
    }
}

namespace {
TextAnchor mirrored(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
            return TextAnchor::UpperRight;
        case TextAnchor::UpperRight:
            return TextAnchor::UpperLeft;
        case TextAnchor::MiddleLeft:
            return TextAnchor::MiddleRight;
        case TextAnchor::MiddleRight:
            return TextAnchor::MiddleLeft;
        case TextAnchor::LowerLeft:
            return TextAnchor::LowerRight;
        case TextAnchor::LowerRight:
            return TextAnchor::LowerLeft;
        default:
            return a;
    }
}

void mirrorOne(Object& o) {
    if (auto rt = o.get<RectTransform>()) {
        // The two anchors trade places as they are reflected, which keeps min at or below max: 0.1
        // and 0.4 become 0.6 and 0.9. Their distance is unchanged, so sizeDelta needs no edit.
        float lo = rt->anchorMin.x;
        rt->anchorMin.x = 1 - rt->anchorMax.x;
        rt->anchorMax.x = 1 - lo;
        rt->pivot.x = 1 - rt->pivot.x;
        rt->anchoredPosition.x = -rt->anchoredPosition.x;
    }
    for (auto& c : o.components()) {
        Component* cp = c.get();
        // The checks are separate rather than chained because one component can match several: a
        // HorizontalLayoutGroup needs its padding swapped here and its order reversed below.
        if (auto* g = dynamic_cast<LayoutGroup*>(cp)) {
            std::swap(g->padding.left, g->padding.right);
            g->childAlignment = mirrored(g->childAlignment);
        }
        // Only rows are reversed; a column runs from top to bottom and reads the same in a mirror.
        if (auto* h = dynamic_cast<HorizontalLayoutGroup*>(cp)) h->reverseArrangement = !h->reverseArrangement;
        if (auto* grid = dynamic_cast<GridLayoutGroup*>(cp)) {
            using C = GridLayoutGroup::Corner;
            switch (grid->startCorner) {
                case C::UpperLeft:
                    grid->startCorner = C::UpperRight;
                    break;
                case C::UpperRight:
                    grid->startCorner = C::UpperLeft;
                    break;
                case C::LowerLeft:
                    grid->startCorner = C::LowerRight;
                    break;
                case C::LowerRight:
                    grid->startCorner = C::LowerLeft;
                    break;
            }
        }
        if (auto* t = dynamic_cast<Text*>(cp)) t->alignment = mirrored(t->alignment);
        if (auto* img = dynamic_cast<Image*>(cp); img && img->fillMethod == Image::FillMethod::Horizontal)
            img->fillOrigin = 1 - img->fillOrigin;
        if (auto* sl = dynamic_cast<Slider*>(cp)) {
            if (sl->direction == Slider::Direction::LeftToRight)
                sl->direction = Slider::Direction::RightToLeft;
            else if (sl->direction == Slider::Direction::RightToLeft)
                sl->direction = Slider::Direction::LeftToRight;
        }
    }
    // Goes through inactive children as well, so a panel hidden now is already mirrored when it is
    // shown.
    for (Object* child : o.children()) mirrorOne(*child);
}
}  // namespace

// The root itself is mirrored within its parent too. Only settings change here, so the new places
// of grouped children appear with the next layout.
void ui::mirrorHorizontally(Object& root) { mirrorOne(root); }

}  // namespace hy
