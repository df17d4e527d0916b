// Draws the UI's draw list with OpenGL ES 3 over the 3D view, and the off-screen surface for tools and tests.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Shaders.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Ui.h"

namespace hy::ui {
namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in float aRadius;
layout(location = 6) in float aOutline;
layout(location = 7) in vec4 aOutlineColor;
layout(location = 8) in vec4 aClip;
layout(location = 9) in float aClipRadius;
uniform vec2 uScreen;
uniform float uFlipY;     // -1 on a screen held top row first, else 1
uniform float uUvScaleY;  // the glyph atlas's kSize / height, 1 for other textures
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
// The same at every corner of a quad: passed flat, which spares the rasterizer interpolating them per pixel.
flat out vec2 vHalf;
flat out float vRadius;
flat out float vOutline;
flat out vec4 vOutlineColor;
flat out vec4 vClip;
flat out float vClipRadius;
void main() {
    vClip = aClip;
    vClipRadius = aClipRadius;
    vUv = vec2(aUv.x, aUv.y * uUvScaleY);
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vRadius = aRadius;
    vOutline = aOutline;
    vOutlineColor = aOutlineColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    gl_Position.y *= uFlipY;
}
)";

// One source for four switches, so that each batch's pixels pay only for what its quads use: SHAPE (the
// quad's rounded, smoothed edge), OUTLINE, CLIP (a rounded mask) and TEXTURE. Full precision: a software
// renderer with half floats works medium precision out in them, converting at every step, which made the
// rounded boxes cost three times as much per pixel.
const char* kFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in float vRadius;
flat in float vOutline;
flat in vec4 vOutlineColor;
flat in vec4 vClip;
flat in float vClipRadius;
uniform sampler2D uTex;
uniform vec2 uFragY;  // a pixel's y from the bottom is x + y times gl_FragCoord.y
out vec4 fragColor;
float roundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
#ifdef TEXTURE
    vec4 c = vColor * texture(uTex, vUv);
#else
    vec4 c = vColor;
#endif
#if defined(SHAPE) || defined(OUTLINE)
    float d = roundBox(vLocal, vHalf, vRadius);
#endif
#ifdef OUTLINE
    if (vOutline > 0.0) {
        float inner = clamp(0.5 - (d + vOutline), 0.0, 1.0);
        c = mix(vOutlineColor, c, inner);
    }
#endif
#if defined(SHAPE) || defined(OUTLINE)
    c.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
#ifdef CLIP
    if (vClipRadius > 0.0) {
        vec2 hs = (vClip.zw - vClip.xy) * 0.5;
        vec2 at = vec2(gl_FragCoord.x, uFragY.x + uFragY.y * gl_FragCoord.y);
        float dc = roundBox(at - (vClip.xy + hs), hs, min(vClipRadius, min(hs.x, hs.y)));
        c.a *= clamp(0.5 - dc, 0.0, 1.0);
    }
#endif
    fragColor = c;
}
)";

/// The switches of kFragment.
enum ShaderBit : int { Shape = 1, Outline = 2, Clip = 4, Textured = 8, kVariants = 16 };

/// Whether a vertex leaves the pixels under it as they are: no alpha in its colour, and no outline or none
/// that shows. A triangle of three such vertices blends to exactly what is already there.
bool invisible(const UiVertex& u) { return u.color.w <= 0 && (u.outline <= 0 || u.outlineColor.w <= 0); }

/// A batch as drawn: its triangles that change pixels, `count` indices from `first` in `Gl::indices`, and what
/// they need of the pixel shader. Quads with no box of their own (glyphs) have a half size of a million pixels,
/// whose edge never reaches them.
struct Drawn {
    uint32_t first = 0, count = 0;
    int variant = 0;
};

/// A batch's scissor: its clip on the screen, in whole pixels.
struct Scissor {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Scissor&) const = default;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Scissor scissorOf(const UiBatch& b, int W, int H) {
    Rect c = b.clip.intersect({0, 0, float(W), float(H)});
    if (c.empty()) return {};
    return {int(std::floor(c.x)), int(std::floor(c.y)), int(std::ceil(c.xMax())), int(std::ceil(c.yMax()))};
}

/// Whether a triangle's box leaves every pixel centre of the scissor out (the minimap's pins beyond its
/// window, text scrolled out of view), so that it is not handed over at all.
bool outside(const UiVertex& a, const UiVertex& b, const UiVertex& c, const Scissor& s) {
    const Vec2 lo = glm::min(glm::min(a.position, b.position), c.position);
    const Vec2 hi = glm::max(glm::max(a.position, b.position), c.position);
    return hi.x <= float(s.x0) || lo.x >= float(s.x1) || hi.y <= float(s.y0) || lo.y >= float(s.y1);
}

/// An axis-aligned box on the screen, in pixels.
struct Box {
    Vec2 lo{0}, hi{0};
    bool empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
    float area() const { return empty() ? 0.f : (hi.x - lo.x) * (hi.y - lo.y); }
    Box intersect(const Box& o) const { return {glm::max(lo, o.lo), glm::min(hi, o.hi)}; }
};

/// The box within a rounded box (centre `c`, half size `half`, corner radius `radius`) whose every point lies
/// at least `margin` pixels inside its edge by the pixel shader's roundBox distance: within `margin` of a
/// corner's arc the distance reaches it along the diagonal, elsewhere straight in.
Box inside(Vec2 c, Vec2 half, float radius, float margin) {
    const Vec2 h = radius >= margin ? half - radius + (radius - margin) * 0.70710678f : half - margin;
    return {c - h, c + h};
}

/// A quad as DrawList::quad lays it out: four corners from `base` (the box's lower left, upper left, upper
/// right and lower right) in the triangles 0-1-2 and 0-2-3, upright on the screen, with one set of box,
/// colours and clip.
bool quadAt(const DrawList& list, uint32_t i, uint32_t end, uint32_t& base) {
    if (i + 6 > end) return false;
    base = list.indices[i];
    const uint32_t want[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k)
        if (list.indices[i + uint32_t(k)] != base + want[k]) return false;
    if (base + 4 > list.vertices.size()) return false;
    const UiVertex* v = &list.vertices[base];
    const Vec2 lo = v[0].position, hi = v[2].position;
    if (!(lo.x < hi.x && lo.y < hi.y) || v[1].position != Vec2(lo.x, hi.y) || v[3].position != Vec2(hi.x, lo.y))
        return false;
    for (int k = 1; k < 4; ++k)
        if (v[k].color != v[0].color || v[k].halfSize != v[0].halfSize || v[k].radius != v[0].radius ||
            v[k].outline != v[0].outline || v[k].outlineColor != v[0].outlineColor || v[k].clipRect != v[0].clipRect ||
            v[k].clipRadius != v[0].clipRadius || v[k].position - v[k].local != v[0].position - v[0].local)
            return false;
    return true;
}

/// Below this many pixels a quad is drawn whole rather than around a box it need not shade.
constexpr float kLeastCut = 1024;

/// Where a quad's own pixels leave the screen as it is: inside its outline, when only the outline shows.
Box leavesAsIs(const UiVertex& v) {
    if (v.color.w > 0 || v.outline <= 0 || v.halfSize.x >= 1e5f) return {};
    return inside(v.position - v.local, v.halfSize, v.radius, v.outline + 1);
}

/// Where a quad of batch `b` sets the pixels whatever lies under them: inside its edge, its outline and its
/// rounded mask and within the scissor, where its colour and what it samples are opaque (white, or a picture
/// kept in 16 bits, which has no alpha) and its outline either is too or lies outside.
Box coversWhole(const UiBatch& b, const UiVertex& v, const Scissor& s) {
    const bool opaqueTexels =
        b.kind == UiTextureKind::White || (b.kind == UiTextureKind::Texture && b.texture && b.texture->sixteenBits());
    if (!opaqueTexels || v.color.w < 1 || v.halfSize.x >= 1e5f) return {};
    const float margin = v.outline > 0 && v.outlineColor.w < 1 ? v.outline + 1 : 1.f;
    Box r = inside(v.position - v.local, v.halfSize, v.radius, margin);
    if (v.clipRadius > 0) {
        const Vec2 lo(v.clipRect.x, v.clipRect.y), hi(v.clipRect.z, v.clipRect.w), hs = (hi - lo) * 0.5f;
        r = r.intersect(inside(lo + hs, hs, std::min(v.clipRadius, std::min(hs.x, hs.y)), 1));
    }
    return r.intersect({Vec2(float(s.x0), float(s.y0)), Vec2(float(s.x1), float(s.y1))});
}

/// The boxes that quads drawn later set whatever lies under them, each with the index of its first triangle
/// in the draw list.
struct Cover {
    Box box;
    uint32_t index = 0;
};

std::vector<Cover> coversOf(const DrawList& list, int W, int H) {
    std::vector<Cover> covers;
    for (const UiBatch& b : list.batches) {
        const Scissor s = scissorOf(b, W, H);
        if (s.empty()) continue;
        const uint32_t end = std::min<uint32_t>(b.firstIndex + b.indexCount, uint32_t(list.indices.size()));
        uint32_t base = 0;
        for (uint32_t i = b.firstIndex; i + 6 <= end; i += 6) {
            if (!quadAt(list, i, end, base)) break;
            if (Box c = coversWhole(b, list.vertices[base], s); c.area() >= kLeastCut) covers.push_back({c, i});
        }
    }
    return covers;
}

/// The corner of the quad from `base` at `p`, its box coordinates and texture coordinates carried along.
UiVertex cornerAt(const DrawList& list, uint32_t base, Vec2 p) {
    const UiVertex &lo = list.vertices[base], &hi = list.vertices[base + 2];
    UiVertex v = lo;
    v.position = p;
    v.local = lo.local + (p - lo.position);
    v.uv = lo.uv + (p - lo.position) / (hi.position - lo.position) * (hi.uv - lo.uv);
    return v;
}

/// A batch as drawn: its triangles that change pixels, with the quads that cover a box the pixel shader
/// need not shade (inside an outline alone, or under a later opaque quad) drawn around it in up to four
/// pieces, whose corners go to `extra` and are numbered after the draw list's.
Drawn keepVisible(const DrawList& list, const UiBatch& b, const Scissor& s, const std::vector<Cover>& covers,
                  std::vector<UiVertex>& extra, std::vector<uint32_t>& out) {
    Drawn d{uint32_t(out.size()), 0, b.kind == UiTextureKind::White ? 0 : Textured};
    if (s.empty()) return d;
    auto keep = [&](const UiVertex& u0, const UiVertex& u1, const UiVertex& u2, std::initializer_list<uint32_t> t) {
        if ((invisible(u0) && invisible(u1) && invisible(u2)) || outside(u0, u1, u2, s)) return;
        for (const UiVertex* u : {&u0, &u1, &u2}) {
            if (u->halfSize.x < 1e5f || u->halfSize.y < 1e5f) d.variant |= Shape;
            if (u->outline > 0) d.variant |= Outline;
            if (u->clipRadius > 0) d.variant |= Clip;
        }
        out.insert(out.end(), t);
        d.count += 3;
    };
    const uint32_t end = std::min<uint32_t>(b.firstIndex + b.indexCount, uint32_t(list.indices.size()));
    for (uint32_t i = b.firstIndex; i + 3 <= end;) {
        uint32_t base = 0;
        if (quadAt(list, i, end, base)) {
            const Box q{list.vertices[base].position, list.vertices[base + 2].position};
            Box cut = leavesAsIs(list.vertices[base]).intersect(q);
            for (const Cover& c : covers)
                if (c.index > i)
                    if (Box r = c.box.intersect(q); r.area() > cut.area()) cut = r;
            if (cut.area() >= kLeastCut) {
                // The quad less the box: below it, above it, and left and right of it.
                const Box pieces[4] = {{q.lo, {q.hi.x, cut.lo.y}},
                                       {{q.lo.x, cut.hi.y}, q.hi},
                                       {{q.lo.x, cut.lo.y}, {cut.lo.x, cut.hi.y}},
                                       {{cut.hi.x, cut.lo.y}, {q.hi.x, cut.hi.y}}};
                for (const Box& p : pieces) {
                    if (p.empty()) continue;
                    const auto first = uint32_t(list.vertices.size() + extra.size());
                    for (Vec2 at : {p.lo, Vec2(p.lo.x, p.hi.y), p.hi, Vec2(p.hi.x, p.lo.y)})
                        extra.push_back(cornerAt(list, base, at));
                    const UiVertex* v = &extra[extra.size() - 4];
                    keep(v[0], v[1], v[2], {first, first + 1, first + 2});
                    keep(v[0], v[2], v[3], {first, first + 2, first + 3});
                }
                i += 6;
                continue;
            }
        }
        const uint32_t t0 = list.indices[i], t1 = list.indices[i + 1], t2 = list.indices[i + 2];
        keep(list.vertices[t0], list.vertices[t1], list.vertices[t2], {t0, t1, t2});
        i += 3;
    }
    return d;
}

struct TexEntry {
    GLuint id = 0;
    uint64_t version = 0;
};

/// Small pictures (icons, pins, badges) share one texture, each in a cell of its own with a border of one
/// texel that repeats its edges as its wrap mode does, so that it samples there exactly as from a texture of
/// its own; a run of them under one scissor is then drawn in one call. The minimap's pins took a call apiece,
/// and each call costs the software renderer more than the few pixels it draws.
constexpr int kIconSize = 64;  ///< the largest picture shared, across and up
constexpr int kIconCell = kIconSize + 2;
constexpr int kIconCells = 8;  ///< cells across and up
constexpr int kIconsSize = kIconCell * kIconCells;

struct IconCell {
    int cell = 0;
    uint64_t version = 0;  ///< of the picture last copied in
    std::weak_ptr<const Texture> owner;
};

struct Program {
    GLuint id = 0;
    GLint uScreen = -1, uTex = -1, uUvScaleY = -1, uFlipY = -1, uFragY = -1;
    uint64_t frame = 0;  ///< the last frame whose screen size it was given
};

struct Gl {
    bool ready = false;
    bool failed = false;
    Program programs[kVariants];
    GLuint vertexShader = 0;
    uint64_t frame = 0;
    bool flipped = false;  ///< this frame's screen holds its rows top first
    GLuint vao = 0, vbo = 0, ibo = 0, white = 0, atlas = 0;
    uint64_t atlasVersion = 0;
    int atlasHeight = 0;  ///< of the GPU's copy
    std::unordered_map<const Texture*, TexEntry> textures;
    std::unordered_map<const Texture*, std::weak_ptr<const Texture>> owners;
    void* context = nullptr;
    std::vector<UiVertex> vertices;         ///< this frame's, untextured ones pointed at the atlas's white
    std::vector<uint32_t> indices;          ///< this frame's, without the triangles that change no pixel
    std::vector<UiVertex> extra;            ///< this frame's corners of quads drawn around a box, after the list's
    std::vector<Drawn> drawn;               ///< one for each of the draw list's batches
    std::vector<bool> large;                ///< for each batch, whether it is untextured and spreads wide
    GLuint icons = 0;                       ///< the small pictures' shared texture, made when first needed
    std::vector<const Texture*> iconCells;  ///< the picture in each cell, or null
    std::unordered_map<const Texture*, IconCell> iconOf;
    std::vector<bool> shared;     ///< for each batch, whether it samples the shared texture
    std::vector<uint32_t> moved;  ///< for each vertex, 1 + the batch whose texture coordinates it took
};
Gl& gl() {
    static Gl g;
    return g;
}

/// A shader that does not compile is logged and comes back as 0; the program it goes into then does not link.
GLuint compile(GLenum type, const char* src) {
    std::string error;
    GLuint s = hy::gl::compileShader(type, src, error);
    if (!s) log::error("ui: shader does not compile: {}", error);
    return s;
}

/// A new texture, bound, that many pictures share (the glyphs, the small pictures): sampled smoothly and
/// clamped at its edges.
GLuint sharedTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    for (GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
    return id;
}

bool setUp() {
    Gl& g = gl();
    void* ctx = SDL_GL_GetCurrentContext();
    if (g.ready && g.context == ctx) return true;
    if (g.ready && g.context != ctx) g = Gl{};  // a new context: the old objects are gone with it
    if (g.failed || !ctx) return false;
    g.context = ctx;
    g.vertexShader = compile(GL_VERTEX_SHADER, kVertex);
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    auto attr = [](GLuint i, int n, size_t off) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(off));
    };
    attr(0, 2, offsetof(UiVertex, position));
    attr(1, 2, offsetof(UiVertex, uv));
    attr(2, 4, offsetof(UiVertex, color));
    attr(3, 2, offsetof(UiVertex, local));
    attr(4, 2, offsetof(UiVertex, halfSize));
    attr(5, 1, offsetof(UiVertex, radius));
    attr(6, 1, offsetof(UiVertex, outline));
    attr(7, 4, offsetof(UiVertex, outlineColor));
    attr(8, 4, offsetof(UiVertex, clipRect));
    attr(9, 1, offsetof(UiVertex, clipRadius));
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.white);
    glBindTexture(GL_TEXTURE_2D, g.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    g.atlas = sharedTexture();
    g.ready = true;
    return true;
}

/// The program of a variant, linked when a batch first needs it: each one the software renderer compiles holds
/// about a megabyte, and most screens use a few of the sixteen. Null when it does not link.
Program* programFor(int v) {
    // A shape's outline is a few steps more for its pixels: shapes with and without one are one program.
    if (v & Shape) v |= Outline;
    Gl& g = gl();
    Program& p = g.programs[v];
    if (!p.id) {
        std::string src = "#version 300 es\n";
        if (v & Shape) src += "#define SHAPE\n";
        if (v & Outline) src += "#define OUTLINE\n";
        if (v & Clip) src += "#define CLIP\n";
        if (v & Textured) src += "#define TEXTURE\n";
        src += kFragment;
        GLuint fs = compile(GL_FRAGMENT_SHADER, src.c_str());
        p.id = glCreateProgram();
        glAttachShader(p.id, g.vertexShader);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            log::error("ui: shader program {} does not link", v);
            g.failed = true;
            return nullptr;
        }
        p.uScreen = glGetUniformLocation(p.id, "uScreen");
        p.uTex = glGetUniformLocation(p.id, "uTex");
        p.uUvScaleY = glGetUniformLocation(p.id, "uUvScaleY");
        p.uFlipY = glGetUniformLocation(p.id, "uFlipY");
        p.uFragY = glGetUniformLocation(p.id, "uFragY");
    }
    glUseProgram(p.id);
    if (p.frame != g.frame) {
        p.frame = g.frame;
        glUniform2f(p.uScreen, float(screen::width()), float(screen::height()));
        glUniform1i(p.uTex, 0);
        glUniform1f(p.uFlipY, g.flipped ? -1.f : 1.f);
        glUniform2f(p.uFragY, g.flipped ? float(screen::height()) : 0.f, g.flipped ? -1.f : 1.f);
    }
    return &p;
}

/// Whether a batch samples the glyph atlas or nothing: a run of such batches under one scissor is drawn
/// in one call, the untextured quads sampling the atlas's white texels (each call costs the software
/// renderer more than the texture lookups it adds, and buttons alternate a box and its label). Untextured
/// batches spread over more than kLargeArea pixels (a dimmer, a backdrop) are drawn apart from text, so as
/// not to sample a texture over them.
bool atlasOrWhite(const UiBatch& b) {
    return b.kind == UiTextureKind::GlyphAtlas || b.kind == UiTextureKind::White || !b.texture;
}

constexpr float kLargeArea = 256.f * 256.f;

/// Hands the bound texture a sixteenBit() picture's texels as they are kept.
void uploadSixteenBits(const Texture& t) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of an odd width are not whole words
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, t.width(), t.height(), 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                 t.texels565().data());
}

GLuint textureFor(const UiBatch& b) {
    Gl& g = gl();
    if (b.kind == UiTextureKind::GlyphAtlas) {
        auto& a = detail::atlas();
        glBindTexture(GL_TEXTURE_2D, g.atlas);
        if (g.atlasVersion == 0 || g.atlasHeight != a.height()) {
            // First use on this context, or the atlas grew: the whole atlas.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, detail::GlyphAtlas::kSize, a.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, a.pixels().data());
            int y0, y1;
            a.takeDirtyRows(y0, y1);
            g.atlasVersion = a.version();
            g.atlasHeight = a.height();
        } else if (g.atlasVersion != a.version()) {
            int y0, y1;
            if (a.takeDirtyRows(y0, y1)) {
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, detail::GlyphAtlas::kSize, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                                a.pixels().data() + size_t(y0) * detail::GlyphAtlas::kSize * 4);
            }
            g.atlasVersion = a.version();
        }
        return g.atlas;
    }
    if (b.kind == UiTextureKind::White || !b.texture) return g.white;
    const Texture* t = b.texture;
    auto& e = g.textures[t];
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    if (e.version != t->version() && !t->released()) {
        // The filter first: a driver that sees the default, mip-mapping one when the pixels arrive makes room
        // for levels that are never drawn (a third more for the map).
        bool nearest = t->filter == TextureFilter::Nearest;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        GLint wrap = t->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (t->sixteenBits())
            uploadSixteenBits(*t);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t->rgba().data());
        e.version = t->version();
        if (t->drawOnly) const_cast<Texture*>(t)->releasePixels();
    }
    g.owners[t] = b.keep;
    return e.id;
}

/// Whether a picture may go in the shared texture: small, filtered smoothly (the UI samples mip-mapped
/// pictures without their levels too), kept in 32 bits and holding its pixels after it is drawn.
bool shareable(const Texture* t) {
    return t && t->width() > 0 && t->height() > 0 && t->width() <= kIconSize && t->height() <= kIconSize &&
           !t->isRenderTarget() && !t->drawOnly && !t->sixteenBits() && t->filter != TextureFilter::Nearest;
}

/// Copies a picture into its cell with the border its wrap mode gives it.
void fillCell(const Texture& t, int cell) {
    const int w = t.width(), h = t.height();
    const bool repeat = t.wrap == TextureWrap::Repeat;
    auto edge = [repeat](int i, int n) { return repeat ? (i + n) % n : std::clamp(i, 0, n - 1); };
    std::vector<uint8_t> px(size_t(w + 2) * size_t(h + 2) * 4);
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x)
            std::memcpy(&px[(size_t(y + 1) * size_t(w + 2) + size_t(x + 1)) * 4],
                        &t.rgba()[(size_t(edge(y, h)) * size_t(w) + size_t(edge(x, w))) * 4], 4);
    glBindTexture(GL_TEXTURE_2D, gl().icons);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, cell % kIconCells * kIconCell, cell / kIconCells * kIconCell, w + 2, h + 2,
                    GL_RGBA, GL_UNSIGNED_BYTE, px.data());
}

/// The cell of a batch's picture in the shared texture, given to it and filled as needed; null when the
/// picture is not one to share or every cell is taken (it is then drawn from its own texture).
const IconCell* iconFor(const UiBatch& b) {
    Gl& g = gl();
    const Texture* t = b.texture;
    if (b.kind != UiTextureKind::Texture || !shareable(t)) return nullptr;
    const bool pixels = t->rgba().size() >= size_t(t->width()) * size_t(t->height()) * 4;
    auto it = g.iconOf.find(t);
    if (it == g.iconOf.end()) {
        if (!pixels) return nullptr;
        if (!g.icons) {
            g.icons = sharedTexture();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kIconsSize, kIconsSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            g.iconCells.assign(size_t(kIconCells * kIconCells), nullptr);
        }
        auto free = std::find(g.iconCells.begin(), g.iconCells.end(), nullptr);
        if (free == g.iconCells.end()) return nullptr;
        *free = t;
        it = g.iconOf.emplace(t, IconCell{int(free - g.iconCells.begin()), 0, b.keep}).first;
        g.owners[t] = b.keep;
    }
    IconCell& c = it->second;
    // A picture made where a freed one was is not the one in the cell.
    const bool same = !c.owner.owner_before(b.keep) && !b.keep.owner_before(c.owner);
    if ((!same || c.version != t->version()) && pixels) {
        fillCell(*t, c.cell);
        c.version = t->version();
        c.owner = b.keep;
    }
    return &c;
}

void dropDeadTextures() {
    Gl& g = gl();
    for (auto it = g.owners.begin(); it != g.owners.end();) {
        if (it->second.expired()) {
            auto t = g.textures.find(it->first);
            if (t != g.textures.end()) {
                glDeleteTextures(1, &t->second.id);
                g.textures.erase(t);
            }
            if (auto c = g.iconOf.find(it->first); c != g.iconOf.end()) {
                g.iconCells[size_t(c->second.cell)] = nullptr;
                g.iconOf.erase(c);
            }
            it = g.owners.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

bool drawNow() {
    if (!SDL_GL_GetCurrentContext()) return false;
    bool viaGraphics = graphics::ready();
    if (viaGraphics && !graphics::drawing()) return false;
    const DrawList& list = buildDrawList();
    if (list.indices.empty() || !setUp()) return true;
    Gl& g = gl();
    int W = screen::width(), H = screen::height();
    if (viaGraphics)
        graphics::bindScreenTarget();
    else
        glViewport(0, 0, W, H);
    g.flipped = viaGraphics && graphics::screenFlipped();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    ++g.frame;
    // Read after the draw list is made, which may have grown the atlas.
    const float atlasScale = float(detail::GlyphAtlas::kSize) / float(detail::atlas().height());
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    g.indices.clear();
    g.drawn.clear();
    const std::vector<Cover> covers = coversOf(list, W, H);
    g.extra.clear();
    for (const UiBatch& b : list.batches)
        g.drawn.push_back(keepVisible(list, b, scissorOf(b, W, H), covers, g.extra, g.indices));
    g.vertices = list.vertices;
    g.vertices.insert(g.vertices.end(), g.extra.begin(), g.extra.end());
    g.large.assign(list.batches.size(), false);
    for (size_t i = 0; i < list.batches.size(); ++i) {
        if (list.batches[i].kind == UiTextureKind::GlyphAtlas || !atlasOrWhite(list.batches[i])) continue;
        Vec2 lo(1e9f), hi(-1e9f);
        for (uint32_t k = 0; k < g.drawn[i].count; ++k) {
            UiVertex& v = g.vertices[g.indices[g.drawn[i].first + k]];
            v.uv = Vec2(detail::GlyphAtlas::kWhiteUv);
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        g.large[i] = g.drawn[i].count && (hi.x - lo.x) * (hi.y - lo.y) > kLargeArea;
    }
    // Small pictures sampled within their edges sample the shared texture, their coordinates moved into their
    // cells (once for each corner, which two triangles may share).
    g.shared.assign(list.batches.size(), false);
    g.moved.assign(g.vertices.size(), 0);
    for (size_t i = 0; i < list.batches.size(); ++i) {
        const Drawn& d = g.drawn[i];
        const uint32_t* ix = g.indices.data() + d.first;
        bool within = d.count > 0;
        for (uint32_t k = 0; within && k < d.count; ++k) {
            const Vec2 uv = g.vertices[ix[k]].uv;
            within = uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
        }
        const IconCell* c = within ? iconFor(list.batches[i]) : nullptr;
        if (!c) continue;
        const Texture& t = *list.batches[i].texture;
        const Vec2 origin(float(c->cell % kIconCells * kIconCell + 1), float(c->cell / kIconCells * kIconCell + 1));
        const Vec2 size(float(t.width()), float(t.height()));
        for (uint32_t k = 0; k < d.count; ++k) {
            if (g.moved[ix[k]] == i + 1) continue;
            g.moved[ix[k]] = uint32_t(i + 1);
            UiVertex& v = g.vertices[ix[k]];
            v.uv = (origin + v.uv * size) / float(kIconsSize);
        }
        g.shared[i] = true;
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vertices.size() * sizeof(UiVertex)), g.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.indices.size() * sizeof(uint32_t)), g.indices.data(),
                 GL_STREAM_DRAW);
    const size_t n = list.batches.size();
    for (size_t i = 0; i < n;) {
        const UiBatch& b = list.batches[i];
        Drawn d = g.drawn[i];
        const Scissor s = scissorOf(b, W, H);
        size_t next = i + 1;
        if (d.count == 0 || s.empty()) {
            i = next;
            continue;
        }
        // The run's indices follow on from one another: keepVisible lists each batch's after the last's.
        const UiBatch* sampled = b.kind == UiTextureKind::GlyphAtlas ? &b : nullptr;
        bool large = g.large[i];
        const bool shared = g.shared[i];
        if (shared)
            for (; next < n; ++next) {
                const Drawn& nd = g.drawn[next];
                if (nd.count == 0) continue;
                if (!g.shared[next] || !(scissorOf(list.batches[next], W, H) == s)) break;
                d.count += nd.count;
                d.variant |= nd.variant;
            }
        else if (atlasOrWhite(b))
            for (; next < n; ++next) {
                const UiBatch& nb = list.batches[next];
                const Drawn& nd = g.drawn[next];
                if (nd.count == 0) continue;
                if (!atlasOrWhite(nb) || !(scissorOf(nb, W, H) == s)) break;
                const bool text = nb.kind == UiTextureKind::GlyphAtlas;
                if ((large && text) || (g.large[next] && sampled)) break;
                large = large || g.large[next];
                d.count += nd.count;
                d.variant |= nd.variant;
                if (nb.kind == UiTextureKind::GlyphAtlas) sampled = &nb;
            }
        i = next;
        glScissor(s.x0, g.flipped ? H - s.y1 : s.y0, s.x1 - s.x0, s.y1 - s.y0);
        Program* p = programFor(d.variant);
        if (!p) break;
        glBindTexture(GL_TEXTURE_2D, shared ? g.icons : textureFor(sampled ? *sampled : b));
        glUniform1f(p->uUvScaleY, sampled ? atlasScale : 1.f);
        glDrawElements(GL_TRIANGLES, GLsizei(d.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(d.first) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    dropDeadTextures();
    return true;
}

bool ensureDrawingSurface(int width, int height) {
    if (SDL_GL_GetCurrentContext()) return true;
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::warn("ui: no video for an off-screen surface: {}", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_Window* w = SDL_CreateWindow("ui", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) {
        log::warn("ui: no off-screen window: {}", SDL_GetError());
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        log::warn("ui: no GLES 3 context: {}", SDL_GetError());
        SDL_DestroyWindow(w);
        return false;
    }
    SDL_GL_MakeCurrent(w, ctx);
    screen::driver::setWindowSize(width, height);
    return true;
}

bool saveScreenshot(const std::string& path) {
    if (!SDL_GL_GetCurrentContext()) return false;
    if (graphics::ready()) return graphics::savePng(path);
    int W = screen::width(), H = screen::height();
    std::vector<uint8_t> px(size_t(W) * size_t(H) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    // Rows come bottom first, as textures keep them.
    auto tex = Texture::fromPixels(W, H, px.data(), "screenshot");
    return tex && tex->savePng(path);
}

}  // namespace hy::ui
