/*
 * Answers ray, sphere-cast and overlap questions against the physics world. A query checks that
 * the world exists, calls syncAll, gathers colliders by box and filters them; rays, casts and
 * overlaps then run an exact test such as rayCollider or touches, while QueryMemo compares
 * fingerprints. Candidates are put in serial order, which decides ties between equally near
 * colliders. Apart from bodyCollidersInBox, the queries share the per-thread list of
 * candidateBuffer, so one must be done with it before another starts on that thread.
 */
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/physics/World.h"

namespace hy::physics {
namespace detail {

namespace {
/// Slab test of a segment against a box centred on the origin; false when the start lies inside.
bool segmentBox(const btVector3& from, const btVector3& to, const btVector3& h, float& fraction, btVector3& normal) {
    // Each axis narrows the interval [tmin, tmax] of the segment that lies between the box's two
    // planes. With half extent 1 on x and a segment from x = -3 to 1, d is 4, t1 is 0.5 and t2 is
    // 1, so the fraction is 0.5 and the normal points to -x.
    btVector3 d = to - from;
    double tmin = 0, tmax = 1;
    int axis = -1;
    double sign = 0;
    for (int i = 0; i < 3; ++i) {
        double o = from[i], di = d[i], hi = h[i];
        if (std::fabs(di) < 1e-20) {
            if (o < -hi || o > hi) return false;
            continue;
        }
        double t1 = (-hi - o) / di, t2 = (hi - o) / di;
        double s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // tmin starts at 0 and the test is strict, so entries behind the start or exactly at it
        // never choose an axis. axis therefore stays -1 when the start is inside.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;  // started inside
    fraction = float(tmin);
    normal.setZero();
    normal[axis] = btScalar(sign);
    return true;
}

// Solves |from + d·t|² = r² for a sphere centred on the origin. From x = -3 to x = 1 with r = 1: a
// = 16, b = -24, c = 8 and disc = 64, so the smaller root, where the line enters, is (24 - 8) / 32
// = 0.5.
bool segmentSphere(const btVector3& from, const btVector3& to, btScalar r, float& fraction, btVector3& normal) {
    btVector3 d = to - from;
    double a = d.dot(d), b = 2 * from.dot(d), c = from.dot(from) - double(r) * r;
    // A start on or inside the sphere is not a hit, and a segment of no length would divide by
    // zero below.
    if (c <= 0 || a <= 0) return false;
    double disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    double t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > 1) return false;
    fraction = float(t);
    normal = (from + d * btScalar(t)).normalized();
    return true;
}
}  // namespace

// Exact test of one collider. Boxes and spheres are solved here, other shapes by Bullet's
// single-object ray test. fraction and the world-space normal have meaning only when it returns
// true.
bool rayCollider(const ColliderState& c, const btVector3& from, const btVector3& to, float& fraction,
                 btVector3& normal) {
    if (!c.shape) return false;
    btTransform w = colliderWorld(c);
    int type = c.shape->getShapeType();
    if (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) {
        // The transform only turns and moves, so a fraction found in local space holds unchanged
        // along the world segment; the normal alone has to be turned back.
        btVector3 lf = w.invXform(from), lt = w.invXform(to);
        bool hit = type == BOX_SHAPE_PROXYTYPE
                       ? segmentBox(lf, lt, static_cast<const btBoxShape*>(c.shape.get())->getHalfExtentsWithMargin(),
                                    fraction, normal)
                       : segmentSphere(lf, lt, static_cast<const btSphereShape*>(c.shape.get())->getRadius(), fraction,
                                       normal);
        if (hit) normal = w.getBasis() * normal;
        return hit;
    }
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;  // meshes are one-sided
    btCollisionObject tmp;
    tmp.setCollisionShape(c.shape.get());
    tmp.setWorldTransform(w);
    btTransform tf(btQuaternion::getIdentity(), from), tt(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(tf, tt, &tmp, c.shape.get(), w, cb);
    if (!cb.hasHit()) return false;
    fraction = float(cb.m_closestHitFraction);
    normal = cb.m_hitNormalWorld.normalized();
    return true;
}

// Adds to out the colliders whose broadphase box meets lo..hi. A body is found as one object, so
// all its colliders are added, even those far from the box; callers must still filter and test.
// out is not cleared here, and the sort runs over whatever it already held.
void collidersInBox(const btVector3& lo, const btVector3& hi, bool triggers, std::vector<ColliderState*>& out) {
    World& w = world();
    struct Cb : btBroadphaseAabbCallback {
        std::vector<ColliderState*>* out;
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (o->getUserIndex() == KindStatic)
                out->push_back(static_cast<ColliderState*>(o->getUserPointer()));
            else if (o->getUserIndex() == KindBody)
                for (auto* c : static_cast<BodyState*>(o->getUserPointer())->colliders) out->push_back(c);
            return true;
        }
    } cb;
    cb.out = &out;
    w.broadphase.aabbTest(lo, hi, cb);
    if (triggers && w.triggerTree.m_root) {
        struct Leaf : btDbvt::ICollide {
            std::vector<ColliderState*>* out;
            void Process(const btDbvtNode* n) override { out->push_back(static_cast<ColliderState*>(n->data)); }
        } lc;
        lc.out = &out;
        w.triggerTree.collideTV(w.triggerTree.m_root, btDbvtVolume::FromMM(lo, hi), lc);
    }
    std::sort(out.begin(), out.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// One list per thread, emptied on each call but keeping its capacity, so repeated queries need not
// allocate. Every call on a thread returns the same vector: calling it again while walking the
// earlier result empties that result.
std::vector<ColliderState*>& candidateBuffer() {
    thread_local std::vector<ColliderState*> cands;
    cands.clear();
    return cands;
}

namespace {
bool wantTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers());
}

// Decides whether a candidate may be tested at all; the callers dereference c.shape without
// checking, relying on this. A mask of 8 accepts layer 3, since 8 >> 3 is 1. The & 31 keeps the
// shift inside the mask's 32 bits.
bool accepts(const ColliderState& c, uint32_t mask, bool triggers) {
    if (!c.registered || !c.placed || !c.shape) return false;
    if (c.trigger && !triggers) return false;
    return (mask >> (c.layer() & 31)) & 1u;
}

RaycastHit makeHit(const ColliderState& c, Vec3 origin, Vec3 dir, float dist, const btVector3& n) {
    RaycastHit h;
    h.distance = dist;
    h.point = origin + dir * dist;
    h.normal = hv(n);
    h.collider = Ref<Collider>(c.self);
    if (c.body) h.rigidbody = Ref<Rigidbody>(c.body->self);
    return h;
}

/// Quick reject by the collider's box before the exact test.
bool segmentHitsBox(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi) {
    // The box is moved to the origin and grown by 1e-3 on each side, so that rounding on a thin or
    // flat box does not reject a segment the exact test would hit.
    btVector3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f + btVector3(1e-3f, 1e-3f, 1e-3f);
    btVector3 f = from - c, t = to - c;
    for (int i = 0; i < 3; ++i)
        if ((f[i] < -h[i] && t[i] < -h[i]) || (f[i] > h[i] && t[i] > h[i])) return false;
    btVector3 d = t - f;
    double tmin = 0, tmax = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-20) continue;
        double t1 = (-h[i] - f[i]) / d[i], t2 = (h[i] - f[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

/// Hits of the ray into `out`: every one nearest first (`all`), or the nearest alone. With `ignore` the
/// colliders of that body are left out, and the nearest is chosen by distance with the earlier collider first
/// among equals, so that it is the first of the whole sorted list that is not on that body.
void rayHits(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask, QueryTriggerInteraction q, bool all,
             std::vector<RaycastHit>& out, const Rigidbody* ignore = nullptr) {
    // Written as !(a > b) so that a NaN direction or distance is refused as well as a zero one.
    if (!worldExists() || !(glm::length(direction) > 1e-12f) || !(maxDistance > 0)) return;
    syncAll();
    Vec3 d = glm::normalize(direction);
    // The cap gives an infinite maxDistance a finite end point. Fractions run along len, not
    // maxDistance: a fraction of 0.25 with len 100 is a distance of 25.
    float len = std::min(maxDistance, 1e6f);
    btVector3 from = bt(origin), to = bt(origin + d * len);
    bool trig = wantTriggers(q);
    std::vector<ColliderState*>& cands = candidateBuffer();
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    collidersInBox(lo, hi, trig, cands);
    float best = 2, bestDistance = 0;
    for (auto* c : cands) {
        if (!accepts(*c, mask, trig)) continue;
        if (ignore && c->body && c->body->self == ignore) continue;
        btVector3 lo, hi;
        c->shape->getAabb(colliderWorld(*c), lo, hi);
        if (!segmentHitsBox(from, to, lo, hi)) continue;
        float f;
        btVector3 n;
        if (!rayCollider(*c, from, to, f, n)) continue;
        if (all) {
            out.push_back(makeHit(*c, origin, d, f * len, n));
        } else if (ignore) {
            // Two different fractions can round to the same distance. Comparing the rounded
            // distances, as the sort for `all` does, keeps the earlier collider in such a tie
            // where comparing f might not.
            const float distance = f * len;
            if (out.empty() || distance < bestDistance) {
                bestDistance = distance;
                out.assign(1, makeHit(*c, origin, d, distance, n));
            }
        } else if (f < best) {
            best = f;
            out.assign(1, makeHit(*c, origin, d, f * len, n));
        }
    }
    if (all)
        std::stable_sort(out.begin(), out.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

/// Whether a convex query shape at `t` touches the collider.
struct TouchResult : btManifoldResult {
    bool touching = false;
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {
        m_closestPointDistanceThreshold = 0;
    }
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) touching = true;
    }
};

bool touches(World& w, btCollisionShape& shape, const btTransform& t, const ColliderState& c) {
    btCollisionObject qa, qb;
    qa.setCollisionShape(&shape);
    qa.setWorldTransform(t);
    btTransform ct = colliderWorld(c);
    qb.setCollisionShape(c.shape.get());
    qb.setWorldTransform(ct);
    btCollisionObjectWrapper wa(nullptr, &shape, &qa, t, -1, -1);
    btCollisionObjectWrapper wb(nullptr, c.shape.get(), &qb, ct, -1, -1);
    btCollisionAlgorithm* alg = w.dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!alg) return false;
    TouchResult r(&wa, &wb);
    alg->processCollision(&wa, &wb, w.dyn.getDispatchInfo(), &r);
    // The algorithm was constructed in the dispatcher's own memory, so it is destroyed by hand and
    // the memory is given back afterwards; delete would hand it to the wrong allocator.
    alg->~btCollisionAlgorithm();
    w.dispatcher.freeCollisionAlgorithm(alg);
    return r.touching;
}

std::vector<Ref<Collider>> overlap(btCollisionShape& shape, const btTransform& t, uint32_t mask,
                                   QueryTriggerInteraction q) {
    std::vector<Ref<Collider>> out;
    if (!worldExists()) return out;
    syncAll();
    World& w = world();
    btVector3 lo, hi;
    shape.getAabb(t, lo, hi);
    bool trig = wantTriggers(q);
    std::vector<ColliderState*>& cands = candidateBuffer();
    collidersInBox(lo, hi, trig, cands);
    for (auto* c : cands) {
        if (!accepts(*c, mask, trig)) continue;
        if (touches(w, shape, t, *c)) out.emplace_back(c->self);
    }
    return out;
}
}  // namespace

}  // namespace detail

using namespace detail;

// On a miss hit is left as it was, so it may be read only after true.
bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    rayHits(origin, direction, maxDistance, layerMask, q, false, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                   QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    rayHits(origin, direction, maxDistance, layerMask, q, true, hits);
    return hits;
}

// Both branches choose by distance with the lower serial first among equals; raycast compares
// fractions instead, so a null ignore goes through raycastAll to keep the same rule.
bool raycastIgnoring(Vec3 origin, Vec3 direction, const Rigidbody* ignore, RaycastHit& hit, float maxDistance,
                     uint32_t layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    if (ignore)
        rayHits(origin, direction, maxDistance, layerMask, q, false, hits, ignore);
    else
        hits = raycastAll(origin, direction, maxDistance, layerMask, q);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                QueryTriggerInteraction q) {
    if (!worldExists() || !(glm::length(direction) > 1e-12f) || !(radius > 0)) return false;
    syncAll();
    World& w = world();
    Vec3 d = glm::normalize(direction);
    float len = std::min(maxDistance, 1e6f);
    btVector3 from = bt(origin), to = bt(origin + d * len);
    btVector3 rv(radius, radius, radius);
    bool trig = wantTriggers(q);
    std::vector<ColliderState*>& cands = candidateBuffer();
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    collidersInBox(lo - rv, hi + rv, trig, cands);
    btSphereShape sphere(radius);
    btTransform tf(btQuaternion::getIdentity(), from), tt(btQuaternion::getIdentity(), to);
    float best = 2;
    bool found = false;
    for (auto* c : cands) {
        if (!accepts(*c, layerMask, trig)) continue;
        // Already inside at the start: not a hit.
        if (touches(w, sphere, tf, *c)) continue;
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        btCollisionObject tmp;
        btTransform ct = colliderWorld(*c);
        tmp.setCollisionShape(c->shape.get());
        tmp.setWorldTransform(ct);
        btCollisionWorld::objectQuerySingle(&sphere, tf, tt, &tmp, c->shape.get(), ct, cb, 0);
        if (!cb.hasHit() || cb.m_closestHitFraction >= best) continue;
        best = float(cb.m_closestHitFraction);
        // Clears what a farther collider left, above all its rigidbody, which is set below only
        // when this collider has a body.
        hit = {};
        // This is how far the centre travels, not the distance to the contact: a sphere of radius
        // 0.5 sent straight at a wall 10 away reports about 9.5, with the point on the wall.
        hit.distance = best * len;
        hit.point = hv(cb.m_hitPointWorld);
        hit.normal = hv(cb.m_hitNormalWorld.normalized());
        hit.collider = Ref<Collider>(c->self);
        if (c->body) hit.rigidbody = Ref<Rigidbody>(c->body->self);
        found = true;
    }
    return found;
}

// Tells whether the colliders around the box differ from the last call, by comparing a fingerprint
// of each one. It stores the new state before returning, so a change is reported once. Other
// corners than last time count as a change too.
bool QueryMemo::changed(Vec3 lo, Vec3 hi) {
    if (!worldExists()) {
        valid_ = false;
        return true;
    }
    syncAll();
    std::vector<ColliderState*>& cands = candidateBuffer();
    collidersInBox(bt(lo), bt(hi), false, cands);
    now_.clear();
    for (const ColliderState* c : cands) {
        Seen s;
        s.serial = c->serial;
        // buildShape gives each build a new number, so a rebuilt shape is noticed even when the
        // pose is the same.
        s.shapeBuild = c->shapeBuild;
        s.layer = c->layer();
        s.usable = c->registered && c->placed && c->shape && !c->trigger;
        // Poses are kept as bit patterns and compared exactly: the slightest movement counts,
        // while an unchanged NaN does not report a change on every call.
        const btTransform w = colliderWorld(*c);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) s.pose[r * 3 + k] = std::bit_cast<uint32_t>(float(w.getBasis()[r][k]));
        for (int k = 0; k < 3; ++k) s.pose[9 + k] = std::bit_cast<uint32_t>(float(w.getOrigin()[k]));
        now_.push_back(s);
    }
    const bool same =
        valid_ && std::memcmp(&lo, &lo_, sizeof lo) == 0 && std::memcmp(&hi, &hi_, sizeof hi) == 0 && now_ == seen_;
    seen_.swap(now_);
    lo_ = lo;
    hi_ = hi;
    valid_ = true;
    return !same;
}

std::vector<Ref<Collider>> overlapSphere(Vec3 center, float radius, uint32_t layerMask, QueryTriggerInteraction q) {
    btSphereShape s(std::max(radius, 1e-4f));
    return overlap(s, btTransform(btQuaternion::getIdentity(), bt(center)), layerMask, q);
}

std::vector<Ref<Collider>> overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, uint32_t layerMask,
                                      QueryTriggerInteraction q) {
    btBoxShape b(bt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
    b.setMargin(0.001f);
    return overlap(b, bt(center, rotation), layerMask, q);
}

// Reports colliders of bodies whose broadphase box meets the given one. No exact test follows, so
// a collider may itself lie outside the box; static colliders and triggers are left out.
std::vector<Ref<Collider>> bodyCollidersInBox(Vec3 center, Vec3 halfExtents, uint32_t layerMask) {
    std::vector<Ref<Collider>> out;
    if (!worldExists()) return out;
    syncAll();
    const Vec3 half = glm::abs(halfExtents);
    struct Cb : btBroadphaseAabbCallback {
        std::vector<ColliderState*> found;
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (o->getUserIndex() == KindBody)
                for (auto* c : static_cast<BodyState*>(o->getUserPointer())->colliders) found.push_back(c);
            return true;
        }
    } cb;
    world().broadphase.aabbTest(bt(center - half), bt(center + half), cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (auto* c : cb.found)
        if (accepts(*c, layerMask, false)) out.emplace_back(c->self);
    return out;
}

}  // namespace hy::physics
