#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"

namespace hy {

namespace ui {
class DrawList;
struct UiVertex;

namespace detail {
/// Appends a value's bytes to a key the layout compares with the last one it read, to skip work whose inputs
/// are as they were.
template <class T>
void appendKey(std::string& key, const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    key.append(reinterpret_cast<const char*>(&v), sizeof(T));
}
inline void appendKey(std::string& key, const Vec2& v) {
    appendKey(key, v.x);
    appendKey(key, v.y);
}
inline void appendKey(std::string& key, const std::string& s) {
    appendKey(key, s.size());
    key.append(s);
}
}  // namespace detail
}  // namespace ui

/// Something a UI element draws. Graphics draw in hierarchy order (later on top) within their canvas, and
/// take pointer hits inside their rect when `raycastTarget` is set.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    /// Adds the graphic's triangles, in screen pixels, with `tint` (groups' alpha, transitions) applied.
    virtual void draw(ui::DrawList& out, Color tint) = 0;
    /// What the graphic would like to be along an axis (0 x, 1 y), in canvas units; -1 when it has no wish.
    virtual float preferredSize(int /*axis*/) { return -1; }
    /// Appends everything `preferredSize` reads to `key` (see ui::detail::appendKey): the layout lays out
    /// again what reads the size only when the key changes.
    virtual void appendSizeKey(std::string& /*key*/) {}
    /// Whether a screen point hits the graphic (its rect by default).
    virtual bool hitTest(Vec2 screenPoint) const;

    /// The tint a Selectable transition puts on top of `color`, with its fade.
    Color transitionTint() const { return transitionTint_; }
    void setTransitionTint(Color c) { transitionTint_ = c; }

    void onCreate() override;

private:
    Color transitionTint_{1, 1, 1, 1};
};

/// Changes the triangles that the graphics of its object have just drawn (colours, positions), each time they
/// are drawn. Effects run in the order they were added, on the object's own axes (before a rotation).
class MeshEffect : public Component {
public:
    /// `vertices[first..]` are this object's; `groupAlpha` is the fade of the groups it lies in.
    virtual void modifyMesh(std::vector<ui::UiVertex>& vertices, size_t first, float groupAlpha) = 0;
};

}  // namespace hy
