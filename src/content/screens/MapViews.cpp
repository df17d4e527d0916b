/*
 * Draws the map's pictures, builds its two views (a round corner window and a full-screen map),
 * and sets up the route ribbon and destination beacon in the world. buildMapViews joins it all: it
 * builds the UI tree, hands its parts to a Map and a Navigator, has the road points built from the
 * district, and passes those points on to the ribbon and beacon. From then on each late update
 * reads the navigator's target and path and the map's mode; nothing is pushed to the world pieces.
 * PlotExits serves both sides, giving the navigator its starting point off the roads and the
 * ribbon its first stretch. The textures, apart from the map picture, are computed rather than
 * loaded, and most are made once and shared.
 */
#include "content/screens/MapViews.h"

#include <algorithm>
#include <cmath>

#include "content/screens/Theme.h"
#include "content/world/District.h"
#include "content/world/MapPicture.h"
#include "content/world/NavGraph.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/helpers/EndFunction.h"
#include "game/navigation/DestinationMarker.h"
#include "game/navigation/Map.h"
#include "game/navigation/Navigator.h"
#include "game/navigation/NavigatorCrossRoadPoint.h"
#include "game/navigation/NavigatorPlayer.h"
#include "game/navigation/ObjectToDrawOnMap.h"
#include "game/openworld/CustomMinimapUpdateCalculations.h"
#include "game/openworld/minimapOpen.h"

namespace hy::content {

using Tormund::Wayline::Map;
using Tormund::Wayline::MapIcon;
using Tormund::Wayline::Navigator;
using Tormund::Wayline::NavigatorPlayer;
using Tormund::Wayline::ObjectToDrawOnMap;
namespace color = theme::color;
namespace type = theme::type;
using theme::stretched;

namespace {

// The corner window, in canvas units at the top left of the HUD, under the fuel bars and warning: the
// bottom corners belong to the walking stick and the pedals, the top right to the pause button and the
// driving dashboard (rev counter and speed), the right edge to the get-in button.
constexpr float kMargin = 24;
constexpr float kTop = 164;
// Side of the square window. Half of it is used as the corner radius of the mask and the button,
// which is what makes them round.
constexpr float kWindow = 220;
/// Name of the destination's icon on the map.
constexpr const char* kDestinationIcon = "Destination";

constexpr Color routeColour = color::accent;
constexpr Color destinationColour = color::stop;
constexpr Color shadeColour = Color(0.06f, 0.08f, 0.13f, 0.92f);

// ---- Pictures -----------------------------------------------------------------------------------------

float smoothEdge(float d, float px) { return std::clamp(0.5f - d / px, 0.f, 1.f); }

/// Signed distance to a convex-or-not polygon (negative inside), in the picture's [-1, 1] square.
float polygonDistance(Vec2 p, const std::vector<Vec2>& poly) {
    // The size comes from the nearest edge, the sign from counting how many edges a ray towards +x
    // crosses: an odd count means inside. Neighbouring points must differ, as an edge's squared
    // length is a divisor below.
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[j], b = poly[i], ab = b - a;
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
        d = std::min(d, glm::length(p - (a + ab * t)));
        // The height comparisons differ only for an edge whose ends have different y, so the
        // division after them never meets a level edge.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
}

// Lays `top` over `base` with plain, not premultiplied, alpha; `a` is the coverage, scaled by the
// top colour's own alpha. Over a clear base the result keeps the top colour unchanged, so soft
// edges don't darken: at coverage 0.5 an opaque white gives white with alpha 0.5.
Color over(Color base, Color top, float a) {
    a *= top.a;
    float outA = a + base.a * (1 - a);
    // Two clear inputs would otherwise make `mix` divide by zero.
    if (outA <= 0) return Color(0, 0, 0, 0);
    auto mix = [&](float t, float b) { return (t * a + b * base.a * (1 - a)) / outA; };
    return Color(mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), outA);
}

/// The player's arrow, pointing up: the route colour with a dark edge.
TexturePtr playerArrow() {
    static TexturePtr t = Texture::procedural(
        64, 64,
        [](int x, int y) {
            Vec2 p = (Vec2{float(x), float(y)} + 0.5f) / 32.f - 1.f;
            static const std::vector<Vec2> arrow = {{0, 0.92f}, {0.7f, -0.78f}, {0, -0.4f}, {-0.7f, -0.78f}};
            float d = polygonDistance(p, arrow);
            // One pixel in the picture's units. smoothEdge fades over this width: coverage is 0.5
            // on the edge, 1 half a pixel inside it and 0 half a pixel outside.
            const float px = 2.f / 64;
            Color c(0, 0, 0, 0);
            // The three layers are one shape grown or shrunk by shifting its distance: 0.1 out for
            // the dark edge, 0.04 out for white, 0.04 in for the route colour. A white band about
            // 0.08 wide is left between the two others, and the largest has to be painted first.
            c = over(c, Color(0.08f, 0.1f, 0.16f, 0.9f), smoothEdge(d - 0.1f, px));
            c = over(c, Color(1, 1, 1, 1), smoothEdge(d - 0.04f, px));
            c = over(c, routeColour, smoothEdge(d + 0.04f, px));
            return c;
        },
        "Map player arrow");
    return t;
}

/// A round badge `size` pixels across on a clear ground: discs laid one over the other from the outside in,
/// each of its row's radius (1 reaches the edge) and colour.
TexturePtr roundel(int size, const char* name, std::vector<std::pair<float, Color>> discs) {
    return Texture::procedural(
        size, size,
        [size, discs = std::move(discs)](int x, int y) {
            float r = glm::length((Vec2{float(x), float(y)} + 0.5f) / (float(size) / 2) - 1.f);
            const float px = 2.f / float(size);
            Color o(0, 0, 0, 0);
            // Later discs hide earlier ones, so a list that did not run from the largest radius to
            // the smallest would lose its inner discs.
            for (auto& [radius, c] : discs) o = over(o, c, smoothEdge(r - radius, px));
            return o;
        },
        name);
}

/// A bullseye: a ring with a white centre, in `c`.
TexturePtr bullseye(Color c, const char* name) {
    const Color white(1, 1, 1, 1);
    // From the rim inwards this shows dark to 0.9, white to 0.8, `c` to 0.42, white to 0.22, and
    // `c` again as the middle dot.
    return roundel(64, name,
                   {{0.98f, Color(0.08f, 0.1f, 0.16f, 0.8f)}, {0.9f, white}, {0.8f, c}, {0.42f, white}, {0.22f, c}});
}

TexturePtr destinationIcon() {
    static TexturePtr t = bullseye(destinationColour, "Map destination");
    return t;
}

/// A place's pin: a disc in its kind's colour with a white ring and a white centre.
TexturePtr placePin(Color c) {
    const Color white(1, 1, 1, 1);
    return roundel(48, "Map place",
                   {{0.98f, Color(0.08f, 0.1f, 0.16f, 0.75f)}, {0.88f, white}, {0.72f, c}, {0.26f, white}});
}

/// The pin of a named site, by the kind of place its name tells.
TexturePtr placeIcon(const std::string& site) {
    struct Kind {
        const char* word;
        Color colour;
    };
    // Searched in order and the first word found wins, with case counting: a site called "Fuel
    // Depot" would get the fuel colour, not the depot's.
    static const Kind kinds[] = {
        {"Fuel", color::accent},         {"Repair", color::sky},
        {"Depot", Color::hex(0x6b7a99)}, {"Delivery", Color::hex(0x2bb3a3)},
        {"Dock", Color::hex(0x2bb3a3)},  {"Bay", Color::hex(0x2bb3a3)},
    };
    // One slot for each row of the table and a last one for names that match none, so each pin is
    // painted at most once, when first asked for.
    static std::vector<TexturePtr> made(std::size(kinds) + 1);
    // One past the table means no match, and picks both the last slot and the fallback colour
    // below.
    size_t k = std::size(kinds);
    for (size_t i = 0; i < std::size(kinds); ++i)
        if (site.find(kinds[i].word) != std::string::npos) {
            k = i;
            break;
        }
    if (!made[k]) made[k] = placePin(k < std::size(kinds) ? kinds[k].colour : color::go);
    return made[k];
}

/// A round dot for the route's joints and the target's exact point.
TexturePtr dot() {
    static TexturePtr t = Texture::procedural(
        32, 32,
        [](int x, int y) {
            // Plain white, with the shape in the alpha alone; the target's image adds its own
            // colour.
            float r = glm::length((Vec2{float(x), float(y)} + 0.5f) / 16.f - 1.f);
            return Color(1, 1, 1, smoothEdge(r - 0.94f, 2.f / 32));
        },
        "Map dot");
    return t;
}

/// Chevrons pointing along +v on a translucent band, for the ribbon on the road.
TexturePtr chevrons() {
    // Made inside a lambda so that the wrap and filter settings are applied once, together with
    // the texture.
    static TexturePtr t = [] {
        auto tex = Texture::procedural(
            64, 64,
            [](int x, int y) {
                float u = (float(x) + 0.5f) / 64.f, v = (float(y) + 0.5f) / 64.f;
                float edge = std::min(u, 1 - u);
                // The band is solid except for the outer 6% on each side, where it fades to
                // nothing.
                float body = std::clamp(edge / 0.06f, 0.f, 1.f);
                float chev = v - 0.25f - std::fabs(u - 0.5f) * 0.9f;
                // Keeping only the fraction, which is also right for negative values, makes the
                // pattern at v = 1 equal the one at v = 0, so repeats join without a seam.
                chev = chev - std::floor(chev);
                // White where the fraction is within 0.13 of 0.3, gone by 0.16. The second factor
                // stops the arms short of the band's sides: full to 0.38 from the middle, gone by
                // 0.42.
                float mark = std::clamp((0.16f - std::fabs(chev - 0.3f)) / 0.03f, 0.f, 1.f) *
                             std::clamp((0.42f - std::fabs(u - 0.5f)) / 0.04f, 0.f, 1.f);
                Color base = routeColour.withAlpha(0.82f * body);
                return over(base, Color(1, 1, 1, 0.95f), mark);
            },
            "Route chevrons");
        // The ribbon's v keeps growing with its length, far past 1, so the texture has to repeat.
        tex->wrap = TextureWrap::Repeat;
        tex->filter = TextureFilter::Trilinear;
        return tex;
    }();
    return t;
}

// ---- UI helpers ---------------------------------------------------------------------------------------

Image& image(Object& parent, const std::string& name, Vec2 size, TexturePtr tex, Color c = Color(1, 1, 1, 1)) {
    Object& o = ui::node(name, parent);
    ui::rectOf(o).setAnchor({0, 0}, size);
    ui::rectOf(o).pivot = {0.5f, 0.5f};
    auto& img = o.add<Image>();
    img.texture = std::move(tex);
    img.color = c;
    // Leaves taps and drags to the picture, which is the part that takes them.
    img.raycastTarget = false;
    return img;
}

/// The window's rect at the top left of the map's full-screen root.
void cornerRect(RectTransform& r, float grow = 0) {
    // The offset moves by half of `grow`, which keeps all rects made here on one centre. With 12
    // the side is 232 and the left edge 18, so the centre is 18 + 116 = 134, the same as 24 + 110
    // for the plain window.
    r.setAnchor({0, 1}, Vec2(kWindow + grow), Vec2(kMargin - grow * 0.5f, -(kTop - grow * 0.5f)));
}

// ---- World pieces -------------------------------------------------------------------------------------

MeshPtr beaconMesh() {
    // An open cylinder: two rings, each with its first point repeated at the end so that u can run
    // up to 1. The vertex alpha falls from 0.55 at the foot to 0 at the top, which makes the beam
    // fade out upwards.
    static MeshPtr m = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Destination beacon";
        const int sides = 20;
        const float radius = 1.6f, height = 16;
        for (int ring = 0; ring < 2; ++ring)
            for (int i = 0; i <= sides; ++i) {
                float a = float(i) / sides * 6.2831853f;
                mesh->positions.push_back({std::cos(a) * radius, ring * height, std::sin(a) * radius});
                mesh->normals.push_back({std::cos(a), 0, std::sin(a)});
                mesh->uv.push_back({float(i) / sides, float(ring)});
                mesh->colors.push_back(destinationColour.withAlpha(ring == 0 ? 0.55f : 0.f));
            }
        for (int i = 0; i < sides; ++i) {
            // Each ring holds sides + 1 = 21 points, so the point above i is i + 21. The first
            // side uses 0, 1, 21 and 22, as triangles 0-21-1 and 1-21-22.
            uint32_t a = uint32_t(i), b = uint32_t(i + 1), c = uint32_t(i + sides + 1), d = uint32_t(i + sides + 2);
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
        mesh->recalculateBounds();
        return mesh;
    }();
    return m;
}

MeshPtr markerMesh() {
    static MeshPtr m = [] {
        // A downward arrow in the x-y plane, turned to the camera by its marker.
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Destination arrow";
        const std::vector<Vec2> outline = {{-0.5f, 1.4f}, {0.5f, 1.4f}, {0.5f, 0.6f}, {1.f, 0.6f},
                                           {0, -0.5f},    {-1.f, 0.6f}, {-0.5f, 0.6f}};
        // The hub of a triangle fan, lit white against the coloured rim. It must stay below the
        // shoulders at y = 0.6, or the triangles to them would fold over and spill outside the
        // arrow.
        mesh->positions.push_back({0, 0.5f, 0});
        for (auto p : outline) mesh->positions.push_back({p.x, p.y, 0});
        for (size_t i = 0; i < mesh->positions.size(); ++i) {
            mesh->normals.push_back({0, 0, -1});
            mesh->uv.push_back({0.5f, 0.5f});
            mesh->colors.push_back(i == 0 ? Color(1, 1, 1, 1) : destinationColour);
        }
        // Outline point i is vertex i + 1 because the hub is vertex 0. The modulo closes the fan:
        // with seven points the last triangle is 0-7-1.
        for (uint32_t i = 0; i < outline.size(); ++i)
            mesh->indices.insert(mesh->indices.end(), {0u, 1 + i, 1 + (i + 1) % uint32_t(outline.size())});
        mesh->recalculateBounds();
        return mesh;
    }();
    return m;
}

MaterialPtr glowMaterial(const char* name, TexturePtr tex = nullptr) {
    auto m = Material::create(name, ShaderKind::Particles);
    if (tex) m->setMainTexture(tex);
    // Lets the beam's far wall show as well as the near one, and makes the winding of the two
    // meshes of no account.
    m->doubleSided = true;
    return m;
}

Ref<Object> followedBy(const Ref<Map>& map) {
    // The map's own choice counts only while it is active in the hierarchy; otherwise the first
    // live NavigatorPlayer is used, and the result may be null if there is none.
    if (map && map->navigatorPlayerTransform && map->navigatorPlayerTransform->activeInHierarchy())
        return map->navigatorPlayerTransform;
    return NavigatorPlayer::firstLive();
}

/// Rounds the corners of a polyline with short curves (at most `reach` metres along each leg), keeping its
/// ends, so that the ribbon turns inside the junctions.
std::vector<Vec3> rounded(const std::vector<Vec3>& pts, float reach = 5) {
    // Two points or fewer have no corner to round, and `front()` below needs at least one point.
    if (pts.size() < 3) return pts;
    std::vector<Vec3> out{pts.front()};
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        Vec3 v = pts[i], p = pts[i - 1], n = pts[i + 1];
        float lp = glm::length(p - v), ln = glm::length(n - v);
        // A corner that coincides with a neighbour has no direction on that side; it is left out,
        // which also avoids dividing by zero.
        if (lp < 1e-3f || ln < 1e-3f) continue;
        // The curve takes at most 45% of a leg, so the curves at a leg's two ends can't overlap.
        // With a reach of 5, a leg of 20 m gives up 5 m and a leg of 8 m only 3.6 m.
        Vec3 a = v + (p - v) * (std::min(reach, lp * 0.45f) / lp);
        Vec3 b = v + (n - v) * (std::min(reach, ln * 0.45f) / ln);
        for (int k = 0; k <= 4; ++k) {
            // A quadratic Bezier curve from `a` to `b` with the corner as its control point,
            // sampled at five places. It bends towards the corner without touching it.
            float t = float(k) / 4;
            out.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * v + t * t * b);
        }
    }
    out.push_back(pts.back());
    return out;
}

}  // namespace

// ---- Plots and their ways out ----------------------------------------------------------------------------

bool insideOutline(const std::vector<Vec2>& poly, Vec2 p) {
    // Even-odd test, so the outline may run either way round. With no points, `size() - 1` wraps
    // to a huge number, but the loop never runs and the answer is false.
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < poly[j].x + (poly[i].x - poly[j].x) * (p.y - poly[j].y) / (poly[i].y - poly[j].y))
            in = !in;
    return in;
}

namespace {

// Metres into a plot, in line with its driveway, of the point a vehicle leaving from further in makes for
// first; and how much further than that from the way out a vehicle must be to make for it.
constexpr float kLineUp = 20, kLineUpSlack = 3;

// Unsigned distance to the nearest edge, the same on both sides; pair it with insideOutline to
// tell them apart. Repeated points do no harm here because the divisor has a floor, and an empty
// outline gives 1e30.
float toOutline(const std::vector<Vec2>& poly, Vec2 p) {
    float best = 1e30f;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 ab = poly[i] - poly[j];
        float t = std::clamp(glm::dot(p - poly[j], ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
        best = std::min(best, glm::length(p - (poly[j] + ab * t)));
    }
    return best;
}

}  // namespace

// Gives the points to drive through to leave the plot that holds `p`, the exit last. The result is
// empty when no plot with an exit holds `p`, which callers take to mean that the vehicle is not on
// a plot. Heights play no part in the choice.
std::vector<Vec3> PlotExits::wayOut(Vec3 p) const {
    const Vec2 at{p.x, p.z};
    // Of several plots that hold the point the smallest wins, so a pad lying on a larger lot is
    // left by its own exits. Plots without exits are passed over and leave the choice to a larger
    // one.
    const Plot* best = nullptr;
    for (auto& plot : plots)
        if (!plot.exits.empty() && (!best || plot.area < best->area) && insideOutline(plot.outline, at)) best = &plot;
    if (!best) return {};
    auto flat = [&](Vec3 e) { return glm::length(Vec2{e.x, e.z} - at); };
    // An index rather than an iterator, because it picks from two lists kept in step: each exit
    // and its line-up point. Nearest is measured in a straight line, not along a drivable way.
    const size_t i = size_t(
        std::min_element(best->exits.begin(), best->exits.end(), [&](Vec3 a, Vec3 b) { return flat(a) < flat(b); }) -
        best->exits.begin());
    const Vec3 exit = best->exits[i], lineUp = best->lineUp[i];
    // Zero when plotExits found no room to line up, in which case the vehicle makes straight for
    // the exit. With a run of 20, a vehicle 30 m from the exit gets both points, and one 22 m away
    // gets the exit alone, since 22 is not over 23.
    const float run = glm::length(Vec2{lineUp.x - exit.x, lineUp.z - exit.z});
    if (run > 1 && flat(exit) > run + kLineUpSlack) return {lineUp, exit};
    return {exit};
}

std::optional<Vec3> PlotExits::exitFor(Vec3 p) const {
    auto way = wayOut(p);
    if (way.empty()) return std::nullopt;
    // wayOut puts the exit last, whether or not a line-up point comes before it.
    return way.back();
}

PlotExits plotExits(const world::District& d) {
    PlotExits out;
    // The driveways' far ends: nodes that only one road reaches, and the way that road comes in.
    std::vector<Vec3> ends, inward;
    for (size_t n = 0; n < d.roads.nodes.size(); ++n) {
        const auto links = d.roads.linksAt(int(n));
        if (links.size() != 1) continue;
        ends.push_back(d.roads.nodes[n].position);
        // Points from the dead end back along its road; turned round below, it carries on past the
        // end and into the plot.
        const Vec2 leave = d.roads.leaving(links.front(), int(n));
        inward.push_back({-leave.x, 0, -leave.y});
    }
    // Turns an outline into a plot: its area, the road ends that serve it, and a line-up point for
    // each. An end may serve several plots, such as a lot and a pad on it. The outline needs at
    // least one point.
    auto add = [&](std::vector<Vec2> outline) {
        PlotExits::Plot plot;
        for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
            plot.area += (outline[j].x * outline[i].y - outline[i].x * outline[j].y) * 0.5f;
        // The shoelace sum is negative for one direction of travel, and wayOut compares sizes
        // alone.
        plot.area = std::fabs(plot.area);
        for (size_t k = 0; k < ends.size(); ++k) {
            const Vec3 e = ends[k];
            // An end counts if it lies inside the outline or less than 4 m outside it, so a
            // driveway that stops just short of the plot still serves it.
            if (!insideOutline(outline, {e.x, e.z}) && toOutline(outline, {e.x, e.z}) >= 4) continue;
            plot.exits.push_back(e);
            // As far in along the driveway's line as the plot goes, up to kLineUp.
            Vec3 lineUp = e;
            // Tries 20, 18 and so on down to 2 m and keeps the deepest point that is inside and
            // more than 3 m from the edge. On a plot 15 m deep with the end on its edge, 14 and 12
            // leave only 1 and 3 m, so 10 is taken.
            for (float in = kLineUp; in > 1; in -= 2) {
                const Vec3 q = e + inward[k] * in;
                if (insideOutline(outline, {q.x, q.z}) && toOutline(outline, {q.x, q.z}) > 3) {
                    lineUp = q;
                    break;
                }
            }
            // Added for each exit, even when it equals the exit itself, because wayOut uses one
            // index for both lists.
            plot.lineUp.push_back(lineUp);
        }
        plot.outline = std::move(outline);
        out.plots.push_back(std::move(plot));
    };
    for (const world::Block& b : d.blocks) {
        std::vector<Vec2> outline;
        for (Vec3 q : world::lotOutline(d, b)) outline.push_back({q.x, q.z});
        if (outline.size() >= 3) add(std::move(outline));
    }
    for (const world::Pad& pad : d.pads) {
        // The corners are half the pad's size each way, turned by its yaw about the vertical. At
        // 90 degrees the cosine is 0 and the sine 1, so the pad's own +z side comes to face world
        // +x.
        const float c = std::cos(pad.yaw * kDeg2Rad), s = std::sin(pad.yaw * kDeg2Rad);
        std::vector<Vec2> outline;
        for (Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            Vec2 l = k * pad.size * 0.5f;
            outline.push_back(Vec2{pad.position.x, pad.position.z} + Vec2{l.x * c + l.y * s, -l.x * s + l.y * c});
        }
        add(std::move(outline));
    }
    return out;
}

// ---- The ribbon ---------------------------------------------------------------------------------------

void RouteRibbon::onCreate() {
    // One mesh for the life of the component: rebuild() empties and refills it, so the renderer's
    // pointer to it never has to change.
    mesh_ = std::make_shared<Mesh>();
    mesh_->name = "Route ribbon";
    auto& r = object().add<MeshRenderer>();
    r.mesh = mesh_;
    // Unlit, so that it stays as bright in the shade of buildings as in the sun.
    auto mat = Material::create("Route ribbon", ShaderKind::Unlit);
    mat->setMainTexture(chevrons());
    mat->doubleSided = true;
    r.setSharedMaterial(mat);
    r.castShadows = false;
    renderer_ = Ref<MeshRenderer>(&r);
}

// Runs each frame because the line starts at the followed object, which may have moved even when
// the route has not changed.
void RouteRibbon::onLateUpdate() { rebuild(); }

void RouteRibbon::rebuild() {
    // Two stages: first the centre line is worked out, then it is widened into a strip. Whenever
    // there is nothing to draw the line stays empty, and the second stage then leaves an empty
    // mesh and a disabled renderer.
    line_.clear();
    // Looking for the followed object walks every component: only when there is a route to draw.
    auto followed = navigator && navigator->hasTarget ? followedBy(map) : Ref<Object>();
    if (followed) {
        Vec3 car = followed->transform().position();
        Vec3 fwd = followed->transform().forward();
        fwd.y = 0;
        // An object facing straight up or down has no level direction to normalise, so +z stands
        // in.
        fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : Vec3(0, 0, 1);
        const Vec3 target = navigator->targetPoint;
        std::vector<Vec3> road;
        // A path without drawn lines counts as no route, leaving only the straight line below. The
        // ids are indexes into `pointWorld`; those out of range are skipped.
        if (navigator->currentPath && !navigator->drawnLines.empty())
            for (int id : navigator->currentPath->pathPointsIds)
                if (id >= 0 && size_t(id) < pointWorld.size()) road.push_back(pointWorld[size_t(id)]);
        // Points already passed: the next one is nearer than they are. Off the roads the route's first point
        // is the way out, which is never passed.
        auto flat = [](Vec3 a, Vec3 b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); };
        // An empty answer means the vehicle is on the roads. There the loop below drops the first
        // point while the next is less than 2 m further off than it: with 10 m to the first and 11
        // m to the next, the first goes. The last point is always kept.
        const std::vector<Vec3> wayOut = plots ? plots->wayOut(car) : std::vector<Vec3>{};
        const bool offRoad = !wayOut.empty();
        while (!offRoad && road.size() > 1 && flat(road[1], car) < flat(road[0], car) + 2) road.erase(road.begin());
        // A single point left over that lies further from the target than the vehicle does would
        // lead it backwards; without it the straight line can take over.
        if (road.size() == 1 && flat(road[0], target) > flat(car, target)) road.clear();
        if (!road.empty()) {
            // The target joins before the rounding, so that the turn towards it is curved like the
            // others.
            road.push_back(target);
            road = rounded(road);
            road = world::offsetLine(road, -rightOffset);
            // The sideways shift moved the end point too; the ribbon must still finish on the
            // target itself.
            road.back() = target;
            // On the road the ribbon starts 3 m in front of the object's origin. On a plot it
            // starts at the origin, since the way out may lie behind.
            Vec3 start = offRoad ? car : car + fwd * 3.f;
            start.y = road.front().y;
            // Of the way out only the points before the exit are added after this one. The exit is
            // left out because the route begins at the road point nearest to it, chosen by
            // `startPointOff` in buildMapViews.
            line_.push_back(start);
            // In line with the driveway first, from deep in the plot.
            for (size_t i = 0; i + 1 < wayOut.size(); ++i) line_.push_back({wayOut[i].x, start.y, wayOut[i].z});
            line_.insert(line_.end(), road.begin(), road.end());
        } else if (flat(car, target) < straightToTarget) {
            Vec3 start = car + fwd * 3.f;
            start.y = target.y;
            line_ = {start, target};
        }
        // Only so far ahead.
        float run = 0;
        for (size_t i = 1; i < line_.size(); ++i) {
            float l = glm::length(line_[i] - line_[i - 1]);
            // Cuts the leg that crosses the limit at the exact length. With a limit of 100, 90
            // already run and a leg of 20, the point moves to (100 - 90) / 20 = half of the leg,
            // and the rest is dropped.
            if (run + l > maxLength) {
                line_[i] = line_[i - 1] + (line_[i] - line_[i - 1]) * ((maxLength - run) / l);
                line_.resize(i + 1);
                break;
            }
            run += l;
        }
    }
    Mesh& m = *mesh_;
    m.clearGeometry();
    if (line_.size() >= 2) {
        float along = 0, total = 0;
        // The whole length is needed before the first vertex, because the fade at the far end
        // counts back from it.
        for (size_t i = 1; i < line_.size(); ++i) total += glm::length(line_[i] - line_[i - 1]);
        for (size_t i = 0; i < line_.size(); ++i) {
            if (i > 0) along += glm::length(line_[i] - line_[i - 1]);
            // The two ends use the one leg they have. Points between take the direction from the
            // point before to the point after, so neighbouring pieces share an edge and the strip
            // has no gaps at bends.
            Vec3 d = i + 1 < line_.size() ? line_[i + 1] - line_[i] : line_[i] - line_[i - 1];
            if (i > 0 && i + 1 < line_.size()) d = line_[i + 1] - line_[i - 1];
            d.y = 0;
            d = glm::length(d) > 1e-5f ? glm::normalize(d) : Vec3(0, 0, 1);
            Vec3 side{d.z, 0, -d.x};  // to the right of travel
            Vec3 c = line_[i] + Vec3(0, lift, 0);
            // Fades in from 0 over the first 4 m. At the far end it drops from full, 1.3 m before
            // the target, to 0.35 there, so the ribbon's end stays visible.
            float fade = std::clamp(along / 4.f, 0.f, 1.f) * std::clamp((total - along) / 2.f + 0.35f, 0.f, 1.f);
            for (int s = 0; s < 2; ++s) {
                m.positions.push_back(c + side * (s == 0 ? -width * 0.5f : width * 0.5f));
                m.normals.push_back({0, 1, 0});
                // One repeat of the texture for every 1.6 widths, measured along the line: the
                // chevrons keep their proportions at any width and don't bunch up where the curves
                // place points closely.
                m.uv.push_back({float(s), along / (width * 1.6f)});
                m.colors.push_back(Color(1, 1, 1, fade));
            }
            if (i > 0) {
                // Each point adds a left and a right vertex. For i = 1 these are 0 and 1 behind, 2
                // and 3 ahead, giving triangles 0-2-1 and 1-2-3.
                uint32_t a = uint32_t(i * 2 - 2), b = a + 1, c2 = a + 2, d2 = a + 3;
                m.indices.insert(m.indices.end(), {a, c2, b, b, c2, d2});
            }
        }
    }
    m.recalculateBounds();
    m.markChanged();
    if (renderer_) renderer_->setEnabled(line_.size() >= 2);
}

// ---- The beacon ---------------------------------------------------------------------------------------

void DestinationBeacon::onLateUpdate() {
    const bool on = navigator && navigator->hasTarget;
    // Only the child is switched. This component sits on the parent, which has to stay active for
    // the next target to be noticed.
    if (visual && visual->activeSelf() != on) visual->setActive(on);
    if (!on) return;
    Vec3 p = navigator->targetPoint;
    // A target picked on the map has no height: take the nearest road point's.
    if (p.y == 0 && !pointWorld.empty()) {
        // Compares level distance only and changes a copy, so the navigator's target keeps its
        // height of 0 and the search is repeated each frame while such a target stands. A target
        // that really lies at height 0 is treated in the same way.
        float best = 1e30f;
        for (auto& w : pointWorld) {
            float d = glm::length(Vec2{w.x - p.x, w.z - p.z});
            if (d < best) best = d, p.y = w.y;
        }
    }
    transform().setPosition(p);
    // Set again each frame, so that the arrow keeps turning to the right camera if the main one
    // changes.
    if (visual)
        if (auto marker = visual->getInChildren<DestinationMarker>())
            if (auto cam = Camera::main()) marker->cameraTransform = cam->objectRef();
}

// ---- Styles by view -----------------------------------------------------------------------------------

void MapViewStyle::onLateUpdate() {
    if (!map) return;
    const bool full = map->WorkMode == Map::NavigatorMode::FullsizeMap;
    if (mask) {
        // Half the side makes the corner window a circle; the full map needs square corners.
        mask->cornerRadius = full ? 0.f : kWindow * 0.5f;
        mask->color = full ? Color::hex(0x9cbf7e) : Color::hex(0x9cbf7e);
    }
    if (fullMapChrome && fullMapChrome->activeSelf() != full) fullMapChrome->setActive(full);
    if (shade && shade->activeSelf() != full) shade->setActive(full);
}

// Eases each time the object is enabled, so switching it on is all it takes to bring time back to
// normal speed.
void TimeToNormal::onEnable() { start(ease()); }

Routine TimeToNormal::ease() {
    const float from = time::timeScale();
    const float span = std::max(seconds, 0.01f);
    // Counts unscaled time: the scaled step shrinks along with the very value being raised, and at
    // a scale of 0 the loop would never end. Starting from 0.2, the scale is 0.6 half way through.
    for (float t = 0; t < span; t += time::unscaledDeltaTime()) {
        time::setTimeScale(from + (1 - from) * (t / span));
        co_await nextFrame();
    }
    // The loop stops before it reaches exactly 1, so the last step has to be made here.
    // EndFunction is looked for on the same object, where buildMapViews puts it.
    if (auto end = object().get<EndFunction>())
        end->toNormal();
    else
        time::setTimeScale(1);
}

// ---- Building -----------------------------------------------------------------------------------------

namespace {

// Three pixels a metre, or fewer for a large world, so that the picture stays within 2048 pixels.
float mapPixelsPerMetre(const world::District& d) {
    // Worlds up to 650 m on the longer side keep 3 pixels a metre. One of 1300 m gets 1950 / 1300
    // = 1.5. The floor of 1 m avoids a division by zero for an empty area.
    const Vec3 span = d.area.size();
    return std::min(3.f, 1950.f / std::max({span.x, span.z, 1.f}));
}

}  // namespace

// The frame buildMapViews works with. A picture passed to it as `drawn` has to be drawn to this
// frame, because the map's origin and scale are taken from here.
world::MapFrame mapViewFrame(const world::District& d) { return world::mapFrameOf(d, mapPixelsPerMetre(d)); }

// Works in order of need: the UI tree first, then the templates, the Map that refers to both, the
// Navigator that refers to the Map, the road points, and last what reads those. The hub's fields
// are filled at the end, and only then is it settled whether the map shows. With no `drawn`
// picture it draws one itself.
void buildMapViews(GameManager& hub, Object& hudMain, Object& sceneRoot, const world::District& d,
                   std::shared_ptr<Texture> drawn) {
    // The map replaces the HUD's placeholder and takes over whether it shows.
    const bool wasShown = hub.Minimap && hub.Minimap->activeSelf();
    if (hub.Minimap) Object::destroy(hub.Minimap);

    const float ppm = mapPixelsPerMetre(d);
    const world::MapFrame frame = mapViewFrame(d);
    Object& root = stretched(hudMain, "Minimap");
    // Holds what the Map is given as its own object. The placeholder and the corner button hang on
    // the root beside it, so they don't come and go with the view.
    Object& view = stretched(root, "MapView");

    // The full map's shade behind everything, and the corner navigator's frame.
    auto& shade = stretched(view, "Shade").add<Image>();
    shade.color = shadeColour;
    Object& bgObj = ui::node("NavigatorBG", view);
    // Six units larger than the window on each side, which leaves a dark ring around it.
    cornerRect(ui::rectOf(bgObj), 12);
    auto& bg = bgObj.add<Image>();
    bg.color = Color(0.08f, 0.11f, 0.18f, 0.55f);
    bg.cornerRadius = (kWindow + 12) * 0.5f;
    bg.raycastTarget = false;

    Object& maskObj = ui::node("Mask", view);
    cornerRect(ui::rectOf(maskObj));
    auto& maskImg = maskObj.add<Image>();
    maskImg.cornerRadius = kWindow * 0.5f;
    maskObj.add<Mask>();
    // The container and the picture are both one unit to a picture pixel. Road points, route and
    // target are children of the picture and so move and scale with it; the player's arrow hangs
    // on the container instead.
    Object& container = ui::node("Container", maskObj);
    ui::rectOf(container).setAnchor({0.5f, 0.5f}, {float(frame.width), float(frame.height)});
    Object& picture = ui::node("Picture", container);
    ui::rectOf(picture).setAnchor({0.5f, 0.5f}, {float(frame.width), float(frame.height)});
    auto& pictureImg = picture.add<Image>();
    pictureImg.raycastTarget = true;  // takes the full map's drags
    auto& updater = picture.add<CustomMinimapUpdateCalculations>();
    (void)updater;
    Object& points = ui::node("Points", picture);
    // Zero size at the picture's lower left corner, so children placed here, and in the route's
    // node below, are measured from that corner.
    ui::rectOf(points).setAnchor({0, 0}, Vec2(0));
    Object& lines = ui::node("Route", picture);
    ui::rectOf(lines).setAnchor({0, 0}, Vec2(0));
    auto& targetImg = image(picture, "Target", {14, 14}, dot(), destinationColour);
    targetImg.object().add<MapIcon>();
    targetImg.object().setActive(false);
    auto& playerImg = image(container, "Player", {34, 34}, playerArrow());
    playerImg.object().addWith<MapIcon>([](MapIcon& i) { i.isPlayerIcon = true; });

    Object& fgObj = ui::node("NavigatorFG", view);
    cornerRect(ui::rectOf(fgObj), 6);
    auto& fg = fgObj.add<Image>();
    // No fill, only the outline: it frames the window without covering the map.
    fg.color = Color(0, 0, 0, 0);
    fg.cornerRadius = (kWindow + 6) * 0.5f;
    fg.outlineWidth = 4;
    fg.outlineColor = Color(1, 1, 1, 0.85f);
    fg.raycastTarget = false;

    // The full map's own buttons.
    Object& chrome = stretched(view, "FullMapButtons");
    auto& title =
        theme::panel(chrome, "Title", {0, 1}, {220, 64}, {kMargin, -kMargin}, Color(0.08f, 0.11f, 0.18f, 0.85f));
    title.outlineColor = Color(1, 1, 1, 0.18f);
    title.raycastTarget = false;
    theme::label(title.object(), "Text", "MAP", type::heading, color::white, TextAnchor::MiddleCenter, true);
    auto& close = theme::button(chrome, "CloseMap", "CLOSE", {1, 1}, {180, 64}, {-kMargin, -kMargin},
                                theme::ButtonStyle::Primary);
    close.key = input::Key::Escape;
    // M, which opens the full map from the corner window, shuts it again: the title answers that key alone.
    auto& shutKey = title.object().add<Button>();
    shutKey.key = input::Key::M;
    shutKey.showKeyCap = false;
    {
        // Copied into each handler, since this variable ends with the block, and tested at each
        // press because the hub may be gone by then.
        Ref<GameManager> h(hub);
        for (Button* b : {&close, &shutKey})
            b->onClick.add([h] {
                if (h) h->Minimapcancel();
            });
    }
    auto& cancel = theme::button(chrome, "CancelRoute", "CANCEL ROUTE", {0.5f, 0}, {260, 64}, {0, kMargin},
                                 theme::ButtonStyle::Danger);
    cancel.object().setActive(false);
    Object& others = stretched(chrome, "OtherButtons");
    others.setActive(false);
    Object& marker = ui::node("Marker", chrome);
    ui::rectOf(marker).setAnchor({0.5f, 0.5f}, {40, 40});
    marker.add<Image>().texture = destinationIcon();
    marker.setActive(false);

    // Has no image; it only lends its rect, which marks where the corner window goes.
    Object& placeholder = ui::node("NavigatorPlace", root);
    cornerRect(ui::rectOf(placeholder));

    // The corner window's button: a tap opens the full map.
    Object& small = ui::node("MinimapSmallMask", root);
    cornerRect(ui::rectOf(small));
    auto& smallImg = small.add<Image>();
    // Clear, so that the map beneath it shows through the button.
    smallImg.color = Color(0, 0, 0, 0);
    smallImg.cornerRadius = kWindow * 0.5f;
    small.add<Mask>();
    // A faint sheen over the map, as of glass, on the button itself.
    Object& gloss = stretched(small, "Gloss");
    auto& glossImg = gloss.add<Image>();
    glossImg.color = Color(1, 1, 1, 0.06f);
    glossImg.cornerRadius = kWindow * 0.5f;
    glossImg.raycastTarget = false;
    auto& smallBtn = small.add<Button>();
    smallBtn.key = input::Key::M;
    smallBtn.pressedScale = 1;

    // Templates of the route's images and of map icons.
    auto lineT = makeTemplate("MapRouteLine", [](Object& o) {
        ui::rectOf(o).sizeDelta = {10, 10};
        auto& img = o.add<Image>();
        img.color = routeColour;
        img.raycastTarget = false;
        img.cornerRadius = 5;
        o.add<CanvasGroup>();
    });
    auto circleT = makeTemplate("MapRouteJoint", [](Object& o) {
        ui::rectOf(o).sizeDelta = {11, 11};
        auto& img = o.add<Image>();
        img.texture = dot();
        img.raycastTarget = false;
        o.add<CanvasGroup>();
    });
    // Unlike the route's templates, this one takes taps, which is what lets a pin be chosen on the
    // full map.
    auto iconT = makeTemplate("MapIcon", [](Object& o) {
        ui::rectOf(o).sizeDelta = {30, 30};
        ui::rectOf(o).pivot = {0.5f, 0.5f};
        auto& img = o.add<Image>();
        img.raycastTarget = true;
        o.add<MapIcon>();
    });

    auto& screen = root.addWith<minimapOpen>([&](minimapOpen& s) {
        s.minimpMark = marker.ref();
        s.Cancelroutebtn = cancel.object().ref();
        s.image = marker.ref();
        s.OtherBtns = others.ref();
        s.SafeArea = Ref<RectTransform>(&ui::rectOf(chrome));
    });
    smallBtn.onClick.add(&screen, &minimapOpen::OpenMinimap);
    cancel.onClick.add(&screen, &minimapOpen::cancelRoute);

    Map& map = root.addWith<Map>([&](Map& m) {
        m.levelMapSettings.baseOffset = frame.origin;
        m.levelMapSettings.realMapScale = frame.extent;
        // A supplied picture is moved out of the parameter, so `drawn` must not be used after
        // this.
        m.levelMapSettings.mapSprite = drawn ? std::move(drawn) : world::drawMapPicture(d, frame);
        m.storage.linesColor = routeColour;
        m.storage.lineWidthInPx = 8;
        // Dividing by the picture's scale keeps the corner view alike for worlds of any size. At 3
        // pixels a metre the zoom is 0.5, at 1.5 it is 1; either way the window of 220 units spans
        // about 147 m.
        m.storage.navigatorZoom = 1.5f / ppm;  // 1.5 canvas units a metre in the corner window
        m.storage.mapIconsScaling = 1;
        m.storage.navigatorIconsScaling = 0.85f;
        m.storage.playerIcon = playerArrow();
        m.storage.targetIcon = dot();
        m.storage.iconTemplate = iconT;
        m.storage.lineTemplate = lineT;
        m.storage.connectorCircleTemplate = circleT;
        m.playerIconOnMap = Ref<RectTransform>(&ui::rectOf(playerImg.object()));
        m.targetIconOnMap = Ref<RectTransform>(&ui::rectOf(targetImg.object()));
        m.selfObject = view.ref();
        m.maskTransform = Ref<RectTransform>(&ui::rectOf(maskObj));
        m.mapTransform = Ref<RectTransform>(&ui::rectOf(picture));
        m.mapContainerTransform = Ref<RectTransform>(&ui::rectOf(container));
        m.mapImage = Ref<Image>(&pictureImg);
        m.navigatorPlaceholder = Ref<RectTransform>(&ui::rectOf(placeholder));
        m.customNavigatorBG = Ref<Image>(&bg);
        m.customNavigatorFG = Ref<Image>(&fg);
    });
    Navigator& nav = root.addWith<Navigator>([&](Navigator& n) {
        n.linesPanel = Ref<RectTransform>(&ui::rectOf(lines));
        n.map = Ref<Map>(&map);
    });
    // World positions in the order of the path's point ids. The ribbon looks ids up in it
    // directly, so it must not be sorted or thinned; the callback, the ribbon and the beacon each
    // keep a copy.
    const std::vector<Vec3> pointWorld = world::buildNavGraph(d, frame, points, nav);
    // Shared by the navigator's callback and the ribbon, both of which outlive this function, and
    // const because neither may change it for the other.
    auto plots = std::make_shared<const PlotExits>(plotExits(d));
    // Answers with the index of the road point nearest to the plot's exit, or -1 when the position
    // is on no plot with an exit or there are no points.
    nav.startPointOff = [plots, pointWorld](Vec3 at) {
        auto exit = plots->exitFor(at);
        if (!exit) return -1;
        int best = -1;
        float bestD = 1e30f;
        for (size_t i = 0; i < pointWorld.size(); ++i) {
            float dd = glm::length(Vec2{pointWorld[i].x - exit->x, pointWorld[i].z - exit->z});
            if (dd < bestD) bestD = dd, best = int(i);
        }
        return best;
    };
    root.addWith<MapViewStyle>([&](MapViewStyle& s) {
        s.map = Ref<Map>(&map);
        s.mask = Ref<Image>(&maskImg);
        s.fullMapChrome = chrome.ref();
        s.shade = shade.object().ref();
    });
    Map::SceneInstance = Map::instance = Ref<Map>(&map);

    // In the world: the ribbon on the road and the beacon at the target.
    Object& ribbon = Object::create("RouteRibbon", &sceneRoot);
    ribbon.addWith<RouteRibbon>([&](RouteRibbon& r) {
        r.navigator = Ref<Navigator>(&nav);
        r.map = Ref<Map>(&map);
        r.pointWorld = pointWorld;
        r.plots = plots;
    });
    // Three levels: the beacon carries the component and stays active, the beam below it is
    // switched with the target, and the column and arrow are the beam's parts.
    Object& beacon = Object::create("DestinationBeacon", &sceneRoot);
    Object& beam = Object::create("Beam", &beacon);
    Object& column = Object::create("Column", &beam);
    auto& columnR = column.add<MeshRenderer>();
    columnR.mesh = beaconMesh();
    columnR.setSharedMaterial(glowMaterial("Destination beam"));
    Object& arrow = Object::create("Arrow", &beam);
    // The mesh's tip is 0.5 below its origin, so at a scale of 1 the arrow points down from 6.5 m,
    // inside the beam, which is 16 m high.
    arrow.transform().setLocalPosition({0, 7, 0});
    auto& arrowR = arrow.add<MeshRenderer>();
    arrowR.mesh = markerMesh();
    arrowR.setSharedMaterial(glowMaterial("Destination arrow"));
    arrow.addWith<DestinationMarker>([](DestinationMarker& m) {
        m.maxDistance = 80;
        m.minScale = 1;
        m.maxScale = 4;
    });
    // Placed on the beam rather than the beacon, so that it is inactive whenever there is no
    // target.
    beam.addWith<ObjectToDrawOnMap>([](ObjectToDrawOnMap& o) {
        o.mapId = kDestinationIcon;
        o.icon = destinationIcon();
        o.alwaysKeepOnMap = true;
        o.movingObject = true;
    });
    beam.setActive(false);
    beacon.addWith<DestinationBeacon>([&](DestinationBeacon& b) {
        b.navigator = Ref<Navigator>(&nav);
        b.visual = beam.ref();
        b.pointWorld = pointWorld;
    });

    // The named sites on the map: a tap on one's pin on the full map routes there.
    Object& places = Object::create("MapPlaces", &sceneRoot);
    for (const auto& site : d.sites) {
        Object& o = Object::create(site.name, &places);
        o.transform().setPosition(site.position);
        // The name serves as the id on the map, so two sites with the same name would share one.
        o.addWith<ObjectToDrawOnMap>([&](ObjectToDrawOnMap& i) {
            i.mapId = site.name;
            i.icon = placeIcon(site.name);
        });
    }

    // An object the hub already has is kept. The new one carries EndFunction beside TimeToNormal,
    // because the easing looks for it on its own object.
    if (!hub.returnToNormal) {
        Object& back = Object::create("ReturnToNormal", &sceneRoot);
        back.add<EndFunction>();
        back.add<TimeToNormal>();
        back.setActive(false);
        hub.returnToNormal = back.ref();
    }
    hub.Minimap = root.ref();
    hub.MinimapSmallMask = small.ref();
    hub.navigator = Ref<Navigator>(&nav);
    // A view already chosen (on foot or driving) keeps its player on the map.
    const bool walking = hub.charControls && hub.charControls->activeSelf();
    // Controls on foot that are active decide for the character; in any other case, also when the
    // hub has none, the vehicle is followed.
    Ref<Object> follow = walking ? hub.character : hub.Player;
    if (wasShown && follow) {
        // Reuses the component if the object has one, so building the views again doesn't add a
        // second.
        auto np = follow->get<NavigatorPlayer>();
        if (!np) np = &follow->add<NavigatorPlayer>();
        map.SetNavigatorPlayer(np);
    }
    // Takes over the state of the placeholder it replaced; if the hub had none, the map starts
    // hidden.
    root.setActive(wasShown);
}

}  // namespace hy::content
