#include "content/world/RoadMesher.h"

#include <algorithm>

#include "content/models/Palette.h"
#include "content/models/kit/Shapes.h"

namespace hy::world {

using models::MeshBuilder;

namespace {

/// A road without kerbs falls to the ditch beside it (let down by the land) over a gentle shoulder.
constexpr float kShoulder = 2.6f, kShoulderDrop = 0.55f;

constexpr Vec3 kUp{0, 1, 0};
constexpr float kMarkLift = 0.012f;

// Quads between two polylines of equal length (left and right edges), facing up.
void strip(MeshBuilder& b, const std::vector<Vec3>& left, const std::vector<Vec3>& right, float lift = 0) {
    Vec3 l(0, lift, 0);
    for (size_t i = 0; i + 1 < std::min(left.size(), right.size()); ++i)
        b.face({left[i] + l, left[i + 1] + l, right[i + 1] + l, right[i] + l}, kUp);
}

// A band along `line` from arc length s0 to s1, between sideways offsets o0 and o1 (left positive).
void band(MeshBuilder& b, const std::vector<Vec3>& line, float s0, float s1, float o0, float o1, float lift) {
    auto mid = trimmed(line, s0, s1);
    if (mid.size() < 2) return;
    strip(b, offsetLine(mid, std::max(o0, o1)), offsetLine(mid, std::min(o0, o1)), lift);
}

// A kerb swept along `path` with the road on its left and the pavement on its right.
void kerb(MeshBuilder& b, const std::vector<Vec3>& path, const RoadLook& k) {
    if (path.size() < 2) return;
    float h = k.kerbHeight, w = k.kerbWidth;
    models::SweepOptions o;
    o.smooth = false;
    models::sweep(b, {{0, -0.12f}, {w, -0.12f}, {w, h}, {0.05f, h}, {0, h - 0.05f}}, path, kUp, o);
}

// A verge falling from a road's outer edge (`top`) to below the ground beside it, `out` metres outward.
void skirt(MeshBuilder& b, const std::vector<Vec3>& top, const std::vector<Vec3>& outer, float drop = 0.9f) {
    for (size_t i = 0; i + 1 < std::min(top.size(), outer.size()); ++i) {
        Vec3 d0 = outer[i] + Vec3(0, -drop, 0), d1 = outer[i + 1] + Vec3(0, -drop, 0);
        Vec3 across = (outer[i] - top[i]);
        across.y = 0;
        Vec3 n = glm::normalize(across + Vec3(0, glm::length(across) * 0.8f + 1e-3f, 0));
        b.face({top[i], top[i + 1], d1, d0}, n);
    }
}

struct Side {
    std::vector<Vec3> edge;  // carriageway edge, in link order
    float s0 = 0, s1 = 0;    // arc lengths where this side's kerb starts and ends
};

// Distance along the link of an end point, measured from the link's start.
float along(const std::vector<Vec3>& line, Vec3 p) {
    // The nearest point on the polyline.
    float best = 1e30f, at = 0, acc = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vec3 a = line[i], d = line[i + 1] - line[i];
        float l2 = glm::dot(d, d);
        float t = l2 > 0 ? std::clamp(glm::dot(p - a, d) / l2, 0.f, 1.f) : 0;
        float dist = glm::length(a + d * t - p);
        if (dist < best) {
            best = dist;
            at = acc + t * std::sqrt(l2);
        }
        acc += std::sqrt(l2);
    }
    return at;
}

void buildLink(const RoadNetwork& net, int li, const BuilderAt& visual, const BuilderAt& solid, const RoadLook& k) {
    const RoadLink& l = net.links[size_t(li)];
    auto line = net.sampled(li, k.rowSpacing);
    float len = polylineLength(line);
    float w = l.halfWidth();
    LinkEnd a = net.linkEnd(li, l.from), e = net.linkEnd(li, l.to);
    // Seen along the link: the start's left is the link's left; at the end the sides swap.
    float sLeft0 = along(line, a.left), sRight0 = along(line, a.right);
    float sLeft1 = len - along(line, e.right), sRight1 = len - along(line, e.left);  // from the end
    Vec3 mid = line[line.size() / 2];
    MeshBuilder& vb = visual(mid);
    MeshBuilder& sb = solid(mid);

    // Carriageway: rows between the ends, the first and last rows on the junctions' edges.
    float inner0 = std::max(sLeft0, sRight0) + 0.5f, inner1 = len - std::max(sLeft1, sRight1) - 0.5f;
    std::vector<Vec3> left{a.left}, right{a.right};
    if (inner1 > inner0) {
        auto core = trimmed(line, inner0, inner1);
        auto cl = offsetLine(core, w), cr = offsetLine(core, -w);
        left.insert(left.end(), cl.begin(), cl.end());
        right.insert(right.end(), cr.begin(), cr.end());
    }
    left.push_back(e.right);
    right.push_back(e.left);
    vb.color = palette::asphalt;
    strip(vb, left, right);
    strip(sb, left, right);

    // Verges below the outer edges, so that no gap shows where the ground is let down beside the road. A road
    // without kerbs has a gentle, solid shoulder down to the ditch, so that a wheel that leaves the road
    // climbs back onto it.
    auto verge = [&](const std::vector<Vec3>& run, float sgn, float top, float lift, float out, float drop,
                     bool solidToo) {
        auto a = offsetLine(run, sgn * (w + top)), o = offsetLine(run, sgn * (w + top + out));
        for (auto& p : a) p.y += lift;
        vb.color = palette::verge;
        skirt(vb, a, o, drop);
        if (solidToo) skirt(sb, a, o, drop);
    };
    if (!l.kerbs && inner1 > inner0)
        for (float sgn : {1.f, -1.f}) verge(trimmed(line, inner0, inner1), sgn, 0, 0, kShoulder, kShoulderDrop, true);

    // Kerbs and pavements on both sides.
    if (l.kerbs) {
        for (int side = 0; side < 2; ++side) {
            bool isLeft = side == 0;
            float s0 = isLeft ? sLeft0 : sRight0, s1 = len - (isLeft ? sLeft1 : sRight1);
            if (s1 - s0 < 0.05f) continue;
            auto run = trimmed(line, s0, s1);
            // A kerb with no pavement behind it (a country road's) has the shoulder behind it, solid, so that a
            // wheel that goes over the kerb climbs back instead of standing in the ditch below it.
            if (l.pavementWidth <= k.kerbWidth)
                verge(run, isLeft ? 1.f : -1.f, k.kerbWidth, k.kerbHeight, kShoulder, kShoulderDrop + k.kerbHeight,
                      true);
            else
                verge(run, isLeft ? 1.f : -1.f, l.pavementWidth, k.kerbHeight, 1.2f, 0.9f, false);
            auto edge = offsetLine(run, isLeft ? w : -w);
            // The kerb keeps the road on its left: the right side runs forward, the left side backward.
            if (isLeft) std::reverse(edge.begin(), edge.end());
            vb.color = palette::kerb;
            kerb(vb, edge, k);
            kerb(sb, edge, k);
            if (l.pavementWidth > k.kerbWidth) {
                float o0 = w + k.kerbWidth, o1 = w + l.pavementWidth;
                auto inner = offsetLine(run, isLeft ? o0 : -o0), outer = offsetLine(run, isLeft ? o1 : -o1);
                Vec3 lift(0, k.kerbHeight, 0);
                for (auto& p : inner) p += lift;
                for (auto& p : outer) p += lift;
                // Paving slabs in two tones, with a joint every two metres.
                float runLen = polylineLength(run);
                int slabs = std::max(1, int(runLen / 2.f));
                for (int i = 0; i < slabs; ++i) {
                    float t0 = runLen * float(i) / float(slabs), t1 = runLen * float(i + 1) / float(slabs);
                    auto pi = trimmed(inner, t0, t1), po = trimmed(outer, t0, t1);
                    vb.color = i % 2 ? palette::pavement : palette::pavementJoint;
                    if (isLeft)
                        strip(vb, po, pi);
                    else
                        strip(vb, pi, po);
                }
                if (isLeft)
                    strip(sb, outer, inner);
                else
                    strip(sb, inner, outer);
            }
        }
    }

    // Markings.
    const Color white = palette::laneWhite;
    vb.color = white;
    float m0 = std::max(sLeft0, sRight0), m1 = len - std::max(sLeft1, sRight1);
    bool crossA = net.nodes[size_t(l.from)].crossings && net.linksAt(l.from).size() >= 3;
    bool crossB = net.nodes[size_t(l.to)].crossings && net.linksAt(l.to).size() >= 3;
    bool junctionA = net.linksAt(l.from).size() >= 3, junctionB = net.linksAt(l.to).size() >= 3;
    float zebra = 3.0f, gapToZebra = 1.0f, stopGap = 1.2f;
    float lineStart = m0 + (junctionA ? gapToZebra + (crossA ? zebra + stopGap + 0.4f : 0.4f) : 0.f);
    float lineEnd = m1 - (junctionB ? gapToZebra + (crossB ? zebra + stopGap + 0.4f : 0.4f) : 0.f);
    float c = l.divider();
    if (lineEnd > lineStart + 1) {
        // Centre line: double and solid on wide roads, dashed on streets.
        if (l.lanesForward > 0 && l.lanesBackward > 0) {
            if (l.laneCount() >= 4) {
                band(vb, line, lineStart, lineEnd, c + 0.08f, c + 0.2f, kMarkLift);
                band(vb, line, lineStart, lineEnd, c - 0.2f, c - 0.08f, kMarkLift);
            } else {
                for (float s = lineStart; s < lineEnd; s += 9.f)
                    band(vb, line, s, std::min(s + 3.f, lineEnd), c - 0.075f, c + 0.075f, kMarkLift);
            }
        }
        // Lane dividers within one direction, dashed.
        for (int i = 1; i < l.lanesForward; ++i)
            for (float s = lineStart; s < lineEnd; s += 9.f) {
                float o = c - float(i) * l.laneWidth;
                band(vb, line, s, std::min(s + 3.f, lineEnd), o - 0.075f, o + 0.075f, kMarkLift);
            }
        for (int i = 1; i < l.lanesBackward; ++i)
            for (float s = lineStart; s < lineEnd; s += 9.f) {
                float o = c + float(i) * l.laneWidth;
                band(vb, line, s, std::min(s + 3.f, lineEnd), o - 0.075f, o + 0.075f, kMarkLift);
            }
        // Edge lines, and bays in the parking strips.
        float edge = w - l.parkingWidth - (l.parkingWidth > 0 ? 0.f : 0.35f);
        for (float sgn : {-1.f, 1.f}) {
            band(vb, line, lineStart, lineEnd, sgn * (edge - 0.06f), sgn * (edge + 0.06f), kMarkLift);
            if (l.parkingWidth > 0)
                for (float s = lineStart + 6.f; s < lineEnd - 1.f; s += 6.f)
                    band(vb, line, s - 0.06f, s + 0.06f, sgn * edge, sgn * (w - 0.2f), kMarkLift);
        }
    }
    // Zebras and stop lines at each junction end.
    auto crossing = [&](bool atStart) {
        float base = atStart ? m0 + gapToZebra : m1 - gapToZebra - zebra;
        float across = w - 0.6f;
        for (float o = -across; o + 0.5f <= across + 1e-3f; o += 1.0f)
            band(vb, line, base, base + zebra, o, o + 0.5f, kMarkLift);
    };
    auto stopLine = [&](bool atStart, bool zebraThere) {
        float s = atStart ? m0 + gapToZebra + (zebraThere ? zebra + stopGap : 0)
                          : m1 - gapToZebra - (zebraThere ? zebra + stopGap : 0) - 0.4f;
        // Arriving traffic: backward lanes at the start (left of the divider), forward lanes at the end.
        if (atStart)
            band(vb, line, s, s + 0.4f, c, c + float(l.lanesBackward) * l.laneWidth, kMarkLift);
        else
            band(vb, line, s, s + 0.4f, c - float(l.lanesForward) * l.laneWidth, c, kMarkLift);
    };
    if (crossA) crossing(true);
    if (crossB) crossing(false);
    // Only across the ways that stop there: the street through a yard's gate goes on over it.
    if (junctionA && l.lanesBackward > 0 && net.stopsAt(li, l.from)) stopLine(true, crossA);
    if (junctionB && l.lanesForward > 0 && net.stopsAt(li, l.to)) stopLine(false, crossB);
}

void buildJunction(const RoadNetwork& net, int node, const BuilderAt& visual, const BuilderAt& solid,
                   const RoadLook& k) {
    auto arms = net.linksAt(node);
    if (arms.size() < 2) return;
    Vec3 np = net.nodes[size_t(node)].position;
    MeshBuilder& vb = visual(np);
    MeshBuilder& sb = solid(np);
    auto outline = net.junctionOutline(node, int(k.arcSegments));
    vb.color = palette::asphalt;
    vb.polygon(outline, kUp);
    sb.polygon(outline, kUp);
    for (auto& cs : net.corners(node, int(k.arcSegments))) {
        const RoadLink& la = net.links[size_t(cs.armA)];
        const RoadLink& lb = net.links[size_t(cs.armB)];
        if (cs.straight || cs.kerb.size() < 2) continue;
        // Country roads (no pavement on either arm) have a kerb round the corner only where both arms have one:
        // where a kerbless driveway leaves, the kerb's end would stand in the way of a wheel on its shoulder.
        const bool country = std::max(la.pavementWidth, lb.pavementWidth) <= k.kerbWidth;
        if (country ? la.kerbs && lb.kerbs : la.kerbs || lb.kerbs) {
            vb.color = palette::kerb;
            kerb(vb, cs.kerb, k);
            kerb(sb, cs.kerb, k);
            // Round a corner of kerbed country roads the shoulder goes on behind the kerb, as along them.
            if (country) {
                auto top = offsetLine(cs.kerb, -k.kerbWidth), out = offsetLine(cs.kerb, -k.kerbWidth - kShoulder);
                for (auto& p : top) p.y += k.kerbHeight;
                vb.color = palette::verge;
                skirt(vb, top, out, kShoulderDrop + k.kerbHeight);
                skirt(sb, top, out, kShoulderDrop + k.kerbHeight);
            }
        } else {
            // Round a corner of country roads the shoulder goes on, down to the ditch.
            auto out = offsetLine(cs.kerb, -kShoulder);
            vb.color = palette::verge;
            skirt(vb, cs.kerb, out, kShoulderDrop);
            skirt(sb, cs.kerb, out, kShoulderDrop);
        }
        float pw = std::min(la.pavementWidth, lb.pavementWidth);
        if (pw <= k.kerbWidth) continue;
        // The corner's paving: from the kerb's back to the lot corner.
        auto inner = offsetLine(cs.kerb, -k.kerbWidth);
        Vec2 da = net.leaving(cs.armA, node), db = net.leaving(cs.armB, node);
        Vec3 lift(0, k.kerbHeight, 0);
        Vec3 aOut = cs.kerb.front() + Vec3(-da.y, 0, da.x) * la.pavementWidth;
        Vec3 bOut = cs.kerb.back() - Vec3(-db.y, 0, db.x) * lb.pavementWidth;
        std::vector<Vec3> poly;
        for (auto& p : inner) poly.push_back(p + lift);
        poly.push_back(bOut + lift);
        poly.push_back(cs.lot + lift);
        poly.push_back(aOut + lift);
        vb.color = palette::pavement;
        vb.polygon(poly, kUp);
        sb.polygon(poly, kUp);
    }
}

}  // namespace

void buildRoads(const RoadNetwork& net, const BuilderAt& visual, const BuilderAt& solid, const RoadLook& look) {
    for (size_t i = 0; i < net.links.size(); ++i) buildLink(net, int(i), visual, solid, look);
    for (size_t n = 0; n < net.nodes.size(); ++n) buildJunction(net, int(n), visual, solid, look);
}

}  // namespace hy::world
