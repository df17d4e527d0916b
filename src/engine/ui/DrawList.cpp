/*
 * Gathers quads into shared vertex and index arrays, cut into batches where the texture or clip
 * rect changes. use() and setClip() just record state and mark it dirty; the next quad then opens
 * a batch, so changes with nothing drawn between them add none. Draw order is call order.
 */
#include "engine/ui/DrawList.h"

namespace hy::ui {

void DrawList::clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    kind_ = UiTextureKind::White;
    tex_.reset();
    clip_ = {-1e9f, -1e9f, 2e9f, 2e9f};
    clipRadius_ = 0;
    dirty_ = true;
}

void DrawList::use(UiTextureKind kind, const std::shared_ptr<const Texture>& texture) {
    if (kind == kind_ && texture == tex_) return;
    kind_ = kind;
    tex_ = texture;
    dirty_ = true;
}

void DrawList::setClip(Rect c, float radius) {
    clipRadius_ = radius;
    // A new radius alone keeps the batch, because stamp() carries it in the vertices.
    if (c == clip_) return;
    clip_ = c;
    dirty_ = true;
}

void DrawList::stamp(UiVertex& v) const {
    if (clipRadius_ <= 0) return;
    v.clipRect = {clip_.x, clip_.y, clip_.xMax(), clip_.yMax()};
    v.clipRadius = clipRadius_;
}

UiBatch& DrawList::current() {
    if (dirty_ || batches.empty()) {
        if (!batches.empty() && batches.back().indexCount == 0) batches.pop_back();
        UiBatch b;
        b.kind = kind_;
        b.texture = tex_.get();
        // Shared ownership keeps the raw pointer above valid while the batch exists.
        b.keep = tex_;
        b.clip = clip_;
        b.firstIndex = uint32_t(indices.size());
        batches.push_back(b);
        dirty_ = false;
    }
    return batches.back();
}

void DrawList::quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
    // Leaves before current(), so a quad under an empty clip adds no batch.
    if (clip_.empty()) return;
    UiBatch& batch = current();
    uint32_t base = uint32_t(vertices.size());
    for (const UiVertex* v : {&a, &b, &c, &d}) {
        vertices.push_back(*v);
        stamp(vertices.back());
    }
    // Two triangles sharing the a-c diagonal; with 4 vertices already stored, they are 4 5 6 and 4
    // 6 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    batch.indexCount += 6;
}

UiVertex boxVertex(Vec2 p, Vec2 uv, Color c, Vec2 centre, Vec2 half, float radius, float outline, Color outlineColor) {
    UiVertex v;
    v.position = p;
    v.uv = uv;
    v.color = c.vec();
    v.local = p - centre;
    v.halfSize = half;
    v.radius = radius;
    v.outline = outline;
    v.outlineColor = outlineColor.vec();
    return v;
}

void DrawList::rect(Rect r, Color c, float radius, float outline, Color oc) {
    if (r.empty()) return;
    use(UiTextureKind::White);
    Vec2 ctr = r.center(), half = r.size() * 0.5f;
    // Capped at half the shorter side: a 100 by 20 box asked for radius 16 gets 10.
    radius = std::min(radius, std::min(half.x, half.y));
    quad(boxVertex(r.min(), {0, 0}, c, ctr, half, radius, outline, oc),
         boxVertex({r.x, r.yMax()}, {0, 1}, c, ctr, half, radius, outline, oc),
         boxVertex(r.max(), {1, 1}, c, ctr, half, radius, outline, oc),
         boxVertex({r.xMax(), r.y}, {1, 0}, c, ctr, half, radius, outline, oc));
}

}  // namespace hy::ui
