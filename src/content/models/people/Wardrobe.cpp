/*
 * Builds the tables of hair, brows, beards, clothes, hats and glasses that a customisable person
 * picks from, together with presets and button pictures. makeWardrobe fills the tables once for
 * each sex, with part meshes built at once but pictures queued as closures; withIcons runs that
 * queue the first time pictures are wanted. Pictures are painted on a Canvas by layering
 * signed-distance shapes, and caches share them between the two wardrobes. Tables, presets and
 * slots refer to each other by name and by position, so the order in which items and tables are
 * added matters throughout.
 */
#include "content/models/people/Wardrobe.h"

#include "game/character/CharacterBones.h"

#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "content/models/people/People.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/character/ColorText.h"

namespace hy::people {

namespace {

// ---- Pictures ----

/// A picture drawn from shapes, softened at their edges.
struct Canvas {
    // Texels lie row by row, `size` to a row, and start fully transparent. Larger y is higher in
    // the picture: the icons put the mouth at y 40 and the eyes at 62.
    int size;
    std::vector<Color> px;
    explicit Canvas(int s) : size(s), px(size_t(s * s), Color(0, 0, 0, 0)) {}

    /// Lays colour `c` wherever `dist(x, y)` (a signed distance in texels, negative inside) is below 0.
    /// `dist` may overstate the distance, but changes by at most twice as much as the point moves (as ellipses,
    /// boxes, their unions, differences, rings and offsets do): a block of texels whose middle lies well
    /// outside the shape is passed over whole, since none of its texels can be touched.
    void fill(const std::function<float(Vec2)>& dist, Color c) {
        // With blocks of 8 the farthest texel centre is 3.5 away on both axes, about 4.95 in all.
        // Doubled for the allowed rate of change that is 9.9, and with the soft edge and a margin
        // 10.5. A block whose middle measures 10.5 or more therefore has no texel below 0.6, where
        // cover is already 0.
        constexpr int kBlock = 8;
        // Twice the reach from a block's middle to its farthest texel, past the half texel of the soft edge.
        const float clear = 2 * std::sqrt(2.f) * float(kBlock - 1) * 0.5f + 0.5f + 0.1f;
        for (int by = 0; by < size; by += kBlock)
            for (int bx = 0; bx < size; bx += kBlock) {
                // Blocks at the far edges are cut to the picture when `size` is no multiple of 8.
                // A cut block reaches less far from its middle, so the same `clear` still holds.
                const int ex = std::min(bx + kBlock, size), ey = std::min(by + kBlock, size);
                if (dist(Vec2(float(bx + ex), float(by + ey)) * 0.5f) >= clear) continue;
                for (int y = by; y < ey; ++y)
                    for (int x = bx; x < ex; ++x) {
                        // Measured at the texel's centre, the edge fades over one texel: a
                        // distance of 0.5 gives no cover, 0 gives half and -0.5 or less gives full
                        // cover.
                        float cover = clamp01(0.5f - dist(Vec2(float(x) + 0.5f, float(y) + 0.5f)));
                        if (cover <= 0) continue;
                        Color& d = px[size_t(y * size + x)];
                        float a = c.a * cover;
                        // Source-over blending with colours not premultiplied by alpha, hence the
                        // division by the resulting alpha below. Red at half cover on an empty
                        // texel gives alpha 0.5 and still pure red, not a darkened one.
                        float out = a + d.a * (1 - a);
                        // Both alphas can be 0, when a fully transparent colour meets an empty
                        // texel; the division below would then have no meaning.
                        if (out <= 0) continue;
                        d = Color((c.r * a + d.r * d.a * (1 - a)) / out, (c.g * a + d.g * d.a * (1 - a)) / out,
                                  (c.b * a + d.b * d.a * (1 - a)) / out, out);
                    }
            }
    }
    TexturePtr texture(const std::string& name) const {
        auto t = Texture::create(size, size, Color(0, 0, 0, 0), name);
        t->setPixels(px);
        // Filtering at the border must not mix in texels from the opposite edge.
        t->wrap = TextureWrap::Clamp;
        t->apply();
        return t;
    }
};

// Exact for a circle. For a longer shape it falls short beyond the long ends: with radii 26 and
// 12, a point 13 past the end at x = 39 gives (1.5 - 1) * 12 = 6. Scaling by the smaller radius
// keeps the value from changing faster than the point moves, as fill() needs. Both radii must be
// above 0.
float ellipse(Vec2 p, Vec2 c, Vec2 r) { return (glm::length((p - c) / r) - 1) * std::min(r.x, r.y); }
float box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
    Vec2 q = glm::abs(p - c) - half + Vec2(round);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - round;
}
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// On signed distances the smaller value is the union and the larger the overlap; negating a shape
// turns it inside out, which makes minus() a cut. None of the three changes faster than its
// inputs, so fill() may still skip blocks.
float unite(float a, float b) { return std::min(a, b); }
float minus(float a, float b) { return std::max(a, -b); }
float both(float a, float b) { return std::max(a, b); }

const Color kSkin = Color::hex(0xE8B896);
const Color kIconHair = Color::hex(0x4A3020);
const Color kInk = Color::hex(0x2A2320);

// The head of the icons: centre and radii, in texels of a 128 square.
const Vec2 kHead{64, 60}, kHeadR{29, 35};

// Painted back to front: the neck reaches up to y 34 and the head, starting at y 25, covers its
// top. The ears are centred at 64 - 29 and 64 + 29, right on the head's rim, and come after the
// head so that their inner halves show. Hair, beard and glasses rely on these positions.
void face(Canvas& c, Color skin = kSkin) {
    Color side = shade(skin, 0.93f);
    c.fill([](Vec2 p) { return ellipse(p, {64, 22}, {26, 12}); }, side);  // neck
    c.fill([](Vec2 p) { return ellipse(p, kHead, kHeadR); }, skin);
    for (float x : {35.f, 93.f}) c.fill([x](Vec2 p) { return ellipse(p, {x, 58}, {5, 8}); }, side);
    for (float x : {53.f, 75.f}) c.fill([x](Vec2 p) { return ellipse(p, {x, 62}, {3.2f, 3.6f}); }, kInk);
    c.fill([](Vec2 p) { return box(p, {64, 40}, {7, 1.4f}, 1.4f); }, Color::hex(0xB5655A));
}

/// The hair that falls behind the face.
void hairBehind(Canvas& c, HairCut cut, Color h) {
    Color back = shade(h, 0.8f);
    if (cut == HairCut::Long || cut == HairCut::Bob) {
        // The lower end of the hair. The box below runs from there up to y 60: Long gives centre
        // 36 and half-height 24, so 12 to 60, and Bob gives centre 47 and half-height 13, so 34 to
        // 60.
        float bottom = cut == HairCut::Long ? 12 : 34;
        c.fill(
            [bottom](Vec2 p) {
                return unite(ellipse(p, kHead, kHeadR + Vec2(6, 6)),
                             box(p, {64, (60 + bottom) / 2}, {35, (60 - bottom) / 2}, 8));
            },
            back);
    }
    // Spans x 89 to 107 while the head ends at x 93, so most of the tail stays in view once the
    // face is painted over it. hairFront() puts the band at its upper end.
    if (cut == HairCut::Ponytail) c.fill([](Vec2 p) { return ellipse(p, {98, 50}, {9, 26}); }, back);
}

/// The hair over the face.
void hairFront(Canvas& c, HairCut cut, Color h) {
    // Makes a head shape widened by `grow` and kept only above y = `line`, since `line - p.y` is
    // negative there. Crop, with 1.5 and 76, thus sits closer and begins higher up than Short,
    // with 4 and 70.
    auto cap = [](float grow, float line) {
        return [grow, line](Vec2 p) { return both(ellipse(p, kHead + Vec2(0, 2), kHeadR + Vec2(grow)), line - p.y); };
    };
    switch (cut) {
        case HairCut::Short:
            c.fill(cap(4, 70), h);
            break;
        case HairCut::Crop:
            c.fill(cap(1.5f, 76), h);
            break;
        case HairCut::Swept:
            c.fill(
                [](Vec2 p) {
                    return unite(both(ellipse(p, kHead + Vec2(0, 2), kHeadR + Vec2(4)), 72 - p.y),
                                 ellipse(p, {56, 96}, {22, 10}));
                },
                h);
            break;
        case HairCut::Long:
        case HairCut::Bob:
            c.fill(
                [](Vec2 p) {
                    // The second shape is the strands beside the face: a box from x 29 to 99 with
                    // a narrowed head cut out of it. At y 60 the cut runs from x 39 to 89, so the
                    // strands cover the ears, centred at x 35 and 93.
                    return unite(both(ellipse(p, kHead + Vec2(0, 2), kHeadR + Vec2(6)), 72 - p.y),
                                 minus(box(p, {64, 62}, {35, 12}), ellipse(p, kHead, kHeadR - Vec2(4, 0))));
                },
                h);
            break;
        case HairCut::Bun:
            c.fill(cap(3, 71), h);
            c.fill([](Vec2 p) { return ellipse(p, {64, 104}, {14, 12}); }, h);
            break;
        case HairCut::Ponytail:
            c.fill(cap(3, 71), h);
            c.fill([](Vec2 p) { return ellipse(p, {92, 76}, {6, 5}); }, Color::hex(0xC8463C));  // the band
            break;
    }
}

/// A beard drawn over the face: 1 stubble, 2 moustache, 3 full; 0 none.
void beardOver(Canvas& c, int cut, Color h) {
    // A rim slightly larger than the face, kept below y 52, with a hole around the mouth. The face
    // is already painted when this is laid on, so without the hole the mouth would vanish.
    auto full = [](Vec2 p) {
        return minus(both(ellipse(p, kHead, kHeadR + Vec2(3)), p.y - 52), ellipse(p, {64, 42}, {9, 4}));
    };
    auto moustache = [](Vec2 p) { return ellipse(p, {64, 46}, {14, 4}); };
    // Stubble is the full beard and the moustache in thin colour. Where they overlap, two layers
    // of 0.35 leave 0.65 * 0.65 of the skin, so about 0.58 of the hair colour shows on the upper
    // lip. A `cut` outside 1 to 3 paints nothing.
    if (cut == 1) {
        c.fill(full, Color(h.r, h.g, h.b, 0.35f));
        c.fill(moustache, Color(h.r, h.g, h.b, 0.35f));
    } else if (cut == 2) {
        c.fill(moustache, h);
    } else if (cut == 3) {
        c.fill(full, h);
        c.fill(moustache, h);
    }
}

// Hair is split around the face: back part, face, then front part. With `none` set, `cut` has no
// effect on the picture.
TexturePtr drawHairIcon(HairCut cut, bool none) {
    Canvas c(128);
    if (!none) hairBehind(c, cut, kIconHair);
    face(c);
    if (none) {
        c.fill([](Vec2 p) { return ellipse(p, {54, 84}, {8, 4}); }, Color(1, 1, 1, 0.45f));  // a shine
        return c.texture("HairIcon_None");
    }
    hairFront(c, cut, kIconHair);
    return c.texture("HairIcon");
}

/// The colour variants the head items come in.
struct Variant {
    const char* label;
    Color color;
};
// The order counts: presets choose a hat colour by its index here, so the Foreman's 2 is Yellow,
// and avatarIcon() clamps that index to 0..3. A change in length must be matched by that clamp.
const Variant kHatColours[] = {{"Navy", Color::hex(0x24344F)},
                               {"Red", Color::hex(0xC8372D)},
                               {"Yellow", Color::hex(0xF2C230)},
                               {"Green", Color::hex(0x3C7A4A)}};
// The first entry is also the frame colour in the presets' portraits and in the pictures of the
// glasses items themselves.
const Variant kFrameColours[] = {
    {"Black", Color::hex(0x222222)}, {"Tortoise", Color::hex(0x6B3E1F)}, {"Silver", Color::hex(0xB8BEC6)}};

// Goes on after the hair. Each dome is cut off flat and a darker band laid over the cut to hide
// it: the cap ends at y 74 under a brim from 70 to 78, the beanie at 70 under a band from 67 to
// 81.
void drawHeadwear(Canvas& c, Headwear kind, Color col) {
    Color dark = shade(col, 0.8f);
    switch (kind) {
        case Headwear::Cap:
            c.fill([](Vec2 p) { return both(ellipse(p, kHead + Vec2(0, 6), kHeadR + Vec2(3)), 74 - p.y); }, col);
            c.fill([](Vec2 p) { return box(p, {64, 74}, {40, 4}, 4); }, dark);
            break;
        case Headwear::HardHat:
            c.fill([](Vec2 p) { return both(ellipse(p, kHead + Vec2(0, 10), kHeadR + Vec2(6, 2)), 78 - p.y); }, col);
            c.fill([](Vec2 p) { return box(p, {64, 78}, {44, 4}, 4); }, dark);
            c.fill([](Vec2 p) { return box(p, {64, 100}, {4, 14}, 3); }, dark);
            break;
        case Headwear::Beanie:
            c.fill([](Vec2 p) { return both(ellipse(p, kHead + Vec2(0, 8), kHeadR + Vec2(5)), 70 - p.y); }, col);
            c.fill([](Vec2 p) { return box(p, {64, 74}, {36, 7}, 5); }, dark);
            c.fill([](Vec2 p) { return ellipse(p, {64, 112}, {9, 8}); }, dark);
            break;
    }
}

/// The face with short hair under the cap line, which the head items' and beards' icons start from.
Canvas cappedFace() {
    // Painted once and returned by value, so each caller draws its item on a copy and the kept
    // face stays as it is.
    static const Canvas made = [] {
        Canvas c(128);
        face(c);
        c.fill([](Vec2 p) { return both(ellipse(p, kHead + Vec2(0, 2), kHeadR + Vec2(4)), 72 - p.y); }, kIconHair);
        return c;
    }();
    return made;
}

TexturePtr drawHeadwearIcon(Headwear kind, Color col) {
    Canvas c = cappedFace();
    drawHeadwear(c, kind, col);
    return c.texture("HeadwearIcon");
}

void drawGlasses(Canvas& c, Eyewear kind, Color col) {
    // The same centres as the eyes in face(), with y 62 below; moving the eyes there means moving
    // the lenses here.
    for (float x : {53.f, 75.f}) {
        float r = kind == Eyewear::Round ? 9 : 10;
        Vec2 half = kind == Eyewear::Sun ? Vec2(10, 7) : Vec2(r, r * 0.85f);
        auto lens = [x, half, kind](Vec2 p) {
            return kind == Eyewear::Round ? ellipse(p, {x, 62}, half) : box(p, {x, 62}, half, 4);
        };
        // Dark glass at 0.92 all but hides the eyes painted earlier, while the pale glass at 0.35
        // lets them show through.
        Color glass = kind == Eyewear::Sun ? Color(0.08f, 0.1f, 0.12f, 0.92f) : Color(0.8f, 0.9f, 1, 0.35f);
        c.fill(lens, glass);
        float w = kind == Eyewear::Safety ? 3.2f : 2.2f;
        // Turns the lens into a band lying just inside its edge, so a thicker frame does not make
        // the glasses larger. With w = 2.2 the value is 0 at lens distances 0 and -2.2, and
        // lowest, -1.1, halfway between.
        c.fill([lens, w](Vec2 p) { return std::abs(lens(p) + w * 0.5f) - w * 0.5f; }, col);
    }
    // The bridge runs from x 61 to 67. The gap between the lenses is 63 to 65, or 62 to 66 for
    // round ones, so it meets the frames in either case.
    c.fill([](Vec2 p) { return box(p, {64, 64}, {3, 1.3f}, 1); }, col);
}

TexturePtr drawGlassesIcon(Eyewear kind, Color col) {
    Canvas c = cappedFace();
    drawGlasses(c, kind, col);
    return c.texture("GlassesIcon");
}

TexturePtr drawBeardIcon(int cut) {
    Canvas c = cappedFace();
    beardOver(c, cut, kIconHair);
    return c.texture("BeardIcon");
}

// ---- Work clothes ----

struct ModeColors {
    Color main, dark;
    // A key as well as a name: it is the texture's resource name, the clothing item's name and
    // what a preset's `clothes` is matched against. `label` is the text for display.
    const char* name;
    const char* label;
};
ModeColors modeColors(Uniform u) {
    switch (u) {
        case Uniform::Cargo:
            return {Color::hex(0xF28C28), Color::hex(0x8A4A12), "CargoCoat", "Cargo"};
        case Uniform::Tanker:
            return {Color::hex(0xC8372D), Color::hex(0x6E1A16), "TankerCoat", "Oil tanker"};
        case Uniform::Tow:
            return {Color::hex(0xF2C230), Color::hex(0x3A3A3A), "TowCoat", "Tow truck"};
        case Uniform::Garbage:
            return {Color::hex(0x3C9A4A), Color::hex(0x1F5428), "GarbageCoat", "Garbage"};
        case Uniform::Transporter:
            return {Color::hex(0x2F6DB5), Color::hex(0x173A66), "TransporterCoat", "Transporter"};
    }
    return {};
}
// Sets the order of the coats in the clothes table and which prints get registered. A new mode has
// to be added here as well as in modeColors() and pictogram().
constexpr Uniform kUniforms[] = {Uniform::Cargo, Uniform::Tanker, Uniform::Tow, Uniform::Garbage, Uniform::Transporter};

/// The mode's sign, drawn in a unit square (p in -1..1): a crate, a drop, a hook, a bin, a car.
float pictogram(Uniform u, Vec2 p) {
    // Returns a signed distance in units of the square, negative inside the sign. The coat print
    // uses just its sign; the icon scales it back to texels.
    switch (u) {
        case Uniform::Cargo:
            return minus(box(p, {0, 0}, {0.62f, 0.55f}, 0.08f), box(p, {0, 0}, {0.5f, 0.06f}));
        case Uniform::Tanker:
            // A drop made of a circle and a triangle on top. The triangle's half-width is (0.7 -
            // y) * 0.52: 0 at the tip and 0.468 at y = -0.2, nearly the circle's 0.46, so the
            // outlines join without a visible step.
            return unite(ellipse(p, {0, -0.2f}, {0.46f, 0.46f}),
                         both(both(p.y - 0.7f, -0.2f - p.y), std::fabs(p.x) - (0.7f - p.y) * 0.52f));
        case Uniform::Tow:
            // A straight shank on the right, and a ring whose upper left part is cut away by the
            // last box to leave the hook's opening.
            return unite(box(p, {0.22f, 0.3f}, {0.1f, 0.42f}),
                         minus(minus(ellipse(p, {0, -0.2f}, {0.34f, 0.34f}), ellipse(p, {0, -0.2f}, {0.16f, 0.16f})),
                               box(p, {-0.2f, 0.05f}, {0.22f, 0.22f})));
        case Uniform::Garbage:
            return unite(box(p, {0, -0.12f}, {0.42f, 0.55f}, 0.06f), box(p, {0, 0.56f}, {0.56f, 0.08f}, 0.04f));
        case Uniform::Transporter:
            return unite(
                unite(box(p, {0, 0.05f}, {0.7f, 0.22f}, 0.12f), box(p, {-0.05f, 0.32f}, {0.36f, 0.16f}, 0.1f)),
                unite(ellipse(p, {-0.42f, -0.22f}, {0.17f, 0.17f}), ellipse(p, {0.42f, -0.22f}, {0.17f, 0.17f})));
    }
    // A positive value everywhere, which is an empty sign.
    return 1;
}

TexturePtr makeUniformTexture(Uniform u) {
    const int W = 256, H = 256;
    ModeColors mc = modeColors(u);
    const Color silver = Color::hex(0xE4E8EC);
    std::vector<Color> px(size_t(W * H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Taken at texel centres, so both run inside 0..1 without touching either end. v grows
            // towards the collar.
            float uu = (float(x) + 0.5f) / W, vv = (float(y) + 0.5f) / H;
            // A faint weave.
            float weave = 0.97f + 0.03f * float(((x / 2) + (y / 2)) % 2);
            // From here on each test that holds overwrites the colour, so the order is the
            // layering: bands over cloth, dark edges over the bands, the sign over its badge.
            // Swapping lines changes what lies on top.
            Color c = shade(mc.main, weave);
            if (vv < 0.06f || vv > 0.93f) c = mc.dark;                                      // hem and collar
            if ((vv > 0.26f && vv < 0.32f) || (vv > 0.5f && vv < 0.56f)) c = silver;        // reflective bands
            if ((vv > 0.255f && vv < 0.265f) || (vv > 0.315f && vv < 0.325f)) c = mc.dark;  // their edges
            if ((vv > 0.495f && vv < 0.505f) || (vv > 0.555f && vv < 0.565f)) c = mc.dark;
            // The mode's sign on the back, in a round badge (u is stretched: the coat is wider than tall).
            Vec2 b{(uu - 0.25f) / 0.065f, (vv - 0.74f) / 0.12f};
            // Distance in badge radii, 1 at the rim. The badge is 0.065 of u and 0.12 of v in
            // radius, about 17 by 31 texels, so it is a tall oval in the texture itself.
            float r = glm::length(b);
            if (r < 1) c = r > 0.86f ? silver : mc.dark;
            // Dividing by 0.62 shrinks the sign to fit: a part 0.7 out from the sign's middle
            // lands at 0.43 of the badge radius. The 0.8 limit keeps it off the silver rim, which
            // starts at 0.86.
            if (r < 0.8f && pictogram(u, b / 0.62f) < 0) c = silver;
            // A name tag on the chest.
            if (std::fabs(uu - 0.67f) < 0.03f && std::fabs(vv - 0.8f) < 0.035f) c = Color::hex(0xF6F4EE);
            if (std::fabs(uu - 0.83f) < 0.018f && std::fabs(vv - 0.8f) < 0.05f) c = mc.dark;  // a pocket flap
            px[size_t(y * W + x)] = c;
        }
    auto t = Texture::create(W, H, {1, 1, 1, 1}, mc.name);
    t->setPixels(px);
    t->filter = TextureFilter::Trilinear;
    t->apply();
    return t;
}

TexturePtr drawUniformIcon(Uniform u) {
    Canvas c(128);
    ModeColors mc = modeColors(u);
    // One distance function serves each layer of the coat: less 3 it grows by about 3 texels into
    // the outline, and joined by both() it trims the bands and the zip to the cloth.
    auto coat = [](Vec2 p) {
        // Shoulders and body of a coat, with a neck opening.
        float body = box(p, {64, 54}, {30, 40}, 8);
        float shoulders = box(p, {64, 86}, {44, 10}, 9);
        float sleeves = unite(box(p, {24, 60}, {9, 30}, 6), box(p, {104, 60}, {9, 30}, 6));
        return minus(unite(unite(body, shoulders), sleeves), ellipse(p, {64, 98}, {13, 10}));
    };
    c.fill([&](Vec2 p) { return coat(p) - 3; }, mc.dark);  // an outline
    c.fill(coat, mc.main);
    for (float y : {44.f, 64.f})
        c.fill([&, y](Vec2 p) { return both(coat(p), std::fabs(p.y - y) - 4); }, Color::hex(0xE4E8EC));
    c.fill([&](Vec2 p) { return both(coat(p), std::fabs(p.x - 64) - 1.2f); }, mc.dark);  // the zip
    // Here one unit of the sign is 8 texels. The result is multiplied by 8 because fill() expects
    // texels; left in units, the soft edge would spread over 8 texels instead of one.
    c.fill([&](Vec2 p) { return pictogram(u, (p - Vec2(82, 80)) / 8.f) * 8; }, Color(1, 1, 1, 0.95f));
    return c.texture(std::string(mc.name) + "Icon");
}

// Takes its colour from the default look's own top. The sleeves end at y 58, where the work coat's
// go down to 30, so the two pictures differ in shape as well as colour.
TexturePtr ownClothesIcon(bool man) {
    Canvas c(128);
    Look l = man ? manLook() : womanLook();
    auto shirt = [](Vec2 p) {
        float body = box(p, {64, 54}, {28, 38}, 10);
        float shoulders = box(p, {64, 84}, {42, 10}, 10);
        float sleeves = unite(box(p, {26, 74}, {10, 16}, 6), box(p, {102, 74}, {10, 16}, 6));
        return minus(unite(unite(body, shoulders), sleeves), ellipse(p, {64, 96}, {14, 12}));
    };
    c.fill([&](Vec2 p) { return shirt(p) - 3; }, shade(l.top, 0.6f));
    c.fill(shirt, l.top);
    return c.texture("OwnClothesIcon");
}

/// The icons show only what they are given, and the two wardrobes show many of the same: each is drawn
/// once and shared.
TexturePtr drawnOnce(char kind, int what, Color col, const std::function<TexturePtr()>& draw) {
    // Lives as long as the program and is never emptied. Whatever changes the picture must be in
    // the key, or a caller gets somebody else's: `kind` keeps the drawing functions apart, so each
    // needs a letter of its own.
    static std::map<std::tuple<char, int, std::array<float, 4>>, TexturePtr> made;
    // A missing key inserts a null entry, which the next line fills. The reference stays valid
    // even if more entries are added meanwhile, as std::map does not move its elements.
    TexturePtr& t = made[{kind, what, {col.r, col.g, col.b, col.a}}];
    if (!t) t = draw();
    return t;
}
TexturePtr hairIcon(HairCut cut, bool none) {
    // Packs both inputs into one number: a cut of value 3 gives 6 with hair and 7 when bald, so no
    // two combinations meet.
    return drawnOnce('h', int(cut) * 2 + int(none), {}, [&] { return drawHairIcon(cut, none); });
}
TexturePtr headwearIcon(Headwear kind, Color col) {
    return drawnOnce('w', int(kind), col, [&] { return drawHeadwearIcon(kind, col); });
}
TexturePtr glassesIcon(Eyewear kind, Color col) {
    return drawnOnce('g', int(kind), col, [&] { return drawGlassesIcon(kind, col); });
}
TexturePtr beardIcon(int cut) {
    return drawnOnce('b', cut, {}, [&] { return drawBeardIcon(cut); });
}
}  // namespace

TexturePtr uniformIcon(Uniform u) {
    // The mode fixes the colours of the coat, so the colour part of the key stays at its default.
    return drawnOnce('u', int(u), {}, [&] { return drawUniformIcon(u); });
}

namespace {

// ---- Parts ----

MaterialPtr partMaterial(const char* name, TexturePtr tex, float gloss) {
    // A new material at each call. `tex` may be null for parts that need no picture, and then no
    // main texture is set.
    auto m = Material::create(name, ShaderKind::Lit);
    m->setFloat("_Glossiness", gloss);
    if (tex) m->setMainTexture(tex);
    return m;
}

/// A part template: a skeleton of its own named as the body's (the customiser rebinds the mesh to the
/// body's bones by name) and a skinned mesh with its own material.
Ref<Object> partTemplate(const std::string& name, MeshPtr mesh, const BodyPlan& plan, const char* tag,
                         std::function<MaterialPtr()> material) {
    // Only ever worn as copies: a part nobody wears builds nothing, nor draws its print.
    return makeCopyOnlyTemplate(name, [mesh, plan, tag, material](Object& o) {
        // May run long after makeWardrobe() has returned, so the mesh, plan and material maker are
        // captured by value. `tag` is captured as a bare pointer and must point to text that
        // lasts, such as a literal.
        o.tag = tag;
        auto bones = buildSkeleton(o, plan);
        o.addWith<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& r) {
            r.mesh = mesh;
            // The mesh's bone numbers count into this list, so it has to follow the same order as
            // the body's own.
            for (Object* b : bones) r.bones.push_back(b->ref());
            r.rootBone = bones[Hips]->ref();
            r.setSharedMaterial(material());
        });
    });
}

Garbel::Garbel_Property hairColor(Color c) {
    Garbel::Garbel_Property p;
    p.propertyName = "_Color";
    p.stringValue = Garbel::colorToHex(c);
    // Limits the colour to meshes tagged as hair. Stubble is tagged "Face" instead and so is not
    // addressed by it.
    p.meshTag = HairTag;
    return p;
}

}  // namespace

Garbel::Garbel_Property skinColor(Color c) {
    Garbel::Garbel_Property p;
    p.propertyName = "_Color";
    p.stringValue = Garbel::colorToHex(c);
    // Sub-mesh 1 of a bare body is the skin; buildPerson gives it the "Skin" material and puts
    // SkinTag on the mesh object. All three have to agree for the tone to land on the skin.
    p.materialIndex = 1;
    p.meshTag = SkinTag;
    return p;
}

namespace {
struct PresetSpec {
    // The lists in makeWardrobe() fill these fields by position, so a new field belongs at the
    // end, with a default. The part names must equal item names in the same wardrobe, such as
    // "Crop" or "TowCoat".
    const char* name;
    const char* hair;
    const char* brows;
    const char* beard;
    Color hairColor;
    const char* clothes;
    std::vector<std::pair<const char*, float>> shapes;
    Color skin = Color::hex(0xE0AC88);
    float height = 1, width = 1;
    const char* hat = "NoHat";
    // An index into kHatColours.
    int hatColour = 0;
    const char* glasses = "NoGlasses";
};

Garbel::Garbel_CharacterData preset(const PresetSpec& s) {
    Garbel::Garbel_CharacterData d;
    d.CharacterName = s.name;
    // Each known shape gets an entry, so a preset describes the whole figure; shapes it does not
    // mention keep the property's default value. A name in `shapes` that shapeNames() lacks is
    // passed over silently.
    for (auto& n : shapeNames()) {
        Garbel::Garbel_Property p;
        p.propertyName = n;
        for (auto& [k, v] : s.shapes)
            if (n == k) p.floatValue = v;
        d.Blendshapes.push_back(p);
    }
    // Position stands for the table: hair, brows, beard, in the order makeWardrobe() adds them to
    // `hair`. The colours in the next line pair up the same way.
    d.HairNames = {s.hair, s.brows, s.beard};
    d.HairColor = {hairColor(s.hairColor), hairColor(s.hairColor), hairColor(s.hairColor)};
    // The same pairing for clothes, headwear and glasses. ApparelMaterials then gives the colour
    // index in each table, and just the hat's can differ from 0.
    d.ApparelNames = {s.clothes, s.hat, s.glasses};
    d.ApparelMaterials = {0, s.hatColour, 0};
    Garbel::Garbel_Property skin = skinColor(s.skin);
    d.ColorProperties = {skin};
    for (auto [name, v] : {std::pair{"Height", s.height}, std::pair{"Width", s.width}}) {
        Garbel::Garbel_Property f;
        f.propertyName = name;
        f.floatValue = v;
        d.FloatProperties.push_back(f);
    }
    return d;
}

/// The preset's picture: head and shoulders in its skin, hair, beard and coat.
TexturePtr avatarIcon(const PresetSpec& s) {
    static const std::pair<const char*, HairCut> cuts[] = {
        {"Short", HairCut::Short}, {"Crop", HairCut::Crop}, {"Swept", HairCut::Swept},      {"Long", HairCut::Long},
        {"Bob", HairCut::Bob},     {"Bun", HairCut::Bun},   {"Ponytail", HairCut::Ponytail}};
    // Stays null for "Bald" or any name not in the list, and both hair layers are then left out.
    // The pointer may outlive the loop because it refers to the static array.
    const HairCut* cut = nullptr;
    for (auto& [n, c] : cuts)
        if (std::string_view(s.hair) == n) cut = &c;
    int beard = std::string_view(s.beard) == "Stubble"     ? 1
                : std::string_view(s.beard) == "Moustache" ? 2
                : std::string_view(s.beard) == "FullBeard" ? 3
                                                           : 0;
    // The colour for presets in their own clothes, whose name matches no uniform.
    Color coat = Color::hex(0x2F5D8A);
    for (Uniform u : kUniforms)
        if (std::string_view(s.clothes) == modeColors(u).name) coat = modeColors(u).main;
    Canvas c(128);
    c.fill([](Vec2 p) { return ellipse(p, {64, 64}, {62, 62}); }, Color::hex(0xDCE8F2));
    if (cut) hairBehind(c, *cut, s.hairColor);
    // The shoulders, cut to the round backdrop. They come after the back hair, so long hair falls
    // behind them, and before the face, so the neck stands in front of the coat.
    c.fill([](Vec2 p) { return both(ellipse(p, {64, -6}, {56, 34}), ellipse(p, {64, 64}, {62, 62})); }, coat);
    face(c, s.skin);
    if (cut) hairFront(c, *cut, s.hairColor);
    beardOver(c, beard, s.hairColor);
    const std::pair<const char*, Headwear> hats[] = {
        {"Cap", Headwear::Cap}, {"HardHat", Headwear::HardHat}, {"Beanie", Headwear::Beanie}};
    // "NoHat" matches none of these, so nothing is drawn. Hat and glasses go on last, over hair
    // and beard.
    for (auto& [n, k] : hats)
        if (std::string_view(s.hat) == n) drawHeadwear(c, k, kHatColours[size_t(std::clamp(s.hatColour, 0, 3))].color);
    const std::pair<const char*, Eyewear> eyewearKinds[] = {{"Square", Eyewear::Square},
                                                            {"Round", Eyewear::Round},
                                                            {"Sunglasses", Eyewear::Sun},
                                                            {"Safety", Eyewear::Safety}};
    for (auto& [n, k] : eyewearKinds)
        if (std::string_view(s.glasses) == n) drawGlasses(c, k, kFrameColours[0].color);
    return c.texture(std::string("Avatar") + s.name);
}

/// A wardrobe and the drawing of its button pictures, put off until a picker or the garage first shows them:
/// a level dresses the driver from the tables and never shows a picture of them.
struct Made {
    Wardrobe w;
    // Each closure holds its table by shared pointer and its item by index. That keeps it valid
    // while the item lists grow and when this struct is moved out of makeWardrobe().
    std::vector<std::function<void()>> icons;
    // Gets the wardrobe as an argument when run, because a reference to `w` taken during building
    // would not survive the return.
    std::function<void(Wardrobe&)> avatars;
};

Made makeWardrobe(bool man) {
    registerResources();
    // The parts are shaped for the bare body, which has no hair or brows of its own that could
    // show through them.
    Look look = bareLook(man);
    const BodyPlan plan = look.plan;
    const std::string who = man ? "Man" : "Woman";
    Made made;
    Wardrobe& w = made.w;
    // Refers to the local `made`, so it is for use inside this function and must not be stored.
    auto later = [&made](std::function<void()> draw) { made.icons.push_back(std::move(draw)); };
    auto hairMat = [] { return partMaterial("Hair", nullptr, 0.25f); };

    auto hair = std::make_shared<Garbel::scrObj_Hair>();
    hair->TintProperty = "_HairTint";
    std::vector<std::pair<const char*, HairCut>> cuts =
        man ? std::vector<std::pair<const char*, HairCut>>{{"Short", HairCut::Short},
                                                           {"Crop", HairCut::Crop},
                                                           {"Swept", HairCut::Swept},
                                                           {"Bun", HairCut::Bun},
                                                           {"Long", HairCut::Long}}
            : std::vector<std::pair<const char*, HairCut>>{{"Long", HairCut::Long}, {"Bob", HairCut::Bob},
                                                           {"Bun", HairCut::Bun},   {"Ponytail", HairCut::Ponytail},
                                                           {"Crop", HairCut::Crop}, {"Swept", HairCut::Swept}};
    for (auto& [name, c] : cuts) {
        // Queued before the push, when size() is the index the new item is about to get: 0 for the
        // first style, 1 for the second. Queued after it, the closure would point one item too
        // far.
        later([hair, i = hair->Hairstyles.size(), c] { hair->Hairstyles[i].Icon = hairIcon(c, false); });
        hair->Hairstyles.push_back(
            {.Mesh = partTemplate(who + "Hair" + name, buildHairMesh(look, c), plan, HairTag, hairMat), .Name = name});
    }
    if (man) {
        later([hair, i = hair->Hairstyles.size()] { hair->Hairstyles[i].Icon = hairIcon(HairCut::Short, true); });
        // No mesh means nothing to wear. The women's list has no such entry, so their presets
        // cannot name "Bald".
        hair->Hairstyles.push_back({.Name = "Bald"});
    }
    // The tables are later found by position, through the slots constants and the presets' lists,
    // so hair, brows and beards must be added in this order.
    w.hair.push_back(hair);

    auto brows = std::make_shared<Garbel::scrObj_Hair>();
    brows->TintProperty = "_HairTint";
    for (auto [name, c] : {std::pair{"SoftBrows", BrowCut::Soft}, std::pair{"BoldBrows", BrowCut::Bold},
                           std::pair{"ArchedBrows", BrowCut::Arched}})
        brows->Hairstyles.push_back(
            {.Mesh = partTemplate(who + name, buildBrowMesh(look, c), plan, HairTag, hairMat), .Name = name});
    w.hair.push_back(brows);

    auto beards = std::make_shared<Garbel::scrObj_Hair>();
    beards->TintProperty = "_HairTint";
    // Item 0 does not exist yet, which is fine: the closure runs only once the wardrobe is
    // complete.
    later([beards] { beards->Hairstyles[0].Icon = beardIcon(0); });
    beards->Hairstyles.push_back({.Name = "NoBeard"});
    if (man) {
        // Counts along with the list below to give beardOver() its numbers: 1 stubble, 2
        // moustache, 3 full. Reordering the list would put the wrong pictures on the items.
        int i = 1;
        for (auto [name, c] : {std::pair{"Stubble", BeardCut::Stubble}, std::pair{"Moustache", BeardCut::Moustache},
                               std::pair{"FullBeard", BeardCut::Full}}) {
            Garbel::scrObj_Hair::Hairstyle h;
            h.Name = name;
            // Stubble is a shade on the skin, not hair-coloured.
            bool stubble = c == BeardCut::Stubble;
            Color skin = look.skin;
            // The tag and the material go together: tagged "Face", stubble stays out of reach of
            // the hair colour, and its material takes a darkened skin tone instead. Red is lowered
            // a little less than green and blue.
            h.Mesh = partTemplate(who + name, buildBeardMesh(look, c), plan, stubble ? "Face" : HairTag,
                                  stubble ? std::function<MaterialPtr()>([skin] {
                                      auto m = partMaterial("Stubble", nullptr, 0.05f);
                                      m->setColor(Color(skin.r * 0.78f, skin.g * 0.72f, skin.b * 0.72f, 1));
                                      return m;
                                  })
                                          : std::function<MaterialPtr()>(hairMat));
            later(
                [beards, at = beards->Hairstyles.size(), cut = i++] { beards->Hairstyles[at].Icon = beardIcon(cut); });
            beards->Hairstyles.push_back(h);
        }
    }
    // Added for women too, holding just "NoBeard", so that the beard slot exists in both
    // wardrobes.
    w.hair.push_back(beards);

    auto clothes = std::make_shared<Garbel::scrObj_Apparel>();
    clothes->Label = "Work clothes";
    {
        Garbel::scrObj_Apparel::Apparel own;
        own.Name = "OwnClothes";
        own.DisplayName = "Own clothes";
        later([clothes, man] { clothes->Items[0].Icon = ownClothesIcon(man); });
        clothes->Items.push_back(own);
    }
    // One mesh serves all the coats; they differ in the print on their material.
    MeshPtr coat = buildUniformMesh(look);
    for (Uniform u : kUniforms) {
        ModeColors mc = modeColors(u);
        Garbel::scrObj_Apparel::Apparel a;
        a.Name = mc.name;
        a.DisplayName = mc.label;
        a.Mesh = partTemplate(who + mc.name, coat, plan, "Uniform",
                              [u] { return partMaterial("WorkClothes", uniformTexture(u), 0.06f); });
        later([clothes, i = clothes->Items.size(), u] { clothes->Items[i].Icon = uniformIcon(u); });
        clothes->Items.push_back(a);
    }
    w.apparel.push_back(clothes);

    // Headwear and glasses, each in a few colours; "no item" is an item without a mesh.
    // An item of `table` (added next) and its picture, drawn by `icon` in `colour`.
    auto item = [&](const std::shared_ptr<Garbel::scrObj_Apparel>& table, const char* name, const char* label,
                    std::function<TexturePtr(Color)> icon, Color colour) {
        Garbel::scrObj_Apparel::Apparel a;
        a.Name = name;
        a.DisplayName = label;
        later([table, i = table->Items.size(), icon, colour] { table->Items[i].Icon = icon(colour); });
        return a;
    };
    // The colours of the item of `table` added next, each with its picture.
    auto variants = [&](const std::shared_ptr<Garbel::scrObj_Apparel>& table, auto& colours,
                        std::function<TexturePtr(Color)> icon) {
        std::vector<Garbel::Garbel_Apparel_Material_Collection> out;
        for (auto& v : colours) {
            Garbel::Garbel_Apparel_Material_Collection m;
            m.Label = v.label;
            Garbel::Garbel_Apparel_Material_Definition d;
            d.MainTint = v.color;
            m.MaterialDefinitions = {d};
            // Notes both indices before either element exists: `i` is the item about to be added
            // and `j` the colour about to be added. Green on the beanie becomes
            // Items[3].Materials[3], since "NoHat" holds place 0.
            later([table, i = table->Items.size(), j = out.size(), icon, c = v.color] {
                table->Items[i].Materials[j].Icon = icon(c);
            });
            out.push_back(m);
        }
        return out;
    };
    // Ignores the colour. The picture for "no hat" and "no glasses" is the plain short-haired
    // head, shared with the hair table through the cache.
    auto bareHead = [](Color) { return hairIcon(HairCut::Short, false); };
    auto hats = std::make_shared<Garbel::scrObj_Apparel>();
    hats->Label = "Headwear";
    hats->Items.push_back(item(hats, "NoHat", "No hat", bareHead, {}));
    for (auto [name, label, kind] :
         {std::tuple{"Cap", "Cap", Headwear::Cap}, std::tuple{"HardHat", "Hard hat", Headwear::HardHat},
          std::tuple{"Beanie", "Beanie", Headwear::Beanie}}) {
        auto icon = [kind](Color c) { return headwearIcon(kind, c); };
        // The item's own picture uses the first colour, so it is the same cached texture as that
        // of its first variant.
        auto a = item(hats, name, label, icon, kHatColours[0].color);
        a.Mesh = partTemplate(who + name, buildHeadwearMesh(look, kind), plan, HatTag,
                              [] { return partMaterial("Headwear", nullptr, 0.2f); });
        // item() and variants() both took Items.size() as this item's index, so nothing else may
        // be added to `hats` before the push that follows.
        a.Materials = variants(hats, kHatColours, icon);
        hats->Items.push_back(a);
    }
    w.apparel.push_back(hats);

    auto eyes = std::make_shared<Garbel::scrObj_Apparel>();
    eyes->Label = "Glasses";
    eyes->Items.push_back(item(eyes, "NoGlasses", "No glasses", bareHead, {}));
    for (auto [name, label, kind] :
         {std::tuple{"Square", "Square frames", Eyewear::Square}, std::tuple{"Round", "Round frames", Eyewear::Round},
          std::tuple{"Sunglasses", "Sunglasses", Eyewear::Sun},
          std::tuple{"Safety", "Safety glasses", Eyewear::Safety}}) {
        auto icon = [kind](Color c) { return glassesIcon(kind, c); };
        auto a = item(eyes, name, label, icon, kFrameColours[0].color);
        a.Mesh = partTemplate(who + name, buildGlassesMesh(look, kind), plan, "Glasses",
                              [] { return partMaterial("Glasses", nullptr, 0.6f); });
        a.Materials = variants(eyes, kFrameColours, icon);
        eyes->Items.push_back(a);
    }
    w.apparel.push_back(eyes);

    w.presets = std::make_shared<Garbel::scrObj_Presets>();
    using namespace shapes;
    std::vector<PresetSpec> presetList =
        man ? std::vector<PresetSpec>{
                  {"Driver", "Short", "SoftBrows", "Stubble", Color::hex(0x3B2618), "CargoCoat", {{Smile, 0.3f}},
                   Color::hex(0xE0AC88), 1, 1, "Cap", 0},
                  {"Mechanic", "Crop", "BoldBrows", "FullBeard", Color::hex(0x1E1A18), "TowCoat",
                   {{BodyMuscle, 0.5f}, {JawWidth, 0.3f}, {FaceWide, 0.3f}}, Color::hex(0x8D5A3B), 1.02f, 1.05f, "NoHat", 0, "Safety"},
                  {"Foreman", "Swept", "SoftBrows", "Moustache", Color::hex(0xC9A368), "TankerCoat",
                   {{BodyFat, 0.25f}, {CheekFullness, 0.3f}, {NoseLength, 0.3f}, {FaceLong, 0.3f}},
                   Color::hex(0xF1C6A6), 1.0f, 1.06f, "HardHat", 2},
                  {"Rookie", "Bald", "ArchedBrows", "NoBeard", Color::hex(0x9C4A24), "OwnClothes",
                   {{BodyThin, 0.4f}, {EyeSize, 0.3f}, {Smile, 0.6f}, {FaceNarrow, 0.3f}}, Color::hex(0x5C3A28),
                   0.97f, 0.96f, "Beanie", 3, "Round"},
              }
            : std::vector<PresetSpec>{
                  {"Driver", "Ponytail", "SoftBrows", "NoBeard", Color::hex(0x8A4B26), "CargoCoat", {{Smile, 0.4f}},
                   Color::hex(0xE8B898), 1, 1, "NoHat", 0, "Sunglasses"},
                  {"Mechanic", "Bun", "BoldBrows", "NoBeard", Color::hex(0x1E1A18), "TowCoat",
                   {{BodyMuscle, 0.4f}, {EyeSize, 0.2f}, {FaceShort, 0.3f}}, Color::hex(0x7A4A30), 1.02f, 1.02f, "Cap", 1},
                  {"Foreman", "Bob", "ArchedBrows", "NoBeard", Color::hex(0xD8B878), "TankerCoat",
                   {{CheekFullness, 0.3f}, {MouthWidth, 0.3f}, {FaceLong, 0.25f}}, Color::hex(0xF3CDB0), 1.03f, 1,
                   "HardHat", 2, "Square"},
                  {"Rookie", "Long", "SoftBrows", "NoBeard", Color::hex(0x4A2E1C), "OwnClothes",
                   {{BodyThin, 0.3f}, {Smile, 0.6f}, {EyeSize, 0.3f}, {FaceNarrow, 0.25f}}, Color::hex(0xC68E68),
                   0.97f, 0.97f, "Beanie", 0},
              };
    for (auto& s : presetList) w.presets->Presets.push_back(preset(s));
    // Keeps a copy of the list, which is local. The portraits are added in the order of the
    // presets, so both can be read with one index.
    made.avatars = [presetList](Wardrobe& to) {
        for (auto& s : presetList) to.avatars.push_back(avatarIcon(s));
    };
    return made;
}

Made& madeWardrobe(bool man) {
    // Two separate statics, so asking for one wardrobe does not build the other. The first call is
    // the costly one, since the part meshes are built then.
    if (man) {
        static Made m = makeWardrobe(true);
        return m;
    }
    static Made m = makeWardrobe(false);
    return m;
}

const Wardrobe& withIcons(bool man) {
    Made& m = madeWardrobe(man);
    for (auto& draw : m.icons) draw();
    // Emptying the list makes later calls cheap: the pictures stay in the tables and are not set
    // again.
    m.icons.clear();
    // Takes the function out of the member before running it, so the portraits are appended once
    // and not again at the next call.
    if (m.avatars) std::exchange(m.avatars, nullptr)(m.w);
    return m.w;
}

}  // namespace

Look bareLook(bool man) {
    Look l = man ? manLook() : womanLook();
    // No hair style and no brows are exactly what buildPerson() tests for a bare body, so this
    // look gets the shared bare mesh of its sex.
    l.hairStyle = HairStyle::None;
    l.brows = false;
    return l;
}

const Wardrobe& manWardrobe() { return withIcons(true); }
const Wardrobe& womanWardrobe() { return withIcons(false); }

TexturePtr uniformTexture(Uniform u) {
    // One texture for each mode, so the worn coat's material and the resource of the same name
    // share it.
    static std::map<int, TexturePtr> made;
    auto& t = made[int(u)];
    if (!t) t = makeUniformTexture(u);
    return t;
}

void registerResources() {
    // Called whenever a wardrobe is made, so twice if both are; the flag keeps the names from
    // being registered again.
    static bool done = false;
    if (done) return;
    done = true;
    resources::add<Texture>("T_Transparent", Texture::create(1, 1, Color(0, 0, 0, 0), "T_Transparent"));
    // Registers a maker and not a picture: the print is computed when the resource is first asked
    // for.
    for (Uniform u : kUniforms) resources::addLazy<Texture>(modeColors(u).name, [u] { return uniformTexture(u); });
}

std::vector<TexturePtr> hairIcons(bool man) {
    std::vector<TexturePtr> out;
    // In table order, so a picture's index is also the index of its hair style. The first call
    // draws all the pictures of that wardrobe, not just the hair.
    for (auto& h : (man ? manWardrobe() : womanWardrobe()).hair[slots::Hair]->Hairstyles) out.push_back(h.Icon);
    return out;
}

std::vector<TexturePtr> beardIcons() {
    std::vector<TexturePtr> out;
    // Read from the men's wardrobe, which has the full list: none, stubble, moustache, full beard.
    // The women's holds just the first.
    for (auto& h : manWardrobe().hair[slots::Beard]->Hairstyles) out.push_back(h.Icon);
    return out;
}

Garbel::CharacterCustomization& buildCustomisablePerson(Object& root, bool man, const std::string& characterName,
                                                        bool icons) {
    // Has to come first: it creates the "Body" mesh that MainMesh looks for below.
    buildPerson(root, bareLook(man));
    // Both ways give the same tables; without `icons` the drawing is put off, and pictures not yet
    // asked for are still unset.
    const Wardrobe& w = icons ? withIcons(man) : madeWardrobe(man).w;
    // Height and width scale the whole figure from the soles.
    root.add<Garbel::ScaleCharacter>();
    return root.addWith<Garbel::CharacterCustomization>([&](Garbel::CharacterCustomization& c) {
        c.MainMesh = root.getInChildren<SkinnedMeshRenderer>(true);
        c.CharacterName = characterName;
        c.HairTables = w.hair;
        c.ApparelTables = w.apparel;
        c.Presets = w.presets;
    });
}

Ref<Object> customisableTemplate(bool man) {
    // One template for each sex, at index 1 for the man, made on first request. It is built
    // without pictures, so asking for it does not set off their drawing.
    static Ref<Object> t[2];
    Ref<Object>& r = t[man ? 1 : 0];
    if (!r)
        r = makeTemplate(man ? "Male_Combined_HP Variant" : "Female_Combined_HP Variant",
                         [man](Object& o) { buildCustomisablePerson(o, man, "SavedCharacter", false); });
    return r;
}

}  // namespace hy::people
