/*
 * Works out the corner points of solids and hands them to the caller's MeshBuilder, with
 * directions that tell it which side is outside. Box and extrude emit their faces directly, while
 * sweep and loft lay out rings of points and share joinRings, which asks their own callbacks for
 * hints and normals. Cylinder only writes a short profile for lathe, and groundRing loops over
 * groundQuad. Extrude, sweep, loft and lathe add nothing when given too few points, rings or
 * segments.
 */
#include "content/models/kit/Shapes.h"

#include <algorithm>

#include "content/models/kit/Polygon.h"

namespace hy::models {

// Each face keeps its full extent on its own axis and shrinks by the bevel on the other two; 12
// chamfers and 8 corner triangles fill the gaps. With size 2 and bevel 0.1, the corner at (1, 1,
// 1) from the centre becomes (1, 0.9, 0.9), (0.9, 1, 0.9) and (0.9, 0.9, 1).
void box(MeshBuilder& b, Vec3 c, Vec3 size, float bevel) {
    Vec3 h = glm::abs(size) * 0.5f;
    float mn = std::min({h.x, h.y, h.z});
    // The 0.98 leaves a thin strip of face even on the shortest axis, so that chamfers from
    // opposite sides don't cross.
    bevel = std::clamp(bevel, 0.f, mn * 0.98f);
    Vec3 hi = h - Vec3(bevel);
    // A point with full extent on the axes in `full` and the inner extent elsewhere, signs from s.
    auto pt = [&](Vec3 s, glm::bvec3 full) {
        return c + Vec3(s.x * (full.x ? h.x : hi.x), s.y * (full.y ? h.y : hi.y), s.z * (full.z ? h.z : hi.z));
    };
    for (int a = 0; a < 3; ++a) {
        int u = (a + 1) % 3, v = (a + 2) % 3;
        for (float sa : {-1.f, 1.f}) {
            // The face itself.
            Vec3 n(0);
            n[a] = sa;
            glm::bvec3 f(false);
            f[a] = true;
            Vec3 s0(0), s1(0), s2(0), s3(0);
            s0[a] = s1[a] = s2[a] = s3[a] = sa;
            s0[u] = 1, s0[v] = 1;
            s1[u] = 1, s1[v] = -1;
            s2[u] = -1, s2[v] = -1;
            s3[u] = -1, s3[v] = 1;
            b.face({pt(s0, f), pt(s1, f), pt(s2, f), pt(s3, f)}, n);
            if (bevel <= 0) continue;
            // The chamfer along the edge it shares with the face on axis u (each edge once).
            for (float su : {-1.f, 1.f}) {
                glm::bvec3 fa(false), fu(false);
                fa[a] = true;
                fu[u] = true;
                Vec3 p(0), q(0);
                p[a] = sa, p[u] = su, p[v] = 1;
                q[a] = sa, q[u] = su, q[v] = -1;
                Vec3 out(0);
                out[a] = sa, out[u] = su;
                b.face({pt(p, fa), pt(q, fa), pt(q, fu), pt(p, fu)}, out);
            }
        }
    }
    if (bevel <= 0) return;
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) {
                Vec3 s(sx, sy, sz);
                b.face({pt(s, {true, false, false}), pt(s, {false, true, false}), pt(s, {false, false, true})}, s);
            }
}

// Walls stand on the full outline between -zs and zs; caps use the inset outline at the full half
// depth, so the rims slope at 45 degrees. Depth 0.2 with bevel 0.02 puts the wall edges at z =
// 0.08 and the cap at 0.1. The inset must keep the corner order, since in[i] is paired with o[i].
void extrude(MeshBuilder& b, const std::vector<Vec2>& outlineIn, float depth, float bevel, float smoothDeg) {
    if (outlineIn.size() < 3) return;
    // The side normals below rely on this winding: on a clockwise outline they would point into
    // the solid.
    auto o = counterClockwise(outlineIn);
    size_t n = o.size();
    float hz = depth * 0.5f;
    bevel = std::clamp(bevel, 0.f, hz * 0.98f);
    float zs = hz - bevel;
    auto in = bevel > 0 ? inset(o, bevel) : o;
    // Outward normals of the sides, one an edge (outside is right of a counter-clockwise edge).
    std::vector<Vec2> en(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = o[(i + 1) % n] - o[i];
        float l = glm::length(e);
        en[i] = l > 1e-9f ? Vec2(e.y, -e.x) / l : Vec2(0);
    }
    float cosSmooth = std::cos(smoothDeg * kDeg2Rad);
    // Corner i lies between edges i - 1 and i. If their normals are close enough, both walls use
    // the average and shade as one; otherwise each keeps its own. At 30 degrees the limit is
    // 0.866: a 24-sided circle turns 15 degrees a corner (0.966) and is smoothed, while a square
    // corner (0) stays sharp.
    auto cornerNormal = [&](size_t corner, size_t edge) {
        size_t prev = (corner + n - 1) % n;
        Vec2 a = en[prev], c = en[corner];
        if (smoothDeg > 0 && glm::dot(a, c) >= cosSmooth) {
            Vec2 m = a + c;
            float l = glm::length(m);
            return l > 1e-9f ? m / l : en[edge];
        }
        return en[edge];
    };
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        if (glm::length(o[j] - o[i]) < 1e-9f) continue;
        Vec2 na = cornerNormal(i, i), nb = cornerNormal(j, i);
        Vec3 out(en[i], 0);
        Vec3 p[4] = {{o[i], zs}, {o[j], zs}, {o[j], -zs}, {o[i], -zs}};
        Vec3 nn[4] = {{na, 0}, {nb, 0}, {nb, 0}, {na, 0}};
        b.smoothQuad(p, nn, out);
        if (bevel > 0) {
            b.face({{o[i], zs}, {o[j], zs}, {in[j], hz}, {in[i], hz}}, out + Vec3(0, 0, 1));
            b.face({{o[i], -zs}, {o[j], -zs}, {in[j], -hz}, {in[i], -hz}}, out - Vec3(0, 0, 1));
        }
    }
    std::vector<Vec3> front, back;
    for (auto& p : in) {
        front.push_back({p, hz});
        back.push_back({p, -hz});
    }
    b.polygon(front, {0, 0, 1});
    b.polygon(back, {0, 0, -1});
}

namespace {
// Quads between consecutive rings with outward hints and per-vertex normals from `normalAt`.
template <class HintFn, class NormalFn>
void joinRings(MeshBuilder& b, const std::vector<std::vector<Vec3>>& rings, bool closed, HintFn hint,
               NormalFn normalAt) {
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto& A = rings[r];
        const auto& B = rings[r + 1];
        size_t m = A.size();
        size_t segs = closed ? m : m - 1;
        for (size_t i = 0; i < segs; ++i) {
            size_t j = (i + 1) % m;
            Vec3 p[4] = {A[i], A[j], B[j], B[i]};
            Vec3 out = hint(r, i);
            // The two cross products measure the quad at opposite corners. Both must vanish before
            // it is skipped, so a quad with one side shrunk to a point still gets through as a
            // triangle.
            if (glm::length(glm::cross(p[1] - p[0], p[3] - p[0])) + glm::length(glm::cross(p[2] - p[1], p[2] - p[3])) <
                1e-12f)
                continue;
            Vec3 nn[4] = {normalAt(r, i, i), normalAt(r, i, j), normalAt(r + 1, i, j), normalAt(r + 1, i, i)};
            b.smoothQuad(p, nn, out);
        }
    }
}
}  // namespace

// Each path point gets a frame of right, up and tangent, and the profile is placed in it as one
// ring; joinRings then builds the walls between rings.
void sweep(MeshBuilder& b, const std::vector<Vec2>& prof, const std::vector<Vec3>& pathIn, Vec3 up, SweepOptions opt) {
    // A point repeated along the path has no direction to it: it is dropped.
    std::vector<Vec3> path;
    for (const Vec3& p : pathIn)
        if (path.empty() || glm::length(p - path.back()) > 1e-5f) path.push_back(p);
    if (path.size() < 2 || prof.size() < 2) return;
    size_t np = path.size();
    std::vector<Vec3> tang(np), right(np), upv(np);
    std::vector<float> widen(np, 1.f);
    for (size_t i = 0; i < np; ++i) {
        // An inner point looks from the neighbour behind to the one ahead, so its ring splits the
        // turn evenly when both segments are equally long. End points use their single segment,
        // which keeps the end rings square to the path.
        Vec3 t = i == 0 ? path[1] - path[0] : i + 1 == np ? path[i] - path[i - 1] : path[i + 1] - path[i - 1];
        t = glm::normalize(t);
        Vec3 r = glm::cross(up, t);
        if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), t);
        r = glm::normalize(r);
        tang[i] = t;
        right[i] = r;
        upv[i] = glm::cross(t, r);
        if (i > 0 && i + 1 < np) {
            // Mitre: keep the profile's width across the neighbouring segments.
            Vec3 seg = glm::normalize(path[i + 1] - path[i]);
            Vec3 rs = glm::normalize(glm::cross(up, seg));
            // On a flat right-angle turn with equal legs, r lies 45 degrees off rs, so the ring
            // widens by 1 / 0.707 = 1.41. The floor of 0.35 limits the stretch on sharp turns to
            // about 2.86.
            widen[i] = 1.f / std::max(glm::dot(r, rs), 0.35f);
        }
    }
    std::vector<std::vector<Vec3>> rings(np);
    for (size_t i = 0; i < np; ++i)
        for (auto& q : prof) rings[i].push_back(path[i] + right[i] * (q.x * widen[i]) + upv[i] * q.y);
    size_t m = prof.size();
    // Profile segment normals in 2D (outside on the right of each segment).
    size_t segs = opt.closedProfile ? m : m - 1;
    std::vector<Vec2> sn(m, Vec2(0));
    for (size_t i = 0; i < segs; ++i) {
        Vec2 e = prof[(i + 1) % m] - prof[i];
        float l = glm::length(e);
        sn[i] = l > 1e-9f ? Vec2(e.y, -e.x) / l : Vec2(0);
    }
    auto toWorld = [&](size_t ring, Vec2 n2) { return right[ring] * n2.x + upv[ring] * n2.y; };
    auto hint = [&](size_t r, size_t i) {
        Vec3 h = toWorld(r, sn[i]) + toWorld(r + 1, sn[i]);
        return h;
    };
    auto normalAt = [&](size_t ring, size_t seg, size_t) {
        // Both ends of a profile segment get that segment's normal, which keeps the profile's
        // corners hard, while each ring's frame turns it along the path.
        if (opt.smooth) return toWorld(ring, sn[seg]);
        size_t r0 = std::min(ring, np - 2);
        Vec3 a = rings[r0][seg], bq = rings[r0][(seg + 1) % m], c = rings[r0 + 1][seg];
        Vec3 face = glm::cross(bq - a, c - a);
        Vec3 h = toWorld(r0, sn[seg]);
        float l = glm::length(face);
        if (l < 1e-12f) return h;
        face /= l;
        return glm::dot(face, h) < 0 ? -face : face;
    };
    joinRings(b, rings, opt.closedProfile, hint, normalAt);
    if (opt.closedProfile) {
        if (opt.capStart) b.polygon(rings.front(), -tang.front());
        if (opt.capEnd) b.polygon(rings.back(), tang.back());
    }
}

// Outward is judged from the ring centres, for the hints as well as the smooth normals. The point
// count comes from the first ring and is used to index all the others.
void loft(MeshBuilder& b, const std::vector<std::vector<Vec3>>& rings, bool capStart, bool capEnd, bool smooth) {
    if (rings.size() < 2) return;
    std::vector<Vec3> centre;
    for (auto& r : rings) {
        Vec3 c(0);
        for (auto& p : r) c += p;
        centre.push_back(c / float(std::max<size_t>(r.size(), 1)));
    }
    size_t m = rings[0].size();
    auto hint = [&](size_t r, size_t i) {
        size_t j = (i + 1) % m;
        Vec3 mid = (rings[r][i] + rings[r][j] + rings[r + 1][i] + rings[r + 1][j]) * 0.25f;
        return mid - (centre[r] + centre[r + 1]) * 0.5f;
    };
    auto normalAt = [&](size_t ring, size_t seg, size_t corner) {
        if (smooth) {
            Vec3 d = rings[ring][corner] - centre[ring];
            float l = glm::length(d);
            return l > 1e-9f ? d / l : Vec3(0, 1, 0);
        }
        size_t r0 = std::min(ring, rings.size() - 2);
        size_t j = (seg + 1) % m;
        Vec3 f = glm::cross(rings[r0][j] - rings[r0][seg], rings[r0 + 1][seg] - rings[r0][seg]);
        Vec3 h = hint(r0, seg);
        return glm::dot(f, h) < 0 ? -f : f;
    };
    joinRings(b, rings, true, hint, normalAt);
    Vec3 axisDir = centre.back() - centre.front();
    if (glm::length(axisDir) < 1e-9f) axisDir = Vec3(0, 1, 0);
    if (capStart) b.polygon(rings.front(), -axisDir);
    if (capEnd) b.polygon(rings.back(), axisDir);
}

// Each profile step becomes a band around the axis with its own normal, so smooth shading runs
// round the band while the corners between steps stay hard.
void lathe(MeshBuilder& b, const std::vector<Vec2>& profIn, int segments, bool smooth, bool closed, bool startCap) {
    if (profIn.size() < 2 || segments < 3) return;
    std::vector<Vec2> prof = profIn;
    if (closed) prof.push_back(prof.front());
    size_t m = prof.size();
    std::vector<float> ang(size_t(segments) + 1);
    // The last angle is a full turn, not 0, because am averages two neighbours: with 8 segments
    // the last step runs from 315 to 360 degrees, middle 337.5. Ending on 0 would give 157.5 and a
    // hint towards the far side.
    for (int s = 0; s <= segments; ++s) ang[size_t(s)] = 2.f * kPi * float(s) / float(segments);
    auto radial = [](float a) { return Vec3(std::cos(a), 0, std::sin(a)); };
    // Segment normals in (radius, height): the solid lies left of the direction of travel.
    std::vector<Vec2> sn(m - 1);
    for (size_t i = 0; i + 1 < m; ++i) {
        Vec2 e = prof[i + 1] - prof[i];
        float l = glm::length(e);
        // A wall going up, (0, 1), gives (1, 0), away from the axis; a top running inward, (-1,
        // 0), gives (0, 1), upward.
        sn[i] = l > 1e-9f ? Vec2(e.y, -e.x) / l : Vec2(0);
    }
    for (size_t i = 0; i + 1 < m; ++i) {
        Vec2 p0 = prof[i], p1 = prof[i + 1];
        // A step of no length, or one along the axis itself, sweeps no surface.
        if (glm::length(p1 - p0) < 1e-9f || (p0.x < 1e-6f && p1.x < 1e-6f)) continue;
        for (int s = 0; s < segments; ++s) {
            float a0 = ang[size_t(s)], a1 = ang[size_t(s) + 1], am = (a0 + a1) * 0.5f;
            Vec3 q[4] = {radial(a0) * p0.x + Vec3(0, p0.y, 0), radial(a1) * p0.x + Vec3(0, p0.y, 0),
                         radial(a1) * p1.x + Vec3(0, p1.y, 0), radial(a0) * p1.x + Vec3(0, p1.y, 0)};
            Vec3 out = radial(am) * sn[i].x + Vec3(0, sn[i].y, 0);
            if (smooth) {
                Vec3 na = radial(a0) * sn[i].x + Vec3(0, sn[i].y, 0);
                Vec3 nb = radial(a1) * sn[i].x + Vec3(0, sn[i].y, 0);
                Vec3 nn[4] = {na, nb, nb, na};
                if (p0.x < 1e-6f || p1.x < 1e-6f) {
                    // A triangle at the axis.
                    Vec3 tri[3];
                    Vec3 tn[3];
                    int k = 0;
                    for (int c = 0; c < 4; ++c) {
                        bool onAxis = (c < 2 ? p0.x : p1.x) < 1e-6f;
                        // Corners 0 and 1 coincide when p0 is on the axis, 2 and 3 when p1 is, so
                        // one of the pair is dropped. With p1 on the axis, q[0], q[1] and q[3]
                        // remain.
                        if (onAxis && (c == 1 || c == 2)) continue;
                        tri[k] = q[c];
                        tn[k] = onAxis ? Vec3(0, sn[i].y >= 0 ? 1.f : -1.f, 0) : nn[c];
                        ++k;
                    }
                    uint32_t id[3];
                    for (int c = 0; c < 3; ++c) id[c] = b.vertex(tri[c], tn[c]);
                    Vec3 cr = glm::cross(tri[1] - tri[0], tri[2] - tri[0]);
                    // This call takes no outward hint, so the winding is made to agree with out
                    // here.
                    if (glm::dot(cr, out) >= 0)
                        b.triangle(id[0], id[1], id[2]);
                    else
                        b.triangle(id[0], id[2], id[1]);
                } else {
                    b.smoothQuad(q, nn, out);
                }
            } else if (p0.x < 1e-6f) {
                b.face({q[0], q[2], q[3]}, out);
            } else if (p1.x < 1e-6f) {
                b.face({q[0], q[1], q[2]}, out);
            } else {
                b.face({q[0], q[1], q[2], q[3]}, out);
            }
        }
    }
    // A climbing profile starts at the bottom, so its start cap faces down and its end cap up; a
    // descending one gets the reverse.
    float dir = prof.back().y >= prof.front().y ? 1.f : -1.f;
    auto cap = [&](Vec2 p, float facing) {
        if (p.x < 1e-6f) return;
        std::vector<Vec3> ring;
        // The ring stops one step short of the full turn, so its first corner isn't repeated.
        for (int s = 0; s < segments; ++s) ring.push_back(radial(ang[size_t(s)]) * p.x + Vec3(0, p.y, 0));
        b.polygon(ring, Vec3(0, facing, 0));
    };
    if (closed) return;
    if (startCap) cap(prof.front(), -dir);
    cap(prof.back(), dir);
}

// With r = 0.5, heights 0 to 1 and bevel 0.1, the profile is (0.4, 0), (0.5, 0.1), (0.5, 0.9),
// (0.4, 1).
void cylinder(MeshBuilder& b, float r, float y0, float y1, int segments, float bevel, bool base) {
    // The lower end must come first: lathe wants the profile to run up the outside, and base
    // controls the cap at its start.
    if (y1 < y0) std::swap(y0, y1);
    bevel = std::clamp(bevel, 0.f, std::min(r, (y1 - y0) * 0.5f) * 0.98f);
    std::vector<Vec2> prof;
    if (bevel > 0)
        prof = {{r - bevel, y0}, {r, y0 + bevel}, {r, y1 - bevel}, {r - bevel, y1}};
    else
        prof = {{r, y0}, {r, y1}};
    lathe(b, prof, segments, true, false, base);
}

void groundQuad(MeshBuilder& b, Vec3 a0, Vec3 a1, Vec3 b1, Vec3 b0) { b.face({a0, a1, b1, b0}, {0, 1, 0}); }

// Neighbouring quads compute their shared angle by the same formula, so they meet edge to edge.
void groundRing(MeshBuilder& b, float radius, float width, int segments) {
    const float y = 0.03f;
    for (int i = 0; i < segments; ++i) {
        float a0 = float(i) / float(segments) * 2 * kPi, a1 = float(i + 1) / float(segments) * 2 * kPi;
        Vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        groundQuad(b, d0 * (radius - width) + Vec3(0, y, 0), d0 * radius + Vec3(0, y, 0), d1 * radius + Vec3(0, y, 0),
                   d1 * (radius - width) + Vec3(0, y, 0));
    }
}

}  // namespace hy::models
