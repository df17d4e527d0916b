/*
 * Turns UTF-8 text into placed glyphs and renders glyphs to pixels. layout finds a base face
 * through fontconfig, cuts the text into lines and has shape split a line into runs of one face
 * for raqm; positions are worked out at the reference size and scaled at the end. rasterize draws
 * a glyph by the face id that layout returned. Both share the tables in fonts(), which are never
 * emptied and not locked, so calls must not overlap. A face id stays valid, but a Face reference
 * may not outlive the loading of another face.
 */
#include "engine/text/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <raqm.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace hy::text {
namespace {

/// Faces are shaped at this size and the result scaled, so that one shaping serves every size.
constexpr int kRefSize = 64;

// A font file opened at one index. Its FT_Face is shared by shaping and rasterize, which need
// different pixel sizes, so the size has to be set before use.
struct Face {
    std::string path;
    int index = 0;
    FT_Face ft = nullptr;
    std::string family;
    FcCharSet* charset = nullptr;  // owned copy, may be null
    bool scalable = true;
    float refScale = 1;             // reference pixels per face unit for bitmap faces
    float ascent = 0, descent = 0;  // of a line, reference pixels (see lineMetrics)
};

struct Fonts {
    FT_Library ft = nullptr;
    bool fcReady = false;
    std::vector<Face> faces;
    std::map<std::pair<std::string, int>, int> byFile;
    std::unordered_map<std::string, std::string> resolved;  // resource name → file (with ":index")
    struct Candidate {
        std::string path;
        int index = 0;
        FcCharSet* charset = nullptr;  // owned copy
        int face = -2;                 // loaded face, -1 when it cannot be opened, -2 not yet tried
    };
    // (base face, fc lang) → fallback fonts in fontconfig's order; faces open when first needed.
    std::map<std::pair<int, std::string>, std::vector<Candidate>> chains;
    int arabic = -2;
    std::map<std::tuple<int, uint32_t, int>, GlyphImage> glyphs;
};

Fonts& fonts() {
    static Fonts f;
    if (!f.ft) {
        if (FT_Init_FreeType(&f.ft)) log::error("text: FreeType did not start");
        f.fcReady = FcInit();
        if (!f.fcReady) log::error("text: fontconfig did not start");
    }
    return f;
}

// Bitmap faces keep the strike chosen in loadFace; refScale brings their measures to the reference
// size instead.
void setRefSize(Face& f) {
    if (f.scalable) FT_Set_Pixel_Sizes(f.ft, 0, kRefSize);
}

/// A line's ascent and descent for a face at the reference size. They are the face's own, except where the
/// face declares a line far taller than its letters: the Arabic faces reserve 2.1 em for marks stacked above
/// and below (Quranic signs) that running text never has, which made a best-fit label shrink Arabic to two
/// thirds of the size of Latin text in the same box. Such a face is measured by the ink of its base letters
/// instead, which its designers drew to the height of the Latin faces.
void lineMetrics(Face& f) {
    // FreeType gives these in 1/64 pixel, with the descender negative below the baseline: 4416
    // becomes an ascent of 69, and -1152 a descent of 18.
    f.ascent = float(f.ft->size->metrics.ascender) / 64.f;
    f.descent = -float(f.ft->size->metrics.descender) / 64.f;
    // 1.5 em is 96 reference pixels: a line of 87 keeps its own metrics, one of 134 (2.1 em) goes
    // on to be measured. A units_per_EM of 0 would divide by zero below.
    if (!f.scalable || f.ascent + f.descent <= 1.5f * kRefSize || f.ft->units_per_EM == 0) return;
    float top = 0, bottom = 0;
    bool any = false;
    auto measure = [&](uint32_t from, uint32_t to) {
        for (uint32_t cp = from; cp <= to; ++cp) {
            FT_UInt g = FT_Get_Char_Index(f.ft, cp);
            // Glyph 0 is the face's missing-glyph box and must not count as ink. Unscaled loading
            // gives the metrics in font units.
            if (!g || FT_Load_Glyph(f.ft, g, FT_LOAD_NO_SCALE)) continue;
            const auto& m = f.ft->glyph->metrics;
            if (m.height <= 0) continue;
            float yMax = float(m.horiBearingY), yMin = float(m.horiBearingY - m.height);
            top = any ? std::max(top, yMax) : yMax;
            bottom = any ? std::min(bottom, yMin) : yMin;
            any = true;
        }
    };
    measure('A', 'Z');
    measure('a', 'z');
    measure(0x0621, 0x064A);  // the Arabic letters, without their marks
    if (!any) return;
    // With 1000 units per em, perUnit is 0.064, and a top of 750 units gives 48 pixels. The min
    // lets the ink lower a limit, never raise it.
    float perUnit = float(kRefSize) / float(f.ft->units_per_EM);
    f.ascent = std::min(f.ascent, top * perUnit);
    f.descent = std::min(f.descent, -bottom * perUnit);
}

/// Loads a face from a file (once); -1 when it cannot be opened.
int loadFace(const std::string& path, int index, FcCharSet* cs = nullptr) {
    auto& F = fonts();
    auto key = std::make_pair(path, index);
    if (auto it = F.byFile.find(key); it != F.byFile.end()) return it->second;
    Face face;
    face.path = path;
    face.index = index;
    if (FT_New_Face(F.ft, path.c_str(), index, &face.ft)) {
        F.byFile[key] = -1;
        return -1;
    }
    face.family = face.ft->family_name ? face.ft->family_name : "";
    face.scalable = FT_IS_SCALABLE(face.ft);
    if (!face.scalable) {
        if (face.ft->num_fixed_sizes < 1 || FT_Select_Size(face.ft, 0)) {
            FT_Done_Face(face.ft);
            F.byFile[key] = -1;
            return -1;
        }
        // A strike of 128 pixels per em gives 0.5, which brings its measures down to the reference
        // size of 64.
        face.refScale = float(kRefSize) / float(face.ft->size->metrics.y_ppem);
    }
    if (cs) face.charset = FcCharSetCopy(cs);
    // lineMetrics reads the metrics of the size set here, so the order matters.
    setRefSize(face);
    lineMetrics(face);
    F.faces.push_back(face);
    int id = int(F.faces.size()) - 1;
    F.byFile[key] = id;
    return id;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = char(std::tolower((unsigned char)c));
    return r;
}

/// fontconfig's language tag for a BCP 47 one ("zh-Hans" → "zh-cn").
std::string fcLang(std::string_view bcp) {
    std::string l = lower(bcp);
    if (l.empty()) return "en";
    if (l.rfind("zh", 0) == 0) {
        if (l.find("hant") != std::string::npos || l.find("tw") != std::string::npos) return "zh-tw";
        if (l.find("hk") != std::string::npos) return "zh-hk";
        return "zh-cn";
    }
    auto dash = l.find_first_of("-_");
    return dash == std::string::npos ? l : l.substr(0, dash);
}

/// Parses a resource name into a family and a weight and slant ("Roboto-BoldItalic" → Roboto, bold, italic).
void parseName(std::string_view name, std::string& family, int& weight, int& slant) {
    std::string n(name);
    for (const char* ext : {".ttf", ".otf", ".ttc", ".TTF", ".OTF"})
        if (n.size() > 4 && n.ends_with(ext)) n.resize(n.size() - 4);
    std::string style;
    if (auto dash = n.rfind('-'); dash != std::string::npos) {
        style = lower(n.substr(dash + 1));
        n = n.substr(0, dash);
    }
    std::string l = lower(n);
    // Styles named inside the family ("Noto Sans Bold").
    for (const char* s : {" bold", " black", " medium", " light", " italic", " semibold"})
        if (l.ends_with(s)) {
            // Skips the leading space: "Noto Sans Bold" gives the family "Noto Sans" and the style
            // "bold".
            style += s + 1;
            n.resize(n.size() - std::strlen(s));
            l.resize(n.size());
        }
    family = n;
    weight = FC_WEIGHT_REGULAR;
    slant = FC_SLANT_ROMAN;
    // "semibold" contains "bold", so it has to be tested first.
    if (style.find("semibold") != std::string::npos)
        weight = FC_WEIGHT_DEMIBOLD;
    else if (style.find("bold") != std::string::npos)
        weight = FC_WEIGHT_BOLD;
    else if (style.find("black") != std::string::npos || style.find("heavy") != std::string::npos)
        weight = FC_WEIGHT_BLACK;
    else if (style.find("medium") != std::string::npos)
        weight = FC_WEIGHT_MEDIUM;
    else if (style.find("light") != std::string::npos || style.find("thin") != std::string::npos)
        weight = FC_WEIGHT_LIGHT;
    if (style.find("italic") != std::string::npos) slant = FC_SLANT_ITALIC;
}

/// Font resources that the game names but that are not installed here, and the installed faces that stand
/// in for them: a condensed display capital face, and the two plain sans faces.
std::string_view aliasOf(std::string_view name) {
    static const std::pair<std::string_view, std::string_view> aliases[] = {
        {"bebas-regular", "Noto Sans Bold"},
        {"arial.ttf", "Noto Sans"},
        {"arial", "Noto Sans"},
        {"canvasbagsdf.ttf", "Noto Sans"},
    };
    // The whole name must match, extension included, in any case: "Arial.ttf" gives "Noto Sans". A
    // name without an alias comes back as the same view, valid as long as the caller's string.
    std::string l = lower(name);
    for (auto [from, to] : aliases)
        if (l == from) return to;
    return name;
}

/// Matches a family and style to a file; empty when fontconfig's best match is of another family.
std::string matchFile(const std::string& family, int weight, int slant, int* index) {
    auto& F = fonts();
    if (!F.fcReady) return "";
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, (const FcChar8*)family.c_str());
    FcPatternAddInteger(p, FC_WEIGHT, weight);
    FcPatternAddInteger(p, FC_SLANT, slant);
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    FcPattern* m = FcFontMatch(nullptr, p, &r);
    std::string out;
    if (m) {
        FcChar8* fam = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch &&
            FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && lower((const char*)fam) == lower(family)) {
            out = (const char*)file;
            int idx = 0;
            FcPatternGetInteger(m, FC_INDEX, 0, &idx);
            *index = idx;
        }
        FcPatternDestroy(m);
    }
    FcPatternDestroy(p);
    return out;
}

/// The face a resource name maps to: the named family when installed, else Noto Sans in the named style.
int baseFace(std::string_view name) {
    auto& F = fonts();
    std::string key(name);
    auto it = F.resolved.find(key);
    std::string file;
    int index = 0;
    if (it != F.resolved.end()) {
        file = it->second;
        // The index follows the last colon, so a colon in the path does no harm: "/f/a.ttc:1"
        // gives "/f/a.ttc" and 1. A failed search is stored as ":0" and leaves an empty file name
        // here.
        auto colon = file.rfind(':');
        index = std::stoi(file.substr(colon + 1));
        file.resize(colon);
    } else {
        std::string family;
        int weight, slant;
        parseName(aliasOf(name), family, weight, slant);
        file = matchFile(family, weight, slant, &index);
        if (file.empty()) file = matchFile("Noto Sans", weight, slant, &index);
        if (file.empty()) file = matchFile("Noto Sans", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, &index);
        F.resolved[key] = file + ":" + std::to_string(index);
    }
    if (file.empty()) return -1;
    return loadFace(file, index);
}

int arabicFace() {
    auto& F = fonts();
    // -2 means not searched yet, -1 not found; the search runs once.
    if (F.arabic == -2) {
        int idx = 0;
        std::string file = matchFile("Noto Sans Arabic", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, &idx);
        F.arabic = file.empty() ? -1 : loadFace(file, idx);
    }
    return F.arabic;
}

/// Fonts to try for characters the base face lacks, best first, for a language.
std::vector<Fonts::Candidate>& fallbackChain(int base, const std::string& lang) {
    auto& F = fonts();
    auto key = std::make_pair(base, lang);
    if (auto it = F.chains.find(key); it != F.chains.end()) return it->second;
    std::vector<Fonts::Candidate> chain;
    if (F.fcReady && base >= 0) {
        FcPattern* p = FcPatternCreate();
        FcPatternAddString(p, FC_FAMILY, (const FcChar8*)F.faces[size_t(base)].family.c_str());
        FcPatternAddString(p, FC_FAMILY, (const FcChar8*)"Noto Sans");
        FcPatternAddString(p, FC_LANG, (const FcChar8*)lang.c_str());
        FcConfigSubstitute(nullptr, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult r;
        FcFontSet* set = FcFontSort(nullptr, p, FcTrue, nullptr, &r);
        if (set) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* file = nullptr;
                int idx = 0;
                FcCharSet* cs = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
                FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &idx);
                if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch || !cs) continue;
                std::string path = (const char*)file;
                if (!path.ends_with(".ttf") && !path.ends_with(".otf") && !path.ends_with(".ttc")) continue;
                // The charset is copied because the set is destroyed below. The face stays at -2
                // until fontRuns needs it, so building a long chain opens no font files here.
                chain.push_back({path, idx, FcCharSetCopy(cs)});
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(p);
    }
    return F.chains[key] = std::move(chain);
}

bool faceHas(int face, uint32_t cp) {
    auto& f = fonts().faces[size_t(face)];
    if (f.charset) return FcCharSetHasChar(f.charset, cp);
    return FT_Get_Char_Index(f.ft, cp) != 0;
}

// Reads the character at i and moves i past it; i must be below s.size(). It moves on by at least
// one byte, so loops over it end: an unknown lead byte counts alone, and a sequence cut off by the
// end takes the rest, both as U+FFFD. For E2 82 AC, cp is 2, then (2 << 6) | 2 = 0x82, then
// 0x20AC, the euro sign.
uint32_t decode(std::string_view s, size_t& i) {
    unsigned char c = (unsigned char)s[i];
    uint32_t cp;
    int n;
    if (c < 0x80) {
        cp = c, n = 1;
    } else if ((c >> 5) == 6) {
        cp = c & 0x1F, n = 2;
    } else if ((c >> 4) == 14) {
        cp = c & 0x0F, n = 3;
    } else if ((c >> 3) == 30) {
        cp = c & 0x07, n = 4;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + size_t(n) > s.size()) {
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k < n; ++k) cp = (cp << 6) | ((unsigned char)s[i + size_t(k)] & 0x3F);
    i += size_t(n);
    return cp;
}

bool isArabic(uint32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool isCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}
/// Characters that take the font of the character before them.
bool isJoiner(uint32_t c) {
    // A mark, joiner or skin tone sent to another face would be shaped apart from its base and
    // could not combine with it.
    return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x0300 && c <= 0x036F) ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x20E3;
}

struct Run {
    size_t start, len;
    int face;
};

/// Splits text into runs of one face each.
std::vector<Run> fontRuns(std::string_view s, int base, const std::string& lang, int& missing) {
    std::vector<Run> runs;
    int prev = base;
    size_t i = 0;
    while (i < s.size()) {
        size_t at = i;
        uint32_t cp = decode(s, i);
        int face = -1;
        if (cp == ' ' || cp == '\t' || isJoiner(cp)) {
            face = prev;
        } else if (isArabic(cp) && arabicFace() >= 0 && faceHas(arabicFace(), cp) && !faceHas(base, cp)) {
            // One fixed face serves the Arabic letters the base lacks, ahead of fontconfig's
            // order, so the choice does not change with the language.
            face = arabicFace();
        } else if (faceHas(base, cp)) {
            face = base;
        } else {
            for (auto& c : fallbackChain(base, lang)) {
                if (!FcCharSetHasChar(c.charset, cp)) continue;
                // Opened on first need; a file that fails becomes -1, and the search goes on to
                // the next candidate.
                if (c.face == -2) c.face = loadFace(c.path, c.index, c.charset);
                if (c.face >= 0 && c.face != base) {
                    face = c.face;
                    break;
                }
            }
            if (face < 0) {
                // The base face then supplies its missing-glyph box, and the caller learns the
                // count.
                ++missing;
                face = base;
            }
        }
        // Neighbours with the same face join into one run, so that letters which connect or form
        // ligatures are shaped together. The runs cover the text without gaps.
        if (!runs.empty() && runs.back().face == face)
            runs.back().len = i - runs.back().start;
        else
            runs.push_back({at, i - at, face});
        prev = face;
    }
    return runs;
}

struct Shaped {
    std::vector<PlacedGlyph> glyphs;  // x at reference size, baseline 0 (y offsets folded in, down positive)
    float advance = 0;                // reference pixels
};

// Shapes one line, without breaking it, at the reference size. missing grows by the characters for
// which no face was found. An empty text, a negative base or a raqm failure gives an empty result.
Shaped shape(std::string_view s, int base, const std::string& bcp, const std::string& lang, int& missing) {
    Shaped out;
    if (s.empty() || base < 0) return out;
    auto& F = fonts();
    // Comes before the Face references below, since it may load faces and move the list.
    auto runs = fontRuns(s, base, lang, missing);
    raqm_t* rq = raqm_create();
    if (!rq) return out;
    raqm_set_text_utf8(rq, s.data(), s.size());
    raqm_set_par_direction(rq, RAQM_DIRECTION_DEFAULT);
    raqm_set_language(rq, bcp.c_str(), 0, s.size());
    for (auto& r : runs) {
        Face& f = F.faces[size_t(r.face)];
        setRefSize(f);
        raqm_set_freetype_face_range(rq, f.ft, r.start, r.len);
    }
    if (raqm_layout(rq)) {
        size_t n = 0;
        raqm_glyph_t* g = raqm_get_glyphs(rq, &n);
        float pen = 0;
        for (size_t k = 0; k < n; ++k) {
            // raqm names a glyph's face by its FT_Face, so the id is looked up among the runs;
            // loadFace opens a given path and index once, which keeps the match unique.
            int face = base;
            float sc = 1;
            for (auto& r : runs)
                if (F.faces[size_t(r.face)].ft == g[k].ftface) {
                    face = r.face;
                    sc = F.faces[size_t(r.face)].refScale;
                    break;
                }
            PlacedGlyph p;
            p.face = face;
            p.glyph = g[k].index;
            // Offsets and advances are in 1/64 pixel of the face's own size: an advance of 8192 in
            // a 128-pixel strike is 128 * 0.5 = 64 reference pixels.
            p.x = pen + float(g[k].x_offset) / 64.f * sc;
            p.baseline = -float(g[k].y_offset) / 64.f * sc;
            p.cluster = g[k].cluster;
            out.glyphs.push_back(p);
            pen += float(g[k].x_advance) / 64.f * sc;
        }
        out.advance = pen;
    }
    raqm_destroy(rq);
    return out;
}

}  // namespace

std::string resolveFont(std::string_view name) {
    int f = baseFace(name);
    return f < 0 ? "" : fonts().faces[size_t(f)].path;
}

std::string faceName(int face) {
    auto& F = fonts();
    return face >= 0 && size_t(face) < F.faces.size() ? F.faces[size_t(face)].family : "";
}

Layout layout(std::string_view utf8, const LayoutSettings& set) {
    Layout out;
    int base = baseFace(set.font);
    if (base < 0 || set.size <= 0) return out;
    auto& F = fonts();
    Face& bf = F.faces[size_t(base)];
    setRefSize(bf);
    // A size of 32 gives 0.5, and a maxWidth of 200 then becomes 400 reference pixels, so that
    // line breaking compares unscaled widths.
    float scale = set.size / float(kRefSize);
    float asc = bf.ascent * scale;
    float desc = bf.descent * scale;
    out.ascent = asc;
    out.lineHeight = (asc + desc) * std::max(set.lineSpacing, 0.f);
    std::string lang = fcLang(set.language);
    std::string bcp = set.language.empty() ? "en" : set.language;
    float maxW = set.maxWidth > 0 ? set.maxWidth / scale : 0;  // reference pixels

    struct Line {
        size_t start, end;  // byte range in utf8
    };
    std::vector<Line> lines;
    size_t p0 = 0;
    // The equal case lets a last empty line through: a newline at the end leaves p0 at the size,
    // and an empty text makes one line with height but no glyphs.
    while (p0 <= utf8.size()) {
        size_t nl = utf8.find('\n', p0);
        size_t p1 = nl == std::string_view::npos ? utf8.size() : nl;
        std::string_view para = utf8.substr(p0, p1 - p0);
        if (maxW <= 0 || para.empty()) {
            lines.push_back({p0, p1});
        } else {
            // Break opportunities: after spaces and around CJK characters.
            std::vector<size_t> cuts;  // offsets within para where a new segment starts
            size_t i = 0;
            uint32_t prev = 0;
            while (i < para.size()) {
                size_t at = i;
                uint32_t cp = decode(para, i);
                // A space after a CJK character stays in that character's segment. For "ab 中文" the
                // cuts fall at bytes 3 and 6, and the end, 9, is added below.
                if (at > 0 && (prev == ' ' || ((isCjk(cp) || isCjk(prev)) && cp != ' '))) cuts.push_back(at);
                prev = cp;
            }
            cuts.push_back(para.size());
            size_t lineStart = 0, segStart = 0;
            float width = 0;
            for (size_t c : cuts) {
                std::string_view seg = para.substr(segStart, c - segStart);
                std::string_view trimmed = seg;
                while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
                // The measuring passes count missing characters into dummy; the final pass below
                // counts them once for the result.
                int dummy = 0;
                float segW = shape(seg, base, bcp, lang, dummy).advance;
                float segTrim = trimmed.size() == seg.size() ? segW : shape(trimmed, base, bcp, lang, dummy).advance;
                // A segment that starts a line stays there even when too wide, so a long word
                // sticks out instead of leaving an empty line. Trailing spaces do not count: at a
                // limit of 100, a width of 60 plus a word of 40 fits, though its space of 5 brings
                // the line to 105 and the next word breaks.
                if (segStart > lineStart && width + segTrim > maxW + 0.01f) {
                    lines.push_back({p0 + lineStart, p0 + segStart});
                    lineStart = segStart;
                    width = 0;
                }
                width += segW;
                segStart = c;
            }
            lines.push_back({p0 + lineStart, p0 + para.size()});
        }
        if (nl == std::string_view::npos) break;
        p0 = nl + 1;
    }

    for (size_t li = 0; li < lines.size(); ++li) {
        std::string_view t = utf8.substr(lines[li].start, lines[li].end - lines[li].start);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\r')) t.remove_suffix(1);
        // Shaped anew as a whole line, so kerning and joining across segments take effect;
        // trailing spaces and a carriage return are already gone and add no width.
        Shaped sh = shape(t, base, bcp, lang, out.missing);
        float w = sh.advance * scale;
        // Kept for the alignment below: a line of 120 in a block of 200 moves right by 80 * 0.5 =
        // 40 at align 0.5.
        out.lineWidths.push_back(w);
        out.width = std::max(out.width, w);
        float baseline = asc + float(li) * out.lineHeight;
        for (auto& g : sh.glyphs) {
            PlacedGlyph p = g;
            p.x = g.x * scale;
            p.baseline = baseline + g.baseline * scale;
            // shape counts bytes from the line's start; adding that start gives the offset in the
            // whole text.
            p.cluster = g.cluster + uint32_t(lines[li].start);
            p.line = int(li);
            out.glyphs.push_back(p);
        }
    }
    // Line spacing counts between lines but not after the last: ascent 30, descent 10 and spacing
    // 1.5 give two lines a height of 60 + 40 = 100.
    out.height = lines.empty() ? 0 : out.lineHeight * float(lines.size() - 1) + asc + desc;
    // Alignment within the widest line (the caller places the block).
    if (set.align > 0)
        for (auto& g : out.glyphs) g.x += (out.width - out.lineWidths[size_t(g.line)]) * set.align;
    return out;
}

const GlyphImage& rasterize(int face, uint32_t glyph, int px) {
    auto& F = fonts();
    px = std::clamp(px, 1, 512);
    auto key = std::make_tuple(face, glyph, px);
    if (auto it = F.glyphs.find(key); it != F.glyphs.end()) return it->second;
    // The entry is made before drawing, so a failed or blank glyph is kept as an empty image and
    // not tried again. The reference handed out stays valid, because a std::map does not move its
    // elements.
    GlyphImage& img = F.glyphs[key];
    if (face < 0 || size_t(face) >= F.faces.size()) return img;
    Face& f = F.faces[size_t(face)];
    // A bitmap strike has one size, so its picture is resampled: a 128-pixel strike at px 32 gives
    // 0.25.
    float bitmapScale = 1;
    if (f.scalable)
        FT_Set_Pixel_Sizes(f.ft, 0, FT_UInt(px));
    else
        bitmapScale = float(px) / float(f.ft->size->metrics.y_ppem);
    FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;
    if (FT_HAS_COLOR(f.ft)) flags |= FT_LOAD_COLOR;
    if (FT_Load_Glyph(f.ft, glyph, flags) == 0 && FT_Render_Glyph(f.ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        FT_Bitmap& b = f.ft->glyph->bitmap;
        bool color = b.pixel_mode == FT_PIXEL_MODE_BGRA;
        int w = int(b.width), h = int(b.rows);
        int ow = std::max(1, int(std::lround(float(w) * bitmapScale)));
        int oh = std::max(1, int(std::lround(float(h) * bitmapScale)));
        if (w > 0 && h > 0) {
            img.color = color;
            img.width = ow;
            img.height = oh;
            img.left = int(std::lround(float(f.ft->glyph->bitmap_left) * bitmapScale));
            img.top = int(std::lround(float(f.ft->glyph->bitmap_top) * bitmapScale));
            img.pixels.assign(size_t(ow * oh * (color ? 4 : 1)), 0);
            for (int y = 0; y < oh; ++y)
                for (int x = 0; x < ow; ++x) {
                    // Picks one source pixel without blending: at 0.25, x = 3 reads column 12. The
                    // min keeps rounding from stepping past the last column.
                    int sx = std::min(w - 1, int(float(x) / bitmapScale));
                    int sy = std::min(h - 1, int(float(y) / bitmapScale));
                    const unsigned char* row = b.buffer + sy * b.pitch;
                    if (color) {
                        const unsigned char* s = row + sx * 4;  // BGRA, premultiplied
                        unsigned char* d = &img.pixels[size_t((y * ow + x) * 4)];
                        float a = s[3] / 255.f;
                        // Undoes the premultiplied alpha: 64 at alpha 128 becomes 64 / 0.502,
                        // stored as 127. Alpha 0 gives 0 instead of dividing by it.
                        auto un = [a](unsigned char v) { return a > 0 ? (unsigned char)std::min(255.f, v / a) : 0; };
                        d[0] = un(s[2]), d[1] = un(s[1]), d[2] = un(s[0]), d[3] = s[3];
                    } else if (b.pixel_mode == FT_PIXEL_MODE_MONO) {
                        // One bit per pixel, the highest first: column 10 is in byte 1 under the
                        // mask 0x20.
                        img.pixels[size_t(y * ow + x)] = (row[sx >> 3] & (0x80 >> (sx & 7))) ? 255 : 0;
                    } else {
                        img.pixels[size_t(y * ow + x)] = row[sx];
                    }
                }
        }
    }
    // Shaping uses the same FT_Face, so the reference size is put back.
    setRefSize(f);
    return img;
}

}  // namespace hy::text
