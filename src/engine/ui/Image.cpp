/*
 * Turns an image's settings into quads for the draw list, and answers pointer hits and size
 * requests. Drawing and hit testing both start from drawnRect, so an image narrowed to keep its
 * aspect is also hit only where it shows. The draw call works out one colour and one rounded-box
 * shape, then cuts the rect into pieces according to the image type. Those pieces share the same
 * small helpers, which pair screen positions with texture coordinates.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace hy {

namespace {
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// The boundary point of a rect in a direction from a centre inside it.
Vec2 edgePoint(Rect r, Vec2 c, float deg) {
    // Follows the ray to the nearest side it faces. From (0.5, 0.5) in a unit square at 45
    // degrees, both sides give t = 0.707 and the point is (1, 1). The 1e-6 thresholds ignore
    // rounding noise: from a centre on the bottom edge at 180 degrees, a tiny negative sine would
    // otherwise give t = 0 and pull the point back to the centre.
    float a = deg * kDeg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    return c + d * t;
}
}  // namespace

Rect Image::drawnRect() const {
    auto rt = get<RectTransform>();
    if (!rt) return {};
    Rect r = rt->screenRect();
    if (preserveAspect && texture && texture->width() > 0 && texture->height() > 0) {
        // The aspect is that of the part of the texture shown. With a 200 × 100 texture shown
        // whole, the aspect is 2; a 300 × 100 rect is too wide, so the width becomes 200 and a
        // pivot of 0.5 puts 50 of the spare 100 on the left.
        float aspect = float(texture->width()) * uvRect.width / (float(texture->height()) * uvRect.height);
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * rt->pivot.x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * rt->pivot.y;
            r.height = h;
        }
    }
    return r;
}

bool Image::hitTest(Vec2 p) const {
    Rect r = drawnRect();
    if (!r.contains(p)) return false;
    auto rt = get<RectTransform>();
    float radius = cornerRadius * (rt ? rt->computedScale() : 1.f);
    if (radius <= 0) return true;
    radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
    // q is how far the point lies beyond the inner box that the corner circles are centred on. In
    // a 100 × 60 rect with radius 10, a point (48, 28) from the centre gives q = (8, 8), whose
    // length 11.3 is over 10: inside the rect but outside the rounded corner. Beside a straight
    // edge one part of q is clamped to 0.
    Vec2 q = glm::abs(p - r.center()) - (r.size() * 0.5f - Vec2{radius});
    return glm::length(glm::max(q, Vec2{0})) <= radius;
}

float Image::preferredSize(int axis) {
    if (!texture) return -1;
    // A texture 128 texels wide at 2 pixels per unit asks for 64 units. The uvRect and the image
    // type play no part.
    return float(axis == 0 ? texture->width() : texture->height()) / std::max(pixelsPerUnit, 1e-6f);
}

void Image::appendSizeKey(std::string& key) {
    using ui::detail::appendKey;
    appendKey(key, texture.get());
    // The size goes in beside the pointer, so that the same texture object with a new size also
    // changes the key.
    if (texture) {
        appendKey(key, texture->width());
        appendKey(key, texture->height());
    }
    appendKey(key, pixelsPerUnit);
}

void Image::draw(ui::DrawList& out, Color tint) {
    auto rt = get<RectTransform>();
    if (!rt) return;
    Rect r = drawnRect();
    if (r.empty()) return;
    float scale = rt->computedScale();
    Color c = mul(mul(color, transitionTint()), tint);
    // A see-through fill still has to be drawn when there is an outline.
    if (c.a <= 0.001f && outlineWidth <= 0) return;
    float radius = std::min(cornerRadius * scale, std::min(r.width, r.height) * 0.5f);
    std::shared_ptr<const Texture> tex = texture;
    out.use(tex ? ui::UiTextureKind::Texture : ui::UiTextureKind::White, tex);
    Rect uv = uvRect;
    Vec2 centre = r.center(), half = r.size() * 0.5f;
    auto vtx = [&](Vec2 p, Vec2 t) {
        // The centre, half size and radius are those of the whole rect, not of the piece being
        // drawn, so slices and partial fills are shaped by the image's own corners. The outline
        // takes `tint` but not `color` or the transition tint.
        return ui::boxVertex(p, t, c, centre, half, radius, outlineWidth * scale, mul(outlineColor, tint));
    };
    auto part = [&](Rect q, Rect t) {
        // Pieces without area are dropped, such as the edge slices of a border of 0.
        if (q.width <= 0 || q.height <= 0) return;
        out.quad(vtx(q.min(), t.min()), vtx({q.x, q.yMax()}, {t.x, t.yMax()}), vtx(q.max(), t.max()),
                 vtx({q.xMax(), q.y}, {t.xMax(), t.y}));
    };
    auto uvAt = [&](Vec2 p) { return uv.min() + (p - r.min()) / r.size() * uv.size(); };

    switch (type) {
        case Type::Simple:
            part(r, uv);
            break;
        case Type::Tiled: {
            Vec2 tile = tex ? Vec2{float(tex->width()), float(tex->height())} / std::max(pixelsPerUnit, 1e-6f) * scale
                            : r.size();
            // One quad covers the rect, with texture coordinates that run past the uvRect: a
            // 64-texel tile at scale 1 in a rect 160 pixels wide gives a width of 2.5 repeats.
            // Without a texture the tile is the rect itself, so the coordinates stay as they are.
            Rect t{uv.x, uv.y, uv.width * r.width / std::max(tile.x, 1e-6f),
                   uv.height * r.height / std::max(tile.y, 1e-6f)};
            part(r, t);
            break;
        }
        case Type::Sliced: {
            Vec2 texSize = tex ? Vec2{float(tex->width()), float(tex->height())} : Vec2{1, 1};
            float k = scale / std::max(pixelsPerUnit, 1e-6f);
            // Borders in pixels (left, bottom, right, top), shrunk together when the rect is too small.
            Vec4 b = border * k;
            // Left and right borders of 20 pixels in a rect 30 wide give sx = 0.75, so each
            // becomes 15 and the middle column vanishes. Without this the columns would overlap.
            // The texture coordinates below use the unshrunk border, so the whole border art is
            // squeezed in.
            float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.f;
            float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.f;
            b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;
            float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
            float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
            Vec4 tb = border / Vec4{texSize.x, texSize.y, texSize.x, texSize.y};
            float us[4] = {uv.x, uv.x + tb.x * uv.width, uv.xMax() - tb.z * uv.width, uv.xMax()};
            float vs[4] = {uv.y, uv.y + tb.y * uv.height, uv.yMax() - tb.w * uv.height, uv.yMax()};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    part({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
            break;
        }
        case Type::Filled: {
            float amount = clamp01(fillAmount);
            // An empty fill draws nothing, not even the outline. Stopping here also keeps `sweep`,
            // which is divided by below, away from zero.
            if (amount <= 0) break;
            if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
                Rect q = r;
                int ax = fillMethod == FillMethod::Horizontal ? 0 : 1;
                float len = r.size()[ax] * amount;
                if (ax == 0) {
                    if (fillOrigin == 1) q.x = r.xMax() - len;
                    q.width = len;
                } else {
                    if (fillOrigin == 1) q.y = r.yMax() - len;
                    q.height = len;
                }
                // The texture is cut along with the rect, so a partial fill uncovers the picture
                // instead of squeezing it.
                Vec2 a = uvAt(q.min()), b2 = uvAt(q.max());
                part(q, Rect::fromMinMax(a, b2));
                break;
            }
            // Radial fills: a fan about a centre, from a start angle through amount × the range. Angles are taken
            // in the rect's own unit square, so that half a fill is half the rect whatever its shape.
            Vec2 ctr;
            float start, range;
            if (fillMethod == FillMethod::Radial360) {
                ctr = {0.5f, 0.5f};
                range = 360;
                static const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
                start = starts[std::clamp(fillOrigin, 0, 3)];
            } else if (fillMethod == FillMethod::Radial180) {
                range = 180;
                // The centre is the middle of the origin's edge, and the start is where a
                // clockwise half turn begins: from the bottom edge it runs from 180 (left) over 90
                // (top) to 0 (right).
                static const Vec2 mids[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
                static const float starts[4] = {180, 270, 0, 90};
                int o = std::clamp(fillOrigin, 0, 3);
                ctr = mids[o];
                start = starts[o];
            } else {
                range = 90;
                static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                static const float starts[4] = {90, 0, 270, 180};
                int o = std::clamp(fillOrigin, 0, 3);
                ctr = corners[o];
                start = starts[o];
            }
            // Angles grow anticlockwise; clockwise fills sweep down from the start, anticlockwise ones sweep up from
            // the far edge of a part circle (or from the same start for a whole one).
            float sweep = range * amount * (fillClockwise ? -1.f : 1.f);
            // For Radial90 from the bottom left (start 90) at amount 0.5, a clockwise fill runs
            // from 90 down to 45 and an anticlockwise one from 0 up to 45.
            float from = !fillClockwise && range < 360 ? start - range : start;
            std::vector<float> angles;
            int steps = std::max(4, int(std::ceil(std::fabs(sweep) / 5.f)));
            for (int i = 0; i <= steps; ++i) angles.push_back(from + sweep * float(i) / float(steps));
            // Corners exactly, so that the edges stay straight.
            for (Vec2 cn : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}) {
                Vec2 d = cn - ctr;
                // A centre that is itself a corner has no direction to be sorted by.
                if (glm::length(d) < 1e-4f) continue;
                float a = std::atan2(d.y, d.x) * kRad2Deg;
                // atan2 gives -180 to 180, but a sweep can lie outside that, so the angle is tried
                // at several whole turns. For a full clockwise circle from 270, the bottom-left
                // corner at -135 counts as 225, with t = 0.125. The strict bounds leave out
                // corners that the sweep's own end points already cover.
                for (float k2 : {-720.f, -360.f, 0.f, 360.f, 720.f}) {
                    float t = (a + k2 - from) / sweep;
                    if (t > 0 && t < 1) angles.push_back(a + k2);
                }
            }
            // Sorting by progress along the sweep works both ways round, as a negative sweep turns
            // falling angles into rising progress.
            std::sort(angles.begin(), angles.end(),
                      [&](float x, float y) { return (x - from) / sweep < (y - from) / sweep; });
            Rect unit{0, 0, 1, 1};
            auto toScreen = [&](Vec2 u) { return r.min() + u * r.size(); };
            std::vector<Vec2> pts{toScreen(ctr)}, uvs{uvAt(toScreen(ctr))};
            for (float a : angles) {
                Vec2 p = toScreen(edgePoint(unit, ctr, a));
                pts.push_back(p);
                uvs.push_back(uvAt(p));
            }
            // Fans need the rounded-box data too; draw them as triangles through quads of a degenerate corner.
            for (size_t i = 1; i + 1 < pts.size(); ++i)
                out.quad(vtx(pts[0], uvs[0]), vtx(pts[i], uvs[i]), vtx(pts[i + 1], uvs[i + 1]),
                         vtx(pts[i + 1], uvs[i + 1]));
            break;
        }
    }
}

}  // namespace hy
