/*
 * Turns the fields of box, sphere, capsule and mesh colliders into Bullet shapes, and works out
 * where each shape stands in the world. A mesh that does not become a convex hull passes through
 * distinctCorners and collisionMesh, whose arrays Bullet reads in place and which must therefore
 * outlive the shape. buildShapes can make large trees on several threads before buildShape fills
 * each ColliderState one by one. The Collider methods register that state while enabled, and a
 * registered collider calls syncAll before its shape is read.
 */
#include <btBulletCollisionCommon.h>

#include <cstring>
#include <unordered_map>

#include "engine/core/Parallel.h"
#include "engine/physics/World.h"

namespace hy {

namespace {
uint64_t mix(uint64_t h, float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return (h ^ b) * 0x100000001B3ull;
}
uint64_t mix(uint64_t h, Vec3 v) { return mix(mix(mix(h, v.x), v.y), v.z); }
constexpr uint64_t kSeed = 0xcbf29ce484222325ull;
uint64_t gSerial = 1;
}  // namespace

// Each type starts from a different seed, so a box and a sphere with the same numbers do not share
// a starting point. The object's scale is not part of the key.
uint64_t BoxCollider::shapeKey() const { return mix(mix(kSeed ^ 1, center), size); }
uint64_t SphereCollider::shapeKey() const { return mix(mix(kSeed ^ 2, center), radius); }
uint64_t CapsuleCollider::shapeKey() const {
    return mix(mix(mix(mix(kSeed ^ 3, center), radius), height), float(direction));
}
// Made from versions, the mesh's address and array sizes, not from the triangles themselves: a
// corner moved in place shows up only if a version number moves with it.
uint64_t MeshCollider::shapeKey() const {
    uint64_t h = (kSeed ^ 4) * 31 + version_;
    h = h * 31 + uint64_t(reinterpret_cast<uintptr_t>(mesh.get()));
    h = h * 31 + (mesh ? mesh->version() : 0);
    h = h * 31 + positions.size() * 7 + indices.size() + shortIndices.size() * 13;
    return h * 31 + (convex ? 1 : 0);
}

namespace {

/// The indices of triangles' corners, 32 or 16 bits wide.
struct IndexView {
    const uint32_t* wide = nullptr;
    const uint16_t* narrow = nullptr;
    size_t count = 0;
    size_t size() const { return count; }
    uint32_t operator[](size_t i) const { return wide ? wide[i] : narrow[i]; }
};
IndexView view(const std::vector<uint32_t>& v) { return {v.data(), nullptr, v.size()}; }
IndexView view(const std::vector<uint16_t>& v) { return {nullptr, v.data(), v.size()}; }

/// The triangles of `idx` (those whose corners all exist) with their corners scaled by `sc`, each distinct
/// corner kept once in the order the triangles first use it.
void distinctCorners(const std::vector<Vec3>& pos, IndexView idx, Vec3 sc, std::vector<Vec3>& corners,
                     std::vector<uint32_t>& tris) {
    std::unordered_map<uint64_t, uint32_t> firstWithHash;  // a corner's hash to the last corner kept with it
    std::vector<uint32_t> sameHash;                        // for each corner, the one kept before it with its hash
    std::vector<uint32_t> corner(pos.size(), ~0u);         // a position's corner, once it is used
    firstWithHash.reserve(pos.size());
    // Gives a position's index among the kept corners. For triangles 0 1 2 and 0 2 3 where
    // position 3 equals position 1, three corners are kept and tris becomes 0 1 2 0 2 1.
    auto cornerOf = [&](uint32_t i) {
        if (corner[i] != ~0u) return corner[i];
        Vec3 p = pos[i] * sc;
        auto [it, added] = firstWithHash.try_emplace(mix(kSeed, p), uint32_t(corners.size()));
        if (!added) {
            // Different corners can share a hash, so the chain of them is walked and the bits
            // compared; without this a collision would weld two corners together.
            for (uint32_t k = it->second; k != ~0u; k = sameHash[k])
                if (std::memcmp(&corners[k], &p, sizeof p) == 0) return corner[i] = k;
            sameHash.push_back(it->second);
            it->second = uint32_t(corners.size());
        } else {
            sameHash.push_back(~0u);
        }
        corners.push_back(p);
        return corner[i] = uint32_t(corners.size() - 1);
    };
    tris.reserve(idx.size());
    // One or two indices left over at the end are ignored, and a triangle with any corner out of
    // range is dropped whole.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= pos.size() || idx[i + 1] >= pos.size() || idx[i + 2] >= pos.size()) continue;
        for (int k = 0; k < 3; ++k) tris.push_back(cornerOf(idx[i + size_t(k)]));
    }
    corners.shrink_to_fit();
    tris.shrink_to_fit();
}

}  // namespace

void MeshCollider::setTriangles(const std::vector<Vec3>& pos, const std::vector<uint32_t>& idx) {
    // Built in locals first, so pos and idx may be this collider's own arrays.
    std::vector<Vec3> corners;
    std::vector<uint32_t> tris;
    distinctCorners(pos, view(idx), Vec3(1), corners, tris);
    positions = std::move(corners);
    std::vector<uint32_t>().swap(indices);
    std::vector<uint16_t>().swap(shortIndices);
    // 65536 corners have 65535 as their highest index, the largest that 16 bits can hold.
    if (positions.size() <= 65536)
        shortIndices.assign(tris.begin(), tris.end());
    else
        indices = std::move(tris);
    markChanged();
}

namespace physics::detail {

// The collider's place within its object, unturned. The scale keeps its sign here, so a centre of
// 1 under a scale of -2 lands at -2. A mesh collider gets no offset, as its scaled corners already
// carry its position.
btTransform colliderOffset(const ColliderState& c) {
    Vec3 s = c.self->transform().lossyScale();
    Vec3 center{0};
    if (auto* b = dynamic_cast<const BoxCollider*>(c.self))
        center = b->center;
    else if (auto* sp = dynamic_cast<const SphereCollider*>(c.self))
        center = sp->center;
    else if (auto* cp = dynamic_cast<const CapsuleCollider*>(c.self))
        center = cp->center;
    else if (auto* wc = dynamic_cast<const WheelCollider*>(c.self))
        center = wc->center;
    return btTransform(btQuaternion::getIdentity(), bt(center * s));
}

namespace {

/// The triangles of `idx` (those whose corners all exist) with their corners scaled by `sc`, each distinct
/// corner kept once. Null when no triangle is left. With `borrow`, arrays that are already so and unscaled (a
/// collider's own, set by setTriangles) are read where they are rather than copied: they live and change
/// with the collider, whose changes build its shape again.
std::unique_ptr<CollisionMesh> collisionMesh(const std::vector<Vec3>& pos, IndexView idx, Vec3 sc, bool borrow) {
    static_assert(sizeof(btScalar) == sizeof(float), "the corners are handed to the collision world as they are");
    auto m = std::make_unique<CollisionMesh>();
    distinctCorners(pos, idx, sc, m->corners, m->indices);
    if (m->indices.empty()) return nullptr;
    btIndexedMesh part;
    part.m_numTriangles = int(m->indices.size() / 3);
    part.m_numVertices = int(m->corners.size());
    part.m_vertexStride = sizeof(Vec3);
    part.m_vertexType = PHY_FLOAT;
    auto sameIndices = [&] {
        // The whole check holds only when distinctCorners changed nothing: no triangle dropped, no
        // corner merged and corners numbered in order of first use, which is how setTriangles
        // leaves them.
        if (m->indices.size() != idx.size()) return false;
        for (size_t i = 0; i < idx.size(); ++i)
            if (m->indices[i] != idx[i]) return false;
        return true;
    };
    if (borrow && sc == Vec3(1) && m->corners.size() == pos.size() && sameIndices() &&
        std::memcmp(m->corners.data(), pos.data(), pos.size() * sizeof(Vec3)) == 0) {
        // The copies go and Bullet reads the collider's own vectors, so these must not be
        // reallocated while the shape is in use.
        std::vector<Vec3>().swap(m->corners);
        std::vector<uint32_t>().swap(m->indices);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(pos.data());
        if (idx.wide) {
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(idx.wide);
            part.m_triangleIndexStride = 3 * sizeof(uint32_t);
            part.m_indexType = PHY_INTEGER;
        } else {
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(idx.narrow);
            part.m_triangleIndexStride = 3 * sizeof(uint16_t);
            part.m_indexType = PHY_SHORT;
        }
    } else if (m->corners.size() <= 65536) {
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(m->corners.data());
        m->shortIndices.assign(m->indices.begin(), m->indices.end());
        std::vector<uint32_t>().swap(m->indices);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m->shortIndices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint16_t);
        part.m_indexType = PHY_SHORT;
    } else {
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(m->corners.data());
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_indexType = PHY_INTEGER;
    }
    // addIndexedMesh overwrites the part's index type with its argument, 32-bit by default, so it
    // has to be passed again.
    m->array.addIndexedMesh(part, part.m_indexType);
    return m;
}

/// A still triangle mesh's collision shape, worked out apart from its collider: the mesh as the collision world
/// reads it and its collision tree.
struct TreeShape {
    // The shape points into triangles; members are destroyed in reverse order, so the shape goes
    // first.
    std::unique_ptr<CollisionMesh> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

TreeShape treeShape(const std::vector<Vec3>& pos, IndexView idx, Vec3 sc, bool borrow) {
    TreeShape t;
    t.triangles = collisionMesh(pos, idx, sc, borrow);
    if (t.triangles) t.shape = std::make_unique<btBvhTriangleMeshShape>(&t.triangles->array, true);
    return t;
}

const std::vector<Vec3>& meshPositions(const MeshCollider& m) { return m.mesh ? m.mesh->positions : m.positions; }
/// The collider's indices: its mesh's, its own 32-bit ones or, with none, its 16-bit ones.
IndexView meshIndices(const MeshCollider& m) {
    if (m.mesh) return view(m.mesh->indices);
    return m.indices.empty() ? view(m.shortIndices) : view(m.indices);
}

/// Whether the collider's shape is built as a mesh's convex hull rather than a collision tree of its triangles.
bool hullOf(const ColliderState& c, const MeshCollider& m) {
    // Bullet's triangle tree is meant for shapes that stay still, so a collider on a body gets a
    // hull, as does a trigger or one with less than one whole triangle.
    return m.convex || c.self->isTrigger || c.body != nullptr || meshIndices(m).size() < 3;
}

/// The mesh collider whose shape is a collision tree of its triangles, or null.
const MeshCollider* treeMesh(const ColliderState& c) {
    // Must choose exactly as buildShape does, because buildShapes hands the prepared trees out by
    // this answer.
    if (c.wheel) return nullptr;
    auto* m = dynamic_cast<const MeshCollider*>(c.self);
    return m && !meshPositions(*m).empty() && !hullOf(c, *m) ? m : nullptr;
}

/// Builds the collider's shape from its fields, taking its collision tree from `prepared` when given; false
/// when it has none.
bool buildShape(ColliderState& c, TreeShape* prepared) {
    static uint64_t builds = 0;
    c.shapeBuild = ++builds;
    // The shape goes before triangles, whose arrays it reads.
    c.shape.reset();
    c.extraShape.reset();
    c.triangles.reset();
    c.volume = 0;
    c.localCenter = Vec3(0);
    c.inertiaDiag = Vec3(0);
    if (c.wheel) return false;
    Vec3 s = glm::abs(c.self->transform().lossyScale());
    if (auto* b = dynamic_cast<const BoxCollider*>(c.self)) {
        Vec3 h = glm::max(glm::abs(b->size) * s * 0.5f, Vec3(1e-3f));
        auto box = std::make_unique<btBoxShape>(bt(h));
        box->setMargin(0.001f);
        c.shape = std::move(box);
        c.volume = 8 * h.x * h.y * h.z;
        // Inertia per unit of mass for a solid box: half extents 1, 2, 3 give a volume of 48 and a
        // diagonal of (4 + 9) / 3, (1 + 9) / 3, (1 + 4) / 3.
        c.inertiaDiag = Vec3(h.y * h.y + h.z * h.z, h.x * h.x + h.z * h.z, h.x * h.x + h.y * h.y) / 3.f;
    } else if (auto* sp = dynamic_cast<const SphereCollider*>(c.self)) {
        float r = std::max(std::fabs(sp->radius) * std::max({s.x, s.y, s.z}), 1e-3f);
        c.shape = std::make_unique<btSphereShape>(r);
        c.volume = 4.f / 3.f * kPi * r * r * r;
        c.inertiaDiag = Vec3(0.4f * r * r);
    } else if (auto* cp = dynamic_cast<const CapsuleCollider*>(c.self)) {
        int d = std::clamp(cp->direction, 0, 2);
        float along = s[d];
        float across = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
        float r = std::max(std::fabs(cp->radius) * across, 1e-3f);
        // The height includes both caps and is at least two radii: radius 0.5 and height 2 leave a
        // cylinder of 1, while height 0.5 gives a plain sphere.
        float h = std::max(std::fabs(cp->height) * along, 2 * r);
        float cyl = h - 2 * r;
        if (d == 0)
            c.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
        else if (d == 1)
            c.shape = std::make_unique<btCapsuleShape>(r, cyl);
        else
            c.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
        c.volume = kPi * r * r * cyl + 4.f / 3.f * kPi * r * r * r;
        // The inertia treats the capsule as a solid cylinder of its full height; ia is about its
        // own axis, ic about the other two.
        float ia = 0.5f * r * r, ic = (3 * r * r + h * h) / 12.f;
        c.inertiaDiag = Vec3(ic);
        c.inertiaDiag[d] = ia;
    } else if (auto* m = dynamic_cast<const MeshCollider*>(c.self)) {
        const std::vector<Vec3>& pos = meshPositions(*m);
        if (pos.empty()) return false;
        Vec3 sc = c.self->transform().lossyScale();
        Vec3 lo(1e30f), hi(-1e30f);
        for (auto p : pos) {
            lo = glm::min(lo, p * sc);
            hi = glm::max(hi, p * sc);
        }
        if (hullOf(c, *m)) {
            auto h = std::make_unique<btConvexHullShape>();
            for (auto p : pos) h->addPoint(bt(p * sc), false);
            h->recalcLocalAabb();
            h->setMargin(0.005f);
            c.shape = std::move(h);
        } else {
            // Only a collider's own arrays may be borrowed; those of a mesh it refers to are
            // copied, since that mesh is not the collider's to keep unchanged.
            TreeShape t = prepared ? std::move(*prepared) : treeShape(pos, meshIndices(*m), sc, !m->mesh);
            if (!t.triangles) return false;
            c.triangles = std::move(t.triangles);
            c.shape = std::move(t.shape);
        }
        // Volume and inertia are those of the corners' bounding box, not of the mesh's real form.
        Vec3 h = glm::max((hi - lo) * 0.5f, Vec3(1e-3f));
        c.volume = 8 * h.x * h.y * h.z;
        c.localCenter = (lo + hi) * 0.5f;
        c.inertiaDiag = Vec3(h.y * h.y + h.z * h.z, h.x * h.x + h.z * h.z, h.x * h.x + h.y * h.y) / 3.f;
    }
    return c.shape != nullptr;
}

}  // namespace

// Gives the listed colliders their shapes, in list order. Below the threshold no tree is prepared
// and buildShape makes each one as it comes to it.
void buildShapes(const std::vector<ColliderState*>& colliders) {
    // The collision trees of still triangle meshes take most of the time and read nothing but their own
    // collider's triangles: when there are a town's worth at once, they are worked out on a few threads first,
    // the largest first. The shapes are then built in order, as one at a time would be.
    constexpr size_t kTreesApart = 60000;  // triangle corners
    std::vector<size_t> trees;
    size_t corners = 0;
    for (size_t i = 0; i < colliders.size(); ++i)
        if (const MeshCollider* m = treeMesh(*colliders[i])) {
            trees.push_back(i);
            corners += meshIndices(*m).size();
        }
    std::vector<TreeShape> made;
    if (trees.size() > 1 && corners >= kTreesApart) {
        made.resize(trees.size());
        std::vector<Vec3> scales;
        // Scales are read before the jobs start, so the jobs do not touch the transforms.
        for (size_t i : trees) scales.push_back(colliders[i]->self->transform().lossyScale());
        std::vector<size_t> largestFirst(trees.size());
        for (size_t k = 0; k < trees.size(); ++k) largestFirst[k] = k;
        auto size = [&](size_t k) {
            return meshIndices(static_cast<const MeshCollider&>(*colliders[trees[k]]->self)).size();
        };
        std::stable_sort(largestFirst.begin(), largestFirst.end(),
                         [&](size_t a, size_t b) { return size(a) > size(b); });
        inParallel(trees.size(), [&](size_t j) {
            const size_t k = largestFirst[j];
            auto& m = static_cast<const MeshCollider&>(*colliders[trees[k]]->self);
            // Each job writes only its own slot, and made already has its full size, so no lock is
            // needed.
            made[k] = treeShape(meshPositions(m), meshIndices(m), scales[k], !m.mesh);
        });
    }
    size_t next = 0;
    for (size_t i = 0; i < colliders.size(); ++i) {
        TreeShape* prepared = nullptr;
        // trees is in ascending order, so one cursor matches it: with trees at 1 and 3, colliders
        // 0 and 2 get null, 1 takes made[0] and 3 takes made[1].
        if (!made.empty() && next < trees.size() && trees[next] == i) prepared = &made[next++];
        buildShape(*colliders[i], prepared);
    }
}

// Takes the pose from the body for a placed solid collider, from its own collision object when it
// has one, else from the object's transform. The result has no scale, as the shapes already carry
// it.
btTransform colliderWorld(const ColliderState& c) {
    if (c.placed && c.body && c.body->rb && !c.trigger && c.childIndex >= 0) {
        // Bullet's body transform sits at the centre of mass, while local is measured from the
        // body's origin. With com at y = 1 and local at y = 3, the collider is 2 above the centre
        // of mass.
        btTransform toCom(btQuaternion::getIdentity(), bt(-c.body->com));
        return c.body->rb->getWorldTransform() * toCom * c.local;
    }
    if (c.placed && c.object) return c.object->getWorldTransform();
    const Transform& t = c.self->transform();
    return bt(t.position(), t.rotation()) * colliderOffset(c);
}

}  // namespace physics::detail

using namespace physics::detail;

Collider::Collider() : state_(std::make_unique<ColliderState>()) {
    state_->self = this;
    state_->serial = gSerial++;
}
// Disabling, destroying and this may each unregister the same state, so unregisterCollider has to
// accept one that is already out.
Collider::~Collider() { unregisterCollider(*state_); }

void Collider::onCreate() {}
void Collider::onEnable() { registerCollider(*state_); }
void Collider::onDisable() { unregisterCollider(*state_); }
void Collider::onDestroy() { unregisterCollider(*state_); }
void Collider::onTransformParentChanged() {
    if (!state_->registered) return;
    state_->needsOwner = true;
    state_->moved = true;
    world().colliderWork = true;
    touchCollider(*state_);
}
void Collider::changed() {
    if (state_->registered) touchCollider(*state_);
}

Bounds Collider::bounds() const {
    if (state_->registered) syncAll();
    if (!state_->shape) {
        if (state_->wheel) {
            auto* w = static_cast<const WheelCollider*>(this);
            Vec3 p;
            Quat q;
            w->getWorldPose(p, q);
            return {p, Vec3(w->radius)};
        }
        return {transform().position(), Vec3(0)};
    }
    btVector3 lo, hi;
    state_->shape->getAabb(colliderWorld(*state_), lo, hi);
    return Bounds::fromMinMax(hv(lo), hv(hi));
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    if (state_->registered && worldExists()) {
        syncAll();
        return state_->body ? Ref<Rigidbody>(state_->body->self) : Ref<Rigidbody>();
    }
    for (Object* o = &object(); o; o = o->parentPtr())
        if (auto r = o->get<Rigidbody>()) return r;
    return {};
}

// Works in the collider's own space and takes the result back to the world at the end. A point
// already inside a box, sphere or capsule is returned as it is, and a collider with no shape
// answers with its object's position.
Vec3 Collider::closestPoint(Vec3 p) const {
    if (state_->registered) syncAll();
    if (!state_->shape) return transform().position();
    btTransform w = colliderWorld(*state_);
    btVector3 l = w.invXform(bt(p));
    btVector3 out = l;
    const btCollisionShape* s = state_->shape.get();
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            for (int i = 0; i < 3; ++i) out[i] = std::clamp(l[i], -h[i], h[i]);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = static_cast<const btSphereShape*>(s)->getRadius();
            if (l.length() > r) out = l.normalized() * r;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(s);
            int up = cap->getUpAxis();
            btScalar hh = cap->getHalfHeight(), r = cap->getRadius();
            btVector3 seg(0, 0, 0);
            // The nearest point of the capsule's axis comes first, then a step of at most r
            // towards l. With hh and r both 0.5, up along y and l = (3, 0.2, 0), seg is (0, 0.2,
            // 0) and out is (0.5, 0.2, 0).
            seg[up] = std::clamp(l[up], -hh, hh);
            btVector3 d = l - seg;
            out = d.length() > r ? seg + d.normalized() * r : l;
            break;
        }
        default: {
            // Meshes and hulls are reduced to their local box, so the point can be off the real
            // surface.
            btVector3 lo, hi;
            s->getAabb(btTransform::getIdentity(), lo, hi);
            for (int i = 0; i < 3; ++i) out[i] = std::clamp(l[i], lo[i], hi[i]);
        }
    }
    return hv(w * out);
}

}  // namespace hy
