#include "content/world/MapPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"

namespace hy::world {

namespace {

namespace shade {
constexpr Color ground = Color::hex(0x9cbf7e);
constexpr Color pavement = Color::hex(0xdcd8cf);
constexpr Color kerbLine = Color::hex(0xb9b3a6);
constexpr Color downtownLot = Color::hex(0xefe3c8);
constexpr Color park = Color::hex(0x7fc46a);
constexpr Color depot = Color::hex(0xc3c6cc);
constexpr Color deliverySite = Color::hex(0xc9d6e3);
constexpr Color houses = Color::hex(0xe6dcc4);
constexpr Color works = Color::hex(0xcfcbc2);
constexpr Color site = Color::hex(0xd9c7a4);
constexpr Color countryYard = Color::hex(0xd8cdb0);
constexpr Color apron = Color::hex(0xb8bcc2);
constexpr Color water = Color::hex(0x7fb3d1);
constexpr Color yardLane = Color::hex(0xa9acb3);
constexpr Color tank = Color::hex(0xf4f3ef);
constexpr Color tankEdge = Color::hex(0x8d929b);
constexpr Color structure = Color::hex(0x7d838e);
constexpr Color road = Color::hex(0x4a5468);
constexpr Color roadEdge = Color::hex(0x323948);
constexpr Color centreLine = Color::hex(0xf2f0ea);
}  // namespace shade

/// A picture being painted, with coverage-blended shapes. It is opaque throughout, so a pixel keeps red, green
/// and blue alone, at 16 bits a channel: its bytes come out as painting in floats gives them (a few pixels in a
/// million one level apart), in half the memory (the town's picture is four million pixels).
struct Canvas {
    const MapFrame& f;
    std::vector<glm::u16vec3> px;

    static uint16_t level(float v) { return uint16_t(std::clamp(v, 0.f, 1.f) * 65535.f + 0.5f); }
    static glm::u16vec3 levels(Color c) { return {level(c.r), level(c.g), level(c.b)}; }

    explicit Canvas(const MapFrame& frame) : f(frame), px(size_t(frame.width * frame.height), levels(shade::ground)) {}

    Vec2 toPx(Vec3 w) const { return f.toMap(w); }
    void blend(int x, int y, Color c, float a) {
        if (a <= 0 || x < 0 || y < 0 || x >= f.width || y >= f.height) return;
        glm::u16vec3& d = px[size_t(y * f.width + x)];
        a = std::min(a, 1.f) * c.a;
        const Vec3 v = Vec3(d) * (1 / 65535.f);
        d = {level(v.x + (c.r - v.x) * a), level(v.y + (c.g - v.y) * a), level(v.z + (c.b - v.z) * a)};
    }
    /// A thick segment with round ends, `radius` pixels.
    void capsule(Vec2 a, Vec2 b, float radius, Color c) {
        Vec2 lo = glm::min(a, b) - Vec2(radius + 1), hi = glm::max(a, b) + Vec2(radius + 1);
        Vec2 ab = b - a;
        float len2 = std::max(glm::dot(ab, ab), 1e-6f);
        for (int y = std::max(0, int(lo.y)); y <= std::min(f.height - 1, int(hi.y)); ++y)
            for (int x = std::max(0, int(lo.x)); x <= std::min(f.width - 1, int(hi.x)); ++x) {
                Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
                float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
                float d = glm::length(p - (a + ab * t));
                blend(x, y, c, radius - d + 0.5f);
            }
    }
    /// A band `width` pixels wide with square ends.
    void band(Vec2 a, Vec2 b, float width, Color c) {
        Vec2 along = b - a;
        const float len = glm::length(along);
        along = len > 1e-4f ? along / len : Vec2{1, 0};
        const Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
        std::vector<Vec2> corners{a - side, b - side, b + side, a + side};
        fill(corners, c);
    }
    void polyline(const std::vector<Vec3>& pts, float radius, Color c) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) capsule(toPx(pts[i]), toPx(pts[i + 1]), radius, c);
    }
    /// A filled polygon (even-odd), with a soft edge of about a pixel.
    void polygon(const std::vector<Vec3>& pts, Color c) {
        std::vector<Vec2> p;
        for (auto& w : pts) p.push_back(toPx(w));
        fill(p, c);
    }
    /// The same in the picture's pixels.
    void fill(const std::vector<Vec2>& p, Color c) {
        if (p.size() < 3) return;
        Vec2 lo = p[0], hi = p[0];
        for (auto& q : p) lo = glm::min(lo, q), hi = glm::max(hi, q);
        for (int y = std::max(0, int(lo.y)); y <= std::min(f.height - 1, int(hi.y) + 1); ++y)
            for (int x = std::max(0, int(lo.x)); x <= std::min(f.width - 1, int(hi.x) + 1); ++x) {
                Vec2 q{float(x) + 0.5f, float(y) + 0.5f};
                bool inside = false;
                float edge = 1e9f;
                for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                    if ((p[i].y > q.y) != (p[j].y > q.y) &&
                        q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                        inside = !inside;
                    Vec2 ab = p[j] - p[i];
                    float t = std::clamp(glm::dot(q - p[i], ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
                    edge = std::min(edge, glm::length(q - (p[i] + ab * t)));
                }
                float a = inside ? std::min(1.f, edge + 0.5f) : std::max(0.f, 0.5f - edge);
                blend(x, y, c, a);
            }
    }
};

Color lotColour(LotKind k) {
    switch (k) {
        case LotKind::Park:
            return shade::park;
        case LotKind::Depot:
            return shade::depot;
        case LotKind::DeliverySite:
            return shade::deliverySite;
        case LotKind::Houses:
        case LotKind::HousePlot:
        case LotKind::Hospital:
            return shade::houses;
        case LotKind::BuildingSite:
            return shade::site;
        case LotKind::Services:
        case LotKind::Industry:
        case LotKind::Yard:
        case LotKind::Containers:
            return shade::works;
        default:
            return shade::downtownLot;
    }
}

}  // namespace

MapFrame mapFrameOf(const District& d, float ppm, float margin) {
    MapFrame f;
    f.pixelsPerMetre = ppm;
    Vec3 lo = d.area.min(), hi = d.area.max();
    Vec2 size = Vec2{hi.x - lo.x, hi.z - lo.z} + Vec2(2 * margin);
    // No side larger than a texture can be everywhere: a big map is drawn with fewer pixels a metre.
    ppm = std::min(ppm, (kMaxMapPixels - 1) / std::max(size.x, size.y));
    f.pixelsPerMetre = ppm;
    f.width = int(std::ceil(size.x * ppm));
    f.height = int(std::ceil(size.y * ppm));
    f.extent = Vec2{float(f.width), float(f.height)} / ppm;
    f.origin = Vec2{lo.x, lo.z} - Vec2(margin);
    return f;
}

std::shared_ptr<Texture> drawMapPicture(const District& d, const MapFrame& f) {
    Canvas c(f);
    const RoadNetwork& net = d.roads;
    const float ppm = f.pixelsPerMetre;
    // Pavements first, so that the lots (which stop behind them) and then the roads cover them.
    for (size_t i = 0; i < net.links.size(); ++i) {
        const RoadLink& l = net.links[i];
        c.polyline(net.centreline(int(i)), (l.halfWidth() + l.pavementWidth) * ppm, shade::pavement);
    }
    for (const Block& b : d.blocks) c.polygon(lotOutline(d, b), lotColour(b.kind));
    if (d.waterSpan.y > d.waterSpan.x) {
        Vec3 lo(d.waterSpan.x, 0, f.origin.y), hi(d.waterSpan.y, 0, d.waterEdge);
        c.polygon({lo, {hi.x, 0, lo.z}, hi, {lo.x, 0, hi.z}}, shade::water);
    }
    for (const Pad& p : d.pads) {
        float cs = std::cos(p.yaw * kDeg2Rad), sn = std::sin(p.yaw * kDeg2Rad);
        auto corner = [&](float x, float z) { return p.position + Vec3(x * cs + z * sn, 0, -x * sn + z * cs); };
        float hx = p.size.x * 0.5f, hz = p.size.y * 0.5f;
        Color col = p.kind == PadKind::Grass     ? shade::park
                    : p.kind == PadKind::Gravel  ? shade::countryYard
                    : p.kind == PadKind::Asphalt ? shade::apron
                                                 : shade::works;
        c.polygon({corner(-hx, -hz), corner(hx, -hz), corner(hx, hz), corner(-hx, hz)}, col);
    }
    // What stands in the yards drawn on their pads, as the lots show what fills them: lanes, tanks, racks.
    for (const PadMark& m : padMarks(d)) {
        const Vec2 a = c.toPx(m.from), b = c.toPx(m.to);
        const float w = m.width * ppm;
        switch (m.kind) {
            case PadMark::Kind::Lane:
                c.band(a, b, w, shade::yardLane);
                break;
            case PadMark::Kind::Tank:
                c.capsule(a, b, w * 0.5f, shade::tankEdge);
                c.capsule(a, b, w * 0.5f - std::max(1.f, 0.6f * ppm), shade::tank);
                break;
            case PadMark::Kind::Structure:
                c.band(a, b, std::max(w, 1.5f), shade::structure);
                break;
        }
    }
    for (size_t i = 0; i < net.links.size(); ++i) {
        const RoadLink& l = net.links[i];
        auto line = net.centreline(int(i));
        if (l.kerbs) c.polyline(line, (l.halfWidth() + 0.6f) * ppm, shade::kerbLine);
        c.polyline(line, l.halfWidth() * ppm + 0.8f, shade::roadEdge);
    }
    for (size_t i = 0; i < net.links.size(); ++i) {
        const RoadLink& l = net.links[i];
        c.polyline(net.centreline(int(i)), l.halfWidth() * ppm - 0.6f, shade::road);
    }
    // A light line along roads of two lanes or more each way.
    for (size_t i = 0; i < net.links.size(); ++i) {
        const RoadLink& l = net.links[i];
        if (l.lanesForward >= 2 && l.lanesBackward >= 2)
            c.polyline(net.sampled(int(i), 4), 0.35f * ppm,
                       Color(shade::centreLine.r, shade::centreLine.g, shade::centreLine.b, 0.55f));
    }
    // Straight into the texture's own texels, in the 16 bits a texel it keeps on the GPU too (flat shades and
    // their soft edges look the same so): the picture is large, and a copy on the way would add to it.
    auto tex = Texture::sixteenBit(f.width, f.height, d.name + " map");
    auto& texels = tex->texels565();
    // Each of the 65,536 levels rounded once, rather than each channel of four million pixels: to a byte, and
    // the byte to 5 or 6 bits.
    std::vector<uint16_t> red(65536), green(65536), blue(65536);
    for (size_t v = 0; v < red.size(); ++v) {
        const unsigned byte = unsigned(std::lround(float(v) * (255 / 65535.f)));
        red[v] = uint16_t((byte * 31 + 127) / 255 << 11);
        green[v] = uint16_t((byte * 63 + 127) / 255 << 5);
        blue[v] = uint16_t((byte * 31 + 127) / 255);
    }
    for (size_t i = 0; i < c.px.size(); ++i) texels[i] = red[c.px[i].x] | green[c.px[i].y] | blue[c.px[i].z];
    tex->wrap = TextureWrap::Clamp;
    tex->filter = TextureFilter::Trilinear;
    // Nothing reads the picture back: once drawn, the GPU's copy is the only one.
    tex->drawOnly = true;
    return tex;
}

}  // namespace hy::world
