#pragma once
#include "engine/scene/Object.h"

namespace hy {

/// Where content sits within a box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// The fraction (0 left/bottom … 1 right/top) of a box at which an anchor places content.
Vec2 anchorFraction(TextAnchor a);

/// Spacing inside a layout group, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Overrides the sizes a layout group reads from an element. Values below 0 are unset.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

/// Places its active children in a row, a column or a grid. Children with a LayoutElement that ignores
/// layout keep their own place.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Lays the children out now (the UI system does it each frame before drawing and hit tests).
    virtual void layout() = 0;
    /// The size the children want along an axis (0 x, 1 y), padding included.
    virtual float preferredSize(int axis) = 0;
    virtual float minSize(int axis) { return preferredSize(axis); }
    /// The children that take part in layout.
    std::vector<Object*> layoutChildren() const;
    /// Appends to `key` everything `preferredSize` and `minSize` read (the settings, the group's size, which
    /// children take part and their sizes) and, when `placing`, what `layout` reads and writes besides: the
    /// group's rect and its children's places. The UI lays the group out again only when the key changes.
    virtual void appendKey(std::string& key, bool placing);
};

/// Lays children in a row (horizontal) or column (vertical).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    void layout() override;
    float preferredSize(int axis) override;
    float minSize(int axis) override;
    void appendKey(std::string& key, bool placing) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    /// The children's sizes along `axis` (each as `childSize` gives it, where the group controls it) with
    /// the spacing and padding.
    float childrenSize(int axis, float (*childSize)(Object&, int));
    bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

/// Lays children in cells of one size.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void layout() override;
    float preferredSize(int axis) override;
    void appendKey(std::string& key, bool placing) override;
    /// Columns and rows the current size gives.
    void gridShape(int& columns, int& rows);
};

/// Sizes its RectTransform to what its content wants: its layout group's preferred size, or its Text's.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Applies the fit now (the UI system does it each frame before layout groups).
    void fit();
    /// Appends to `key` everything `fit` reads; the UI fits again only when the key changes.
    void appendKey(std::string& key);
};

namespace ui {
/// The size an element wants along an axis, as layout groups read it: LayoutElement first, then a layout
/// group or Text or Image on the object, else its current size (preferred) or 0 (min, flexible).
float preferredSize(Object& o, int axis);
float minSize(Object& o, int axis);
float flexibleSize(Object& o, int axis);
/// Appends to `key` everything the three above read of an element.
void appendSizeKey(Object& o, std::string& key);

/// Mirrors a UI subtree left for right, for scripts written right to left: every element's place across its
/// parent, rows and grids (they start from the other side), paddings, the alignment of children and texts,
/// sliders' directions and horizontal fills. Sizes, pictures and letters stay as they are. Mirroring twice
/// restores the layout.
void mirrorHorizontally(Object& root);
}  // namespace ui

}  // namespace hy
