/*
 * Turns nodes and links into centre lines, junction corners, carriageway ends, lanes and the
 * crossroad graph. A centre line gives the direction in which a link leaves a node; linksAt sorts
 * a node's links by it, and corner works on two neighbours in that order. linkEnd, junctionOutline
 * and corners build on corner, and lanes cuts its lines where linkEnd says. Results are computed
 * afresh from the two public vectors at each call. Links name nodes by index, so reordering
 * `nodes` would break them.
 */
#include "content/world/RoadNetwork.h"

#include <algorithm>
#include <cmath>

namespace hy::world {

namespace {
Vec2 xz(Vec3 p) { return {p.x, p.z}; }
Vec2 perp(Vec2 d) { return {-d.y, d.x}; }  // a quarter turn counter-clockwise on the map: the left side
float angleOf(Vec2 d) { return std::atan2(d.y, d.x); }

// Intersection of p + d s and q + e t; false when parallel.
bool intersect(Vec2 p, Vec2 d, Vec2 q, Vec2 e, Vec2& out) {
    // For unit directions this is the sine of the angle between the lines. When it is too small
    // `out` stays unwritten, so callers must test the result.
    float den = d.x * e.y - d.y * e.x;
    if (std::fabs(den) < 1e-6f) return false;
    Vec2 w = q - p;
    float s = (w.x * e.y - w.y * e.x) / den;
    out = p + d * s;
    return true;
}

}  // namespace

// Walks the segments, adding up their lengths. With points at 0, 10 and 20 m and a range of 4 to
// 15, the first segment gives the points at 4 and 10, the second the one at 15, and the walk
// stops. A range wholly off the line gives nothing.
std::vector<Vec3> trimmed(const std::vector<Vec3>& pts, float d0, float d1) {
    std::vector<Vec3> out;
    if (pts.size() < 2 || d1 <= d0) return out;
    float acc = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        float l = glm::length(pts[i + 1] - pts[i]);
        float a = acc, b = acc + l;
        // The length test keeps repeated points from causing a division by zero in the fractions
        // below.
        if (b >= d0 && a <= d1 && l > 0) {
            if (out.empty()) out.push_back(glm::mix(pts[i], pts[i + 1], std::clamp((d0 - a) / l, 0.f, 1.f)));
            if (b < d1)
                out.push_back(pts[i + 1]);
            else {
                out.push_back(glm::mix(pts[i], pts[i + 1], std::clamp((d1 - a) / l, 0.f, 1.f)));
                break;
            }
        }
        acc = b;
    }
    return out;
}

std::vector<Vec3> offsetLine(const std::vector<Vec3>& pts, float off) {
    std::vector<Vec3> out;
    size_t n = pts.size();
    // A repeated point has no direction of its own: it takes the way to the next point that differs and from
    // the last one that did (normalising nothing would put the offset point nowhere).
    auto unit = [](Vec2 v) {
        float l = glm::length(v);
        return l > 1e-6f ? v / l : Vec2(0);
    };
    auto towardNext = [&](size_t i) {
        for (size_t j = i + 1; j < n; ++j)
            if (Vec2 d = unit(xz(pts[j]) - xz(pts[i])); d != Vec2(0)) return d;
        return Vec2(0);
    };
    auto fromPrevious = [&](size_t i) {
        for (size_t j = i; j-- > 0;)
            if (Vec2 d = unit(xz(pts[i]) - xz(pts[j])); d != Vec2(0)) return d;
        return Vec2(0);
    };
    for (size_t i = 0; i < n; ++i) {
        Vec2 dPrev = fromPrevious(i), dNext = towardNext(i);
        if (dPrev == Vec2(0)) dPrev = dNext;
        if (dNext == Vec2(0)) dNext = dPrev;
        Vec2 d = unit(dPrev + dNext);
        if (d == Vec2(0)) d = dNext;  // turning straight back
        // At an inner point the offset must grow for both neighbouring stretches to stay `off`
        // away: a right-angle turn has a dot product of 0.707, so 1.41 times. The floor of 0.4
        // caps this at 2.5 times, so a sharp bend throws no long spike.
        float k = 1.f;
        if (i > 0 && i + 1 < n) k = 1.f / std::max(glm::dot(perp(d), perp(dNext)), 0.4f);
        Vec2 o = perp(d) * off * k;
        out.push_back(pts[i] + Vec3(o.x, 0, o.y));
    }
    return out;
}

float polylineLength(const std::vector<Vec3>& p) {
    float s = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) s += glm::length(p[i + 1] - p[i]);
    return s;
}

int RoadNetwork::addNode(Vec3 p, float r, bool crossings) {
    nodes.push_back({p, r, crossings});
    return int(nodes.size()) - 1;
}

int RoadNetwork::addLink(RoadLink l) {
    links.push_back(std::move(l));
    return int(links.size()) - 1;
}

std::vector<Vec3> RoadNetwork::centreline(int li) const {
    const RoadLink& l = links.at(size_t(li));
    std::vector<Vec3> pts{nodes.at(size_t(l.from)).position};
    pts.insert(pts.end(), l.bends.begin(), l.bends.end());
    pts.push_back(nodes.at(size_t(l.to)).position);
    return pts;
}

float RoadNetwork::length(int li) const {
    auto p = centreline(li);
    float s = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) s += glm::length(p[i + 1] - p[i]);
    return s;
}

// Splits each stretch between bends by itself, so the bends survive: 47 m at a spacing of 10 gives
// round(4.7) = 5 steps of 9.4 m. A very short stretch still gets one step.
std::vector<Vec3> RoadNetwork::sampled(int li, float spacing) const {
    auto p = centreline(li);
    std::vector<Vec3> out{p[0]};
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        float l = glm::length(p[i + 1] - p[i]);
        int n = std::max(1, int(std::round(l / std::max(spacing, 0.1f))));
        for (int k = 1; k <= n; ++k) out.push_back(glm::mix(p[i], p[i + 1], float(k) / float(n)));
    }
    return out;
}

// Uses just the stretch touching the node, pointed away from it. A node other than the link's
// `from` is taken as its `to`. A zero-length stretch gives +x, so callers still get a unit vector.
Vec2 RoadNetwork::leaving(int li, int node) const {
    auto p = centreline(li);
    const RoadLink& l = links.at(size_t(li));
    Vec2 d = l.from == node ? xz(p[1]) - xz(p[0]) : xz(p[p.size() - 2]) - xz(p.back());
    float len = glm::length(d);
    return len > 1e-6f ? d / len : Vec2(1, 0);
}

std::vector<int> RoadNetwork::linksAt(int node) const {
    std::vector<int> out;
    for (size_t i = 0; i < links.size(); ++i)
        if (links[i].from == node || links[i].to == node) out.push_back(int(i));
    std::sort(out.begin(), out.end(),
              [&](int a, int b) { return angleOf(leaving(a, node)) < angleOf(leaving(b, node)); });
    return out;
}

bool RoadNetwork::stopsAt(int link, int node) const {
    const RoadLink& l = links[size_t(link)];
    const auto arms = linksAt(node);
    if (arms.size() < 3 || (l.to != node && l.from != node)) return false;
    if (!l.kerbs || (l.to == node ? l.stopAtTo : l.stopAtFrom)) return true;
    const auto kerbed = std::count_if(arms.begin(), arms.end(), [&](int li) { return links[size_t(li)].kerbs; });
    return kerbed >= 3;
}

RoadNetwork::Corner RoadNetwork::corner(int node, int la, int lb) const {
    Corner c;
    Vec2 o = xz(nodes[size_t(node)].position);
    Vec2 da = leaving(la, node), db = leaving(lb, node);
    float wa = links[size_t(la)].halfWidth(), wb = links[size_t(lb)].halfWidth();
    float theta = angleOf(db) - angleOf(da);
    while (theta <= 0) theta += 2 * kPi;
    // `theta` is the counter-clockwise gap from A to B, above 0 and up to a full turn. From about
    // 1.7 degrees short of a half turn upward there is no inner corner to round, so the edge
    // points sit level with the node.
    if (la == lb || theta >= kPi - 0.03f) {
        c.straight = true;
        c.tangentA = o + perp(da) * wa;
        c.tangentB = o - perp(db) * wb;
        return c;
    }
    Vec2 k;
    if (!intersect(o + perp(da) * wa, da, o - perp(db) * wb, db, k)) {
        c.straight = true;
        c.tangentA = o + perp(da) * wa;
        c.tangentB = o - perp(db) * wb;
        return c;
    }
    float r = nodes[size_t(node)].cornerRadius;
    // The arc touches both kerb lines `t` away from their meeting point `k`. Two 7 m wide roads
    // leaving the origin along +x and +z, with a radius of 7, give k = (3.5, 3.5), t = 7, tangents
    // (10.5, 3.5) and (3.5, 10.5) and centre (10.5, 10.5). Sharper corners reach further out: at
    // 60 degrees t is 12.1.
    float t = r / std::tan(theta * 0.5f);
    c.tangentA = k + da * t;
    c.tangentB = k + db * t;
    c.centre = k + glm::normalize(da + db) * (r / std::sin(theta * 0.5f));
    c.radius = r;
    return c;
}

LinkEnd RoadNetwork::linkEnd(int li, int node) const {
    LinkEnd e;
    auto arms = linksAt(node);
    Vec3 np = nodes[size_t(node)].position;
    Vec2 d = leaving(li, node);
    float w = links[size_t(li)].halfWidth();
    Vec2 left = xz(np) + perp(d) * w, right = xz(np) - perp(d) * w;
    if (arms.size() > 1) {
        // `li` must be one of the node's links. Its left edge belongs to the corner with the next
        // arm, its right edge to the corner with the previous one; with two arms both are the same
        // neighbour. A road end keeps the square cut set above.
        size_t i = size_t(std::find(arms.begin(), arms.end(), li) - arms.begin());
        int next = arms[(i + 1) % arms.size()], prev = arms[(i + arms.size() - 1) % arms.size()];
        left = corner(node, li, next).tangentA;
        right = corner(node, prev, li).tangentB;
    }
    e.left = {left.x, np.y, left.y};
    e.right = {right.x, np.y, right.y};
    e.leftSetback = std::max(0.f, glm::dot(left - xz(np), d));
    e.rightSetback = std::max(0.f, glm::dot(right - xz(np), d));
    e.setback = std::min(e.leftSetback, e.rightSetback);
    return e;
}

std::vector<Vec3> RoadNetwork::junctionOutline(int node, int segs) const {
    std::vector<Vec3> out;
    auto arms = linksAt(node);
    if (arms.size() < 2) return out;
    float y = nodes[size_t(node)].position.y;
    // Each corner runs from one arm's left edge to the next arm's right edge; together they ring the node.
    for (size_t i = 0; i < arms.size(); ++i)
        for (Vec2 p : cornerPoints(corner(node, arms[i], arms[(i + 1) % arms.size()]), segs))
            out.push_back({p.x, y, p.y});
    return out;
}

std::vector<CornerShape> RoadNetwork::corners(int node, int segs) const {
    std::vector<CornerShape> out;
    auto arms = linksAt(node);
    if (arms.size() < 2) return out;
    float y = nodes[size_t(node)].position.y;
    for (size_t i = 0; i < arms.size(); ++i) {
        CornerShape cs;
        cs.armA = arms[i];
        cs.armB = arms[(i + 1) % arms.size()];
        Corner c = corner(node, cs.armA, cs.armB);
        cs.straight = c.straight;
        for (Vec2 p : cornerPoints(c, segs)) cs.kerb.push_back({p.x, y, p.y});
        cs.lot = lotCorner(node, cs.armA, cs.armB);
        out.push_back(cs);
    }
    return out;
}

std::vector<Vec2> RoadNetwork::cornerPoints(const Corner& c, int segs) {
    std::vector<Vec2> out{c.tangentA};
    if (!c.straight && segs > 1) {
        float a0 = angleOf(c.tangentA - c.centre), a1 = angleOf(c.tangentB - c.centre);
        // Angles jump at a half turn: from 170 to -170 degrees the plain difference is -340, which
        // the loops bring to 20. A rounded corner's arc stays under a half turn, so the short way
        // is the right one.
        float da = a1 - a0;  // the short way round
        while (da > kPi) da -= 2 * kPi;
        while (da < -kPi) da += 2 * kPi;
        for (int k = 1; k < segs; ++k) {
            float ang = a0 + da * float(k) / float(segs);
            out.push_back(c.centre + Vec2(std::cos(ang), std::sin(ang)) * c.radius);
        }
    }
    out.push_back(c.tangentB);
    return out;
}

Vec3 RoadNetwork::lotCorner(int node, int la, int lb) const {
    Vec3 np = nodes[size_t(node)].position;
    Vec2 o = xz(np);
    Vec2 da = leaving(la, node), db = leaving(lb, node);
    float wa = links[size_t(la)].halfWidth() + links[size_t(la)].pavementWidth;
    float wb = links[size_t(lb)].halfWidth() + links[size_t(lb)].pavementWidth;
    Vec2 p;
    if (!intersect(o + perp(da) * wa, da, o - perp(db) * wb, db, p)) p = o + perp(da) * wa;
    float theta = angleOf(db) - angleOf(da);
    while (theta <= 0) theta += 2 * kPi;
    // Nearly opposite arms have back edges that meet far off or nowhere, so the point goes beside
    // the node, halfway between the two edges: 7 m and 9 m out give 8.
    if (theta >= kPi - 0.03f) p = (o + perp(da) * wa + o - perp(db) * wb) * 0.5f;
    return {p.x, np.y, p.y};
}

std::vector<Lane> RoadNetwork::lanes() const {
    std::vector<Lane> out;
    for (size_t li = 0; li < links.size(); ++li) {
        const RoadLink& l = links[li];
        auto line = sampled(int(li), 10);
        float len = length(int(li));
        float s0 = linkEnd(int(li), l.from).setback, s1 = linkEnd(int(li), l.to).setback;
        auto mid = trimmed(line, s0, len - s1);
        // A link so short that its junctions meet or overlap carries no lanes.
        if (mid.size() < 2) continue;
        for (int k = 0; k < l.lanesForward; ++k) {
            // Traffic keeps right: forward lanes lie right of the centre line.
            out.push_back({int(li), true, k, offsetLine(mid, l.divider() - (float(k) + 0.5f) * l.laneWidth)});
        }
        for (int k = 0; k < l.lanesBackward; ++k) {
            auto p = offsetLine(mid, l.divider() + (float(k) + 0.5f) * l.laneWidth);
            std::reverse(p.begin(), p.end());
            out.push_back({int(li), false, k, p});
        }
    }
    return out;
}

std::vector<GraphPoint> RoadNetwork::crossroadGraph(float spacing) const {
    std::vector<GraphPoint> g;
    // Nodes go in first so that a node's index in the graph equals its index in `nodes`; the
    // chains below start and end on that index.
    for (size_t i = 0; i < nodes.size(); ++i) g.push_back({nodes[i].position, int(i), {}});
    auto join = [&](int a, int b) {
        g[size_t(a)].neighbours.push_back(b);
        g[size_t(b)].neighbours.push_back(a);
    };
    for (size_t li = 0; li < links.size(); ++li) {
        auto pts = sampled(int(li), spacing);
        int prev = links[li].from;
        // The end samples are skipped because they are the nodes themselves. A straight 100 m link
        // at a spacing of 20 adds four points; one of 25 m adds none and joins its nodes directly.
        for (size_t k = 1; k + 1 < pts.size(); ++k) {
            g.push_back({pts[k], -1, {}});
            int id = int(g.size()) - 1;
            join(prev, id);
            prev = id;
        }
        join(prev, links[li].to);
    }
    return g;
}

}  // namespace hy::world
