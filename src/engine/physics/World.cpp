/*
 * Keeps one global Bullet world in step with the scene's colliders and bodies, advances it by
 * fixed steps and sends the trigger and collision events. Registration and transform writes only
 * set flags and fill lists; syncAll turns these into shapes, placements and Bullet bodies before
 * step() simulates. After the solve, poses go back to the transforms and those writes are marked
 * as seen, so that they do not pass for moves by the game. Each step's sorted pair list is
 * compared with the last one to tell Enter, Stay and Exit. Between steps, frames draw blended
 * poses and later restore the simulated ones.
 */
#include "engine/physics/World.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace hy {

Object* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }
// The two sides may ask for different modes; the one with the greater enum value wins, so the
// result does not depend on which side comes first. For 0.2 and 0.6, Average gives 0.4, Minimum
// 0.2, Multiply 0.12 and Maximum 0.6.
float combinePhysics(float a, float b, PhysicsMaterialCombine ma, PhysicsMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicsMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
    }
    // Reached when the mode is none of the four: modes come back from plain ints in Bullet's user
    // indices, so the compiler cannot rule out another value.
    return a;
}

namespace physics {
namespace {
// Held outside the World, so a value set while no world exists is kept and handed to the next one
// by its constructor.
Vec3 gGravity{0, -9.81f, 0};
// One row per layer: bit b of row a is set when the two layers collide. Every bit starts set, so
// all layers collide until told otherwise, and setLayerCollision keeps the matrix symmetric.
uint32_t gMatrix[32] = {
    ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
    ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
};
double gLastStep = 0;
}  // namespace

// Bodies are woken because Bullet does not move a sleeping one, which would otherwise hang where
// it rests under the new gravity. The next full syncBodyFields then gives each body its own value,
// zero for those without useGravity.
void setGravity(Vec3 g) {
    gGravity = g;
    if (detail::worldExists()) {
        detail::world().dyn.setGravity(detail::bt(g));
        for (auto* b : detail::world().bodies)
            if (b->rb) b->rb->activate();
    }
}
// Writes both halves of the matrix: (3, 5, false) clears bit 5 of row 3 and bit 3 of row 5. Layers
// outside 0 to 31 are ignored, as they would index past the array and shift by more than the word
// holds.
void setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        gMatrix[a] |= 1u << b;
        gMatrix[b] |= 1u << a;
    } else {
        gMatrix[a] &= ~(1u << b);
        gMatrix[b] &= ~(1u << a);
    }
    // Pairs already found are dropped and found again under the new rule.
    if (detail::worldExists()) {
        auto& w = detail::world();
        for (auto* c : w.colliders) c->built.valid = false;  // placed again under the new masks
        w.colliderWork = true;
        // No transform was written, so the touched list does not name these colliders; this flag
        // makes the next pass take them all.
        w.touchAll = true;
        // Bullet takes a body's group and mask when it is added, so each body has to be removed
        // and added again, which rebuildBody does.
        for (auto* b : w.bodies) b->rebuild = true;
    }
}
// Indices wrap at 32, so 35 reads as layer 3 and no value can reach outside the matrix.
bool layersCollide(int a, int b) { return (gMatrix[a & 31] >> (b & 31)) & 1u; }
uint32_t collisionMask(int a) { return gMatrix[a & 31]; }
bool queriesHitTriggers() { return true; }
double lastStepSeconds() { return gLastStep; }

namespace detail {

namespace {
// Null until something first needs a world. Code that must not create one asks worldExists()
// before it calls world().
std::unique_ptr<World> gWorld;

/// Pairs of two static or kinematic objects make no contacts; layers decide the rest.
struct LayerFilter : btOverlapFilterCallback {
    // Both directions must agree, and the cheap bit tests come before the walk over the ignored
    // pairs. Bullet asks this when two boxes first overlap and then keeps the pair, so a later
    // change of groups or masks needs the old pairs dropped. Triggers do not come through here:
    // they live in a tree of their own.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        if (a && b && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        if (a && b && gWorld && !gWorld->ignoredPairs.empty() && solidsIgnored(*gWorld, a, b)) return false;
        return true;
    }
    /// Whether an ignored pair of solid colliders joins these two collision objects.
    static bool solidsIgnored(const World& w, const btCollisionObject* a, const btCollisionObject* b) {
        // Finds the collision object that stands for a collider in the broadphase: the body's for
        // a collider on a body, otherwise its own. A trigger gives null, as it has no broadphase
        // entry to match.
        auto objectOf = [](const Collider* c) -> const btCollisionObject* {
            const ColliderState* st = c ? c->state() : nullptr;
            if (!st || c->isTrigger) return nullptr;
            return st->body ? static_cast<const btCollisionObject*>(st->body->rb.get()) : st->object.get();
        };
        for (auto& p : w.ignoredPairs) {
            const btCollisionObject* x = objectOf(p.first.tryGet());
            const btCollisionObject* y = objectOf(p.second.tryGet());
            if (x && y && ((x == a && y == b) || (x == b && y == a))) return true;
        }
        return false;
    }
} gFilter;

float combineMode(const btCollisionObject* a, const btCollisionObject* b, float va, float vb, int ma, int mb) {
    return combinePhysics(va, vb, PhysicsMaterialCombine(ma), PhysicsMaterialCombine(mb));
}
// The combine modes travel in Bullet's spare user indices, written by setMaterial: index 2 for
// friction and index 3 for restitution. The first user index is taken by the object's kind.
btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return combineMode(a, b, float(a->getFriction()), float(b->getFriction()), a->getUserIndex2(), b->getUserIndex2());
}
btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return combineMode(a, b, float(a->getRestitution()), float(b->getRestitution()), a->getUserIndex3(),
                       b->getUserIndex3());
}

bool sameColliders(const std::pair<Ref<Collider>, Ref<Collider>>& p, const Collider* a, const Collider* b) {
    const Collider* x = p.first.tryGet();
    const Collider* y = p.second.tryGet();
    return (x == a && y == b) || (x == b && y == a);
}

class PhysicsSystem : public System {
public:
    int order() const override { return -100; }
    void beginFrame() override;
    void fixedStep() override { physics::step(); }
    void animate() override;
};
PhysicsSystem gSystem;
bool gInstalled = false;

}  // namespace

namespace {
/// Islands of the bodies alone. Every collider that is not a body is static from the moment it joins (it
/// keeps the island tag a collision object starts with, and merges nothing), so the passes that number the
/// moving bodies and store their islands step over the bodies only, in the world's order, as Bullet's own
/// passes over every collision object would number them.
class BodyIslands : public btSimulationIslandManager {
public:
    explicit BodyIslands(DynamicsWorld& w) : world_(w) {}
    // Gives the moving bodies consecutive numbers and makes a union-find of just that size. With a
    // moving, a static and a moving body in world order, the moving ones get 0 and 1, and the
    // union-find holds two elements.
    void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
        int index = 0;
        for (btRigidBody* b : world_.sortedBodies()) {
            if (b->getWorldArrayIndex() < 0) continue;
            if (!b->isStaticOrKinematicObject()) b->setIslandTag(index++);
            b->setCompanionId(-1);
            b->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, colWorld);
    }
    // Must walk the same bodies in the same order and with the same tests as
    // updateActivationState, since the running index is all that ties a body to its union-find
    // element. The element's size field is reused to hold the body's place in the world array,
    // which Bullet reads when it gathers the islands.
    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btRigidBody* b : world_.sortedBodies()) {
            if (b->getWorldArrayIndex() < 0) continue;
            if (!b->isStaticOrKinematicObject()) {
                b->setIslandTag(getUnionFind().find(index));
                getUnionFind().getElement(index).m_sz = b->getWorldArrayIndex();
                b->setCompanionId(-1);
                ++index;
            } else {
                // Static and kinematic bodies belong to no island, so bodies that merely stand on
                // the same ground can fall asleep separately.
                b->setIslandTag(-1);
                b->setCompanionId(-2);
            }
        }
    }

private:
    DynamicsWorld& world_;
};
}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // Allocated as the base class allocates its own, which it frees.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(BodyIslands), 16)) BodyIslands(*this);
}

// Returns the bodies in the order of the world's own object array, on which island numbers and box
// updates depend. Removing the second of four objects moves the last into its place, which puts
// this list out of order until it is sorted. The reference is to the live list, so adding or
// removing a body during a walk breaks the walk.
const std::vector<btRigidBody*>& DynamicsWorld::sortedBodies() {
    // Removals swap objects about in the world's array, so the list is sorted again (almost always already
    // in order).
    auto byIndex = [](const btRigidBody* a, const btRigidBody* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    };
    if (!std::is_sorted(bodies_.begin(), bodies_.end(), byIndex)) std::sort(bodies_.begin(), bodies_.end(), byIndex);
    return bodies_;
}

// The base class goes first, as it assigns the array index. The new body takes the highest one, so
// appending it keeps a sorted list sorted.
void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    bodies_.push_back(body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    std::erase(bodies_, body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

// Bullet derives a kinematic body's velocity here, from its interpolation pose to its world pose
// over the step. Code that moves such a body must therefore set both poses on purpose: equal for a
// jump, different for a motion.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (btRigidBody* b : bodies_)
        if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(timeStep);
}

void DynamicsWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) return btDiscreteDynamicsWorld::updateAabbs();
    // In the order of the world's own array, as the broadphase tree depends on the order of updates.
    for (btRigidBody* b : sortedBodies())
        if (b->isActive()) updateSingleAabb(b);
}

World::World() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&gFilter);
    dyn.setGravity(bt(gGravity));
    // Sleeping objects no longer have their boxes refreshed each step, so whoever moves one must
    // call updateSingleAabb itself.
    dyn.setForceUpdateAllAabbs(false);
    auto& si = dyn.getSolverInfo();
    si.m_numIterations = 20;
    // A squared residual cannot fall below zero, so the solver does not stop early and runs all 20
    // iterations. Grounded wheels are solved once per iteration and rely on these to settle.
    si.m_leastSquaresResidualThreshold = -1;
    // Bodies are made without motion states; writeBack copies the poses instead.
    dyn.setSynchronizeAllMotionStates(false);
    // These are Bullet's process-wide callbacks rather than members of this world, so they apply
    // to each world made later too.
    gCalculateCombinedFrictionCallback = &combinedFriction;
    gCalculateCombinedRestitutionCallback = &combinedRestitution;
}

World::~World() {
    for (auto& c : wheelConstraints) dyn.removeConstraint(c.get());
    wheelConstraints.clear();
}

bool World::ignored(const ColliderState& a, const ColliderState& b) const {
    for (auto& p : ignoredPairs)
        if (sameColliders(p, a.self, b.self)) return true;
    return false;
}

// Creates the world on first use and registers the system that steps it. Where no world simply
// means there is nothing to do, test worldExists() first, or the call will make one.
World& world() {
    if (!gWorld) {
        gWorld = std::make_unique<World>();
        physics::install();
    }
    return *gWorld;
}
bool worldExists() { return bool(gWorld); }

namespace {
bool gReleasePending = false;
bool worldEmpty() { return gWorld->colliders.empty() && gWorld->bodies.empty() && gWorld->joints.empty(); }
/// Drops an empty world before something new joins it (never in the middle of a step or a handler).
void dropIfReleased() {
    if (gWorld && gReleasePending && worldEmpty()) gWorld.reset();
    gReleasePending = false;
}
}  // namespace

// Only marks the world. A collider can be unregistered from an event handler while step() still
// holds a reference to the world, so dropping it here would pull it from under the caller.
void releaseWorldIfEmpty() {
    if (gWorld && worldEmpty()) gReleasePending = true;
}

// ------------------------------------------------------------------------------------------- poses

void BodyState::objectPose(Vec3& p, Quat& q) const {
    const btTransform& t = rb->getWorldTransform();
    // Normalised so that rounding left by the integration does not spread into the transforms.
    q = glm::normalize(hq(t.getRotation()));
    // Bullet keeps a body's pose at its centre of mass, so the turned offset is taken off to reach
    // the object's origin; comFromObject is the inverse. With com (0, 1, 0), no rotation and a
    // Bullet origin at height 5, the object is at height 4.
    p = hv(t.getOrigin()) - q * com;
}

btTransform BodyState::comFromObject(Vec3 p, Quat q) const { return bt(p + q * com, q); }

namespace {

btTransform objectTransform(const Object& o) { return bt(o.transform().position(), o.transform().rotation()); }

int layerBit(int layer) { return int(1u << (layer & 31)); }

void setMaterial(btCollisionObject& o, const Collider& c) {
    const PhysicsMaterial def;
    // A collider without a material gets the default-built one, so friction, bounce and both modes
    // are set in either case.
    const PhysicsMaterial& m = c.material ? *c.material : def;
    o.setFriction(m.dynamicFriction);
    o.setRestitution(m.bounciness);
    o.setUserIndex2(int(m.frictionCombine));
    o.setUserIndex3(int(m.bounceCombine));
}

/// Whether a component is a collider, a body or neither, found once for its life: the passes over the
/// objects whose transforms were written ask it of every component on them each step.
enum class PhysicsPart : uint8_t { None = 1, Collider, Body };
PhysicsPart physicsPartOf(Component* c) {
    // A cached answer for one handle slot. Slots are reused, so the generation tells whether the
    // answer belongs to the component now in it; the enum starts at 1 so that a zeroed entry reads
    // as unfilled.
    struct Entry {
        uint32_t generation = 0;
        PhysicsPart part{};
    };
    static std::vector<Entry> table;
    const uint32_t slot = c->handleSlot();
    // Grows with room to spare, so that components created one after another do not resize it each
    // time: slot 3000 in an empty table gives 4024 entries.
    if (slot >= table.size()) table.resize(size_t(slot) + 1024);
    Entry& e = table[slot];
    if (e.part != PhysicsPart{} && e.generation == c->handleGeneration()) return e.part;
    const PhysicsPart p = dynamic_cast<Collider*>(c)    ? PhysicsPart::Collider
                          : dynamic_cast<Rigidbody*>(c) ? PhysicsPart::Body
                                                        : PhysicsPart::None;
    e = {c->handleGeneration(), p};
    return p;
}
Collider* asCollider(Component* c) {
    return physicsPartOf(c) == PhysicsPart::Collider ? static_cast<Collider*>(c) : nullptr;
}
Rigidbody* asBody(Component* c) { return physicsPartOf(c) == PhysicsPart::Body ? static_cast<Rigidbody*>(c) : nullptr; }

/// The registered body on the object itself, if any.
BodyState* bodyOn(const Object& o) {
    for (auto& comp : o.components()) {
        auto* rb = asBody(comp.get());
        // An unregistered body is passed over, so its colliders go to the next registered body
        // above, or become static when there is none.
        if (rb && rb->state() && rb->state()->registered) return rb->state();
    }
    return nullptr;
}

/// The nearest registered body on an object or above it, remembered for each object asked about during one
/// pass over the colliders (which shares most parents), as nothing joins or leaves the world meanwhile. The
/// table is an open-addressed one kept from pass to pass and emptied by moving to the next pass number, so that
/// a pass allocates nothing.
class OwnerLookup {
public:
    // Moving to a new pass number makes all older slots read as empty without touching them. The
    // table is shared, so only one lookup may be in use at a time: making a second would empty the
    // first.
    OwnerLookup() {
        if (++table().pass == 0) {  // wrapped: every slot must read as empty again
            for (auto& s : table().slots) s.pass = 0;
            table().pass = 1;
        }
        table().used = 0;
    }
    // Climbs from the collider's object until it meets an object already answered or one that
    // carries a body, then stores the answer for every object it climbed. A second collider under
    // the same parent stops at that parent. Finding no body is stored as null, so that is not
    // searched for again either.
    BodyState* of(const Collider& c) {
        std::vector<const Object*>& chain_ = table().chain;
        chain_.clear();
        BodyState* found = nullptr;
        for (const Object* o = &c.object(); o; o = o->parentPtr()) {
            if (const Slot* s = find(o)) {
                found = s->body;
                break;
            }
            chain_.push_back(o);
            if ((found = bodyOn(*o))) break;
        }
        for (const Object* o : chain_) insert(o, found);
        return found;
    }

private:
    struct Slot {
        const Object* object = nullptr;
        BodyState* body = nullptr;
        uint32_t pass = 0;
    };
    struct Table {
        std::vector<Slot> slots = std::vector<Slot>(256);
        uint32_t pass = 0;
        size_t used = 0;
        std::vector<const Object*> chain;  // the objects looked at for one collider
    };
    static Table& table() {
        static Table t;
        return t;
    }
    // The multiplication spreads pointers, whose low bits are alike through alignment. The mask
    // works as a remainder only while the size is a power of two, which starting at 256 and
    // doubling ensures.
    static size_t home(const Object* o, size_t size) {
        return (size_t(reinterpret_cast<uintptr_t>(o)) * 0x9E3779B97F4A7C15ull >> 20) & (size - 1);
    }
    // Probes until it meets the object or a slot from another pass. The loop ends because insert
    // keeps at least half of the slots empty, and nothing is removed within a pass, so no probe
    // chain has gaps.
    const Slot* find(const Object* o) const {
        const Table& t = table();
        const size_t mask = t.slots.size() - 1;
        for (size_t i = home(o, t.slots.size());; i = (i + 1) & mask) {
            const Slot& s = t.slots[i];
            if (s.pass != t.pass) return nullptr;
            if (s.object == o) return &s;
        }
    }
    void insert(const Object* o, BodyState* body) {
        Table& t = table();
        // Keeps the table at most half full: with 256 slots, the 129th entry of a pass makes it
        // grow to 512.
        if ((t.used + 1) * 2 > t.slots.size()) grow();
        const size_t mask = t.slots.size() - 1;
        for (size_t i = home(o, t.slots.size());; i = (i + 1) & mask) {
            Slot& s = t.slots[i];
            if (s.pass != t.pass) {
                s = {o, body, t.pass};
                ++t.used;
                return;
            }
            if (s.object == o) return;  // as emplace: the first answer stays
        }
    }
    void grow() {
        Table& t = table();
        // The larger array is built under this name and then swapped in, leaving the old slots
        // here to be copied from. Entries of earlier passes are dropped, and the inserts below
        // cannot grow the table again, as it has just doubled.
        std::vector<Slot> old(t.slots.size() * 2);
        old.swap(t.slots);
        t.used = 0;
        for (const Slot& s : old)
            if (s.pass == t.pass) insert(s.object, s.body);
    }
};

// Counts the ancestors, zero for a root object; bodies are sorted by it so that parents come
// first.
int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parentPtr(); p; p = p->parentPtr()) ++d;
    return d;
}

}  // namespace

namespace {
// The collider's pose relative to the body object's origin, not to its centre of mass. A solid
// collider keeps this value in `local`; a trigger on a body keeps it with the centre of mass
// already taken off, so that it can be multiplied directly with Bullet's pose. The two must not be
// mixed up.
btTransform localInBody(const ColliderState& c, const Object& bodyObject) {
    btTransform t = objectTransform(c.self->object()) * colliderOffset(c);
    return objectTransform(bodyObject).inverse() * t;
}
}  // namespace

// ----------------------------------------------------------------------------------- registration

namespace {
void listSurface(World& w, ColliderState& c) {
    if (c.surfaceListed) return;
    c.surfaceListed = true;
    w.movedSurfaces.push_back(&c);
}
}  // namespace

// The flag mirrors membership of the touched list, so a collider is listed once however often it
// changes. Unregistered ones are ignored, as registering lists them anyway.
void touchCollider(ColliderState& c) {
    if (c.touched || !c.registered) return;
    c.touched = true;
    world().touched.push_back(&c);
}

namespace {
/// Lists a mesh collider among those looked at each step while it takes its triangles from a shared mesh, as
/// it does from when it is registered or its shape is built again (setting its mesh asks for that). The town's
/// mesh colliders hold their own triangles, and passing over them all each step to find the few that share one
/// reached into every one of them.
void listSharedMesh(World& w, ColliderState& c) {
    const auto* m = dynamic_cast<const MeshCollider*>(c.self);
    const bool shared = m && m->mesh;
    if (shared == c.sharedMesh) return;
    c.sharedMesh = shared;
    if (shared)
        w.meshColliders.push_back(&c);
    else
        std::erase(w.meshColliders, &c);
}
}  // namespace

void registerCollider(ColliderState& c) {
    if (c.registered) return;
    dropIfReleased();
    auto& w = world();
    // Set before touchCollider below, which would otherwise ignore the collider.
    c.registered = true;
    c.needsOwner = true;
    c.moved = true;
    c.hasLastWorld = false;
    // Registration order, which gives the touched list the same order as the full collider list
    // whichever of the two a pass uses.
    c.order = w.nextOrder++;
    touchCollider(c);
    listSharedMesh(w, c);
    // Looked at on the next pass, as its count may have moved on since it was last seen.
    c.self->transform().watchChanges();
    c.self->transform().listForWatch();
    w.colliders.push_back(&c);
    w.colliderWork = true;
    // A collider that comes back with motion left over must be listed again, as writeBack clears
    // the motion of listed ones only.
    if (c.gameMoved || !c.surfaceVelocity.isZero() || !c.surfaceAngular.isZero()) listSurface(w, c);
}

void unregisterCollider(ColliderState& c) {
    if (!c.registered) return;
    c.registered = false;
    if (!gWorld) return;
    auto& w = *gWorld;
    // Before `body` is cleared, because the collider finds the lists it must leave through it.
    unplaceCollider(c);
    c.body = nullptr;
    std::erase(w.colliders, &c);
    if (c.touched) {
        std::erase(w.touched, &c);
        c.touched = false;
    }
    if (c.sharedMesh) {
        std::erase(w.meshColliders, &c);
        c.sharedMesh = false;
    }
    if (c.surfaceListed) {
        std::erase(w.movedSurfaces, &c);
        c.surfaceListed = false;
    }
    uint64_t s = c.serial;
    // Its pairs are forgotten, so the next step sends no Exit for them, and if it is registered
    // again and still touches, that counts as a new Enter. Erasing keeps the rest in key order, as
    // the search in step() needs.
    std::erase_if(w.triggerPairs, [s](const TriggerPair& p) { return p.key.a == s || p.key.b == s; });
    std::erase_if(w.collisionPairs, [s](const CollisionPair& p) { return p.key.a == s || p.key.b == s; });
    if (auto* wc = dynamic_cast<WheelCollider*>(c.self)) std::erase(w.wheels, wc);
    releaseWorldIfEmpty();
}

// Makes no Bullet body yet: the flags leave that to the next syncAll. Owners are marked dirty
// because colliders on or below this object may now belong to it instead of to a body higher up.
void registerBody(BodyState& b) {
    if (b.registered) return;
    dropIfReleased();
    auto& w = world();
    b.registered = true;
    b.rebuild = true;
    b.teleport = true;
    b.self->transform().watchChanges();
    b.self->transform().listForWatch();
    w.bodies.push_back(&b);
    w.ownersDirty = true;
}

void unregisterBody(BodyState& b) {
    if (!b.registered) return;
    b.registered = false;
    if (!gWorld) return;
    auto& w = *gWorld;
    // Joints let go first, while the Bullet body they hold is still in the world.
    releaseJointsOf(b);
    if (b.rb && b.inWorld) w.dyn.removeRigidBody(b.rb.get());
    b.inWorld = false;
    // Walks copies, since unplaceCollider erases from the very lists being walked.
    for (auto* c : std::vector<ColliderState*>(b.colliders)) unplaceCollider(*c);
    for (auto* c : std::vector<ColliderState*>(b.triggers)) unplaceCollider(*c);
    // Colliders that were not placed may point here too, so the whole list is searched to leave no
    // pointer to a body that may soon be freed.
    for (auto* c : w.colliders)
        if (c->body == &b) c->body = nullptr;
    b.colliders.clear();
    b.triggers.clear();
    b.wheels.clear();
    std::erase(w.bodies, &b);
    w.ownersDirty = true;
    releaseWorldIfEmpty();
}

// ------------------------------------------------------------------------------------- placement

void unplaceCollider(ColliderState& c) {
    if (!c.placed) return;
    c.placed = false;
    auto& w = world();
    // The tree's leaf points at this collider, so a leaf left behind would hand later searches a
    // collider that is no longer placed.
    if (c.leaf) {
        w.triggerTree.remove(c.leaf);
        c.leaf = nullptr;
    }
    if (c.body) {
        std::erase(c.body->colliders, &c);
        std::erase(c.body->triggers, &c);
        if (auto* wc = dynamic_cast<WheelCollider*>(c.self)) std::erase(c.body->wheels, wc);
        // The body's compound still contains this shape, so the body must be rebuilt without it. A
        // trigger is not part of the compound and needs no rebuild.
        if (!c.trigger) c.body->rebuild = true;
    } else if (c.object && !c.trigger) {
        w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(c.object->getBroadphaseHandle(), &w.dispatcher);
        w.dyn.removeCollisionObject(c.object.get());
    }
    c.object.reset();
    c.childIndex = -1;
}

namespace {
void updateTriggerLeaf(World& w, ColliderState& c) {
    btVector3 lo, hi;
    c.shape->getAabb(c.object->getWorldTransform(), lo, hi);
    auto vol = btDbvtVolume::FromMM(lo, hi);
    // The leaf is made at the first call and moved at later ones, so this serves both placing and
    // following a moving body.
    if (c.leaf)
        w.triggerTree.update(c.leaf, vol);
    else
        c.leaf = w.triggerTree.insert(vol, &c);
}
}  // namespace

// Chooses one of four homes. A wheel joins its body's wheel list and needs no shape; a trigger
// gets a collision object and a leaf in the trigger tree but stays out of Bullet's world; a solid
// on a body joins the body's list and is built into its compound; a solid without a body becomes a
// static object in the world.
void placeCollider(ColliderState& c) {
    if (c.placed) return;
    auto& w = world();
    if (c.wheel) {
        c.placed = true;
        if (c.body) c.body->wheels.push_back(static_cast<WheelCollider*>(c.self));
        return;
    }
    // Stays unplaced, so a later pass can place it once it has a shape.
    if (!c.shape) return;
    c.placed = true;
    if (c.trigger || !c.body) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserPointer(&c);
        c.object->setUserIndex(c.trigger ? KindTrigger : KindStatic);
        setMaterial(*c.object, *c.self);
        if (c.body) {
            btTransform toCom(btQuaternion::getIdentity(), bt(-c.body->com));
            c.local = toCom * localInBody(c, c.body->self->object());
            // Needs the body's btRigidBody and centre of mass, which is why syncColliders places
            // triggers after it has rebuilt the bodies.
            c.world = c.body->rb->getWorldTransform() * c.local;
        } else {
            c.world = objectTransform(c.self->object()) * colliderOffset(c);
        }
        c.object->setWorldTransform(c.world);
    }
    if (c.trigger) {
        c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        updateTriggerLeaf(w, c);
        if (c.body) c.body->triggers.push_back(&c);
    } else if (c.body) {
        c.body->colliders.push_back(&c);
        c.body->rebuild = true;
    } else {
        c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        w.dyn.addCollisionObject(c.object.get(), layerBit(c.layer()), int(collisionMask(c.layer())));
        // Kept asleep, so that the world does not refresh its box each step; moves refresh it.
        c.object->forceActivationState(ISLAND_SLEEPING);
        // The start from which its motion is measured: without it, the first move would be read as
        // a jump from an old pose and give wheels standing on it a false ground speed.
        c.lastWorld = c.world;
        c.hasLastWorld = true;
    }
}

// ----------------------------------------------------------------------------------------- bodies

void rebuildBody(BodyState& b) {
    auto& w = world();
    Rigidbody& r = *b.self;
    // The velocities are carried over, so that adding a collider or changing a layer does not stop
    // a moving body.
    btVector3 lv(0, 0, 0), av(0, 0, 0);
    if (b.rb) {
        lv = b.rb->getLinearVelocity();
        av = b.rb->getAngularVelocity();
        if (b.inWorld) {
            w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.rb->getBroadphaseHandle(), &w.dispatcher);
            w.dyn.removeRigidBody(b.rb.get());
        }
        b.inWorld = false;
    }
    const Object& obj = r.object();
    b.depth = depthOf(obj);
    // A fixed order, so that child indices, and the collider whose material the body takes, do not
    // depend on the order in which colliders were placed.
    std::sort(b.colliders.begin(), b.colliders.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });
    // Mass properties from the solid colliders, shared by volume.
    float totalVolume = 0;
    Vec3 weighted{0};
    std::vector<Vec3> centers;
    for (auto* c : b.colliders) {
        c->local = localInBody(*c, obj);
        centers.push_back(hv(c->local * bt(c->localCenter)));
        totalVolume += c->volume;
        weighted += centers.back() * c->volume;
    }
    // The mean of the collider centres weighted by volume: volume 1 at x = 0 and volume 3 at x = 2
    // give x = 1.5. A centre set by hand is kept, and without any volume the object's origin is
    // used.
    if (!b.customCom) b.com = totalVolume > 0 ? weighted / totalVolume : Vec3(0);
    float mass = std::max(r.mass, 1e-7f);
    Vec3 inertia{0};
    for (size_t i = 0; i < b.colliders.size(); ++i) {
        ColliderState* c = b.colliders[i];
        // Mass is split by volume, or evenly when no collider has any, which also avoids dividing
        // by zero.
        float share = totalVolume > 0 ? mass * c->volume / totalVolume : mass / float(b.colliders.size());
        Vec3 d = centers[i] - b.com;
        // The parallel axis rule: each collider adds its own inertia per unit of mass plus the
        // squared distance from each axis through the centre of mass. A share of 2 at an offset of
        // (3, 0, 0) adds 0, 18 and 18 on top of its own part.
        inertia += share * (c->inertiaDiag + Vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y));
    }
    // A body without colliders still needs some inertia to turn; this is that of a solid cube with
    // sides of length 1.
    if (b.colliders.empty()) inertia = Vec3(mass / 6.f);
    // A floor for very small or thin shapes, whose inverse inertia would otherwise grow so large
    // that slight torques spin them wildly. A mass of 1000 gets at least 0.1 on each axis.
    inertia = glm::max(inertia, Vec3(mass * 1e-4f));
    b.inertia = inertia;

    auto compound = std::make_unique<btCompoundShape>(b.colliders.size() > 8, int(b.colliders.size()));
    btTransform toCom(btQuaternion::getIdentity(), bt(-b.com));
    for (size_t i = 0; i < b.colliders.size(); ++i) {
        // The child's place in the compound equals the collider's place in `b.colliders`.
        // colliderOf and the trigger search turn Bullet's child index back into a collider through
        // this, so neither list may be reordered without a rebuild.
        b.colliders[i]->childIndex = int(i);
        compound->addChildShape(toCom * b.colliders[i]->local, b.colliders[i]->shape.get());
    }
    bool kinematic = r.isKinematic;
    btVector3 inert = bt(inertia);
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, compound.get(),
                                                      kinematic ? btVector3(0, 0, 0) : inert);
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b);
        b.rb->setUserIndex(KindBody);
    } else {
        b.rb->setCollisionShape(compound.get());
    }
    // Frees the old compound, so the Bullet body must already point at the new one, as it does by
    // now on both branches.
    b.compound = std::move(compound);
    int flags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rb->setCollisionFlags(flags);
    if (kinematic) {
        b.rb->setMassProps(0, btVector3(0, 0, 0));
        // Keeps it awake, so that Bullet goes on updating its velocity and box at each step.
        b.rb->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.rb->setMassProps(mass, inert);
        // In Bullet, setActivationState does not leave this state, so a body that stops being
        // kinematic has to be forced out of it or it could not fall asleep again.
        if (b.rb->getActivationState() == DISABLE_DEACTIVATION) b.rb->forceActivationState(ACTIVE_TAG);
        b.rb->activate(true);
    }
    // Drag is applied in step(), so Bullet's own damping is off to avoid slowing the body twice.
    b.rb->setDamping(0, 0);
    b.rb->updateInertiaTensor();
    b.mass = r.mass;
    b.kinematic = kinematic;
    // Bullet holds one friction and one restitution per body, so the collider with the lowest
    // serial decides for all of them.
    if (!b.colliders.empty()) setMaterial(*b.rb, *b.colliders.front()->self);
    btTransform pose = b.comFromObject(obj.transform().position(), obj.transform().rotation());
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    b.rb->setCenterOfMassTransform(pose);
    // A waiting velocity takes the place of the one carried over, and is used once.
    if (b.hasPendingVelocity) {
        lv = b.pendingVelocity;
        av = b.pendingAngular;
        b.hasPendingVelocity = false;
    }
    if (!kinematic) {
        b.rb->setLinearVelocity(lv);
        b.rb->setAngularVelocity(av);
    } else {
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Every collider adds its layer's bit and its layer's mask, as Bullet filters whole bodies.
    // Colliders on layers 2 and 5 give the group 4 + 32 = 36. Without colliders the object's own
    // layer stands in.
    int group = 0, mask = 0;
    for (auto* c : b.colliders) {
        group |= layerBit(c->layer());
        mask |= int(collisionMask(c->layer()));
    }
    if (b.colliders.empty()) group = layerBit(obj.layer), mask = int(collisionMask(obj.layer));
    w.dyn.addRigidBody(b.rb.get(), group, mask);
    b.inWorld = true;
    // Differs from any mix of the six freeze flags, so the call below is sure to write the motion
    // factors.
    b.constraints = ~0u;
    // After addRigidBody, because Bullet gives an added body the world's gravity; here a body
    // without useGravity loses it again.
    syncBodyFields(b);
    for (auto* c : b.triggers) {
        // The centre of mass may have moved with the new colliders, so each trigger's offset from
        // it is worked out again.
        c->local = localInBody(*c, obj);
        c->local = toCom * c->local;
        c->object->setWorldTransform(b.rb->getWorldTransform() * c->local);
        updateTriggerLeaf(w, *c);
    }
    b.rebuild = false;
    // Joints hold the old body; make them again.
    for (auto* j : b.joints) j->state()->dirty = true;
}

void syncBodyFields(BodyState& b) {
    Rigidbody& r = *b.self;
    btRigidBody& rb = *b.rb;
    // A switch between kinematic and dynamic changes mass, flags and activation together, so it is
    // left to rebuildBody; syncAll tests the flag right after this call.
    if (r.isKinematic != b.kinematic) {
        b.rebuild = true;
        return;
    }
    if (!b.kinematic && r.mass != b.mass) {
        float m = std::max(r.mass, 1e-7f);
        // With the shape unchanged, inertia grows in proportion to mass: from 10 to 20 doubles it,
        // with no need to visit the colliders. The lower bounds keep a zero mass from dividing by
        // zero or making the body static.
        float k = m / std::max(b.mass, 1e-7f);
        b.inertia *= k;
        rb.setMassProps(m, bt(b.inertia));
        rb.updateInertiaTensor();
        b.mass = r.mass;
        rb.activate();
    }
    if (r.constraints != b.constraints) {
        uint32_t c = r.constraints;
        // A zero factor stops the solver from changing velocity along a frozen world axis.
        rb.setLinearFactor(
            btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
        rb.setAngularFactor(
            btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
        b.constraints = c;
    }
    btVector3 g = r.useGravity && !b.kinematic ? world().dyn.getGravity() : btVector3(0, 0, 0);
    if (rb.getGravity() != g) rb.setGravity(g);
    if (r.useGravity != b.useGravity) {
        b.useGravity = r.useGravity;
        // Woken so that a body asleep in mid-air starts to fall when gravity is switched on.
        rb.activate();
    }
    // One setting feeds both of Bullet's thresholds, linear and angular: 0.05 gives 0.8 and 1.0.
    rb.setSleepingThresholds(r.sleepThreshold * 16.f, r.sleepThreshold * 20.f);
    bool ccd = r.collisionDetectionMode != CollisionDetectionMode::Discrete;
    if (ccd) {
        btVector3 c;
        btScalar radius;
        b.compound->getBoundingSphere(c, radius);
        // A body with a bounding radius of 1 is swept once it moves more than 0.5 in a step, using
        // a sphere of radius 0.4 inside it, so that it cannot skip through something thin. A
        // threshold of zero, as below, turns the sweep off.
        rb.setCcdMotionThreshold(radius * 0.5f);
        rb.setCcdSweptSphereRadius(radius * 0.4f);
    } else {
        rb.setCcdMotionThreshold(0);
    }
}

// ------------------------------------------------------------------------------------------- sync

namespace {

/// Calls `body(BodyState&)` and `collider(ColliderState&)` for what the world holds on the objects whose
/// watched transforms were written since the list was last cleared. Only those can have moved: the rest
/// are known to be where the world last saw them.
template <class B, class C>
void forWritten(B&& body, C&& collider) {
    for (Transform* t : Transform::watchedChanged()) {
        for (auto& comp : t->object().components()) {
            if (auto* c = asCollider(comp.get())) {
                if (c->state() && c->state()->registered) collider(*c->state());
            } else if (auto* r = asBody(comp.get())) {
                if (r->state() && r->state()->registered) body(*r->state());
            }
        }
    }
}

/// Flags what the game wrote since the last look and remembers the present counts.
/// Only when some collider's or body's transform was written since the last look, and then only those.
void detectChanges(World& w) {
    const uint64_t now = Transform::watchedChangeCount();
    // One comparison ends the call in the common case where no watched transform was written.
    if (now == w.seenWatched) return;
    w.seenWatched = now;
    forWritten(
        [](BodyState& b) {
            uint64_t cc = b.self->transform().changeCount();
            // Registration also lists a transform that nobody wrote, so its own count decides
            // whether it really changed.
            if (cc != b.seenChange) b.teleport = true;
            b.seenChange = cc;
        },
        [&w](ColliderState& c) {
            uint64_t cc = c.self->transform().changeCount();
            if (cc != c.seenChange) {
                c.moved = true;
                c.needsOwner = true;
                w.colliderWork = true;
                touchCollider(c);
            }
            c.seenChange = cc;
        });
    Transform::clearWatchedChanged();
}

/// Takes the present counts as seen, after the simulation wrote poses.
void rememberChanges(World& w) {
    // Has to follow each batch of setPoseFromSimulation calls, or the next detectChanges would
    // take the simulated poses for teleports. It also swallows writes by the game, so
    // detectChanges must have run before the batch; syncAll, beginFrame and animate see to that.
    forWritten([](BodyState& b) { b.seenChange = b.self->transform().changeCount(); },
               [](ColliderState& c) { c.seenChange = c.self->transform().changeCount(); });
    Transform::clearWatchedChanged();
    w.seenWatched = Transform::watchedChangeCount();
}

ColliderState::ShapeInputs shapeInputs(const ColliderState& c) {
    ColliderState::ShapeInputs k;
    k.valid = true;
    k.trigger = c.self->isTrigger;
    k.onBody = c.body != nullptr;
    k.layer = c.self->object().layer & 31;
    k.material = c.self->material.get();
    k.own = c.self->shapeKey();
    // The caller must refresh `scale` and settle the owner first, or the shape would be recorded
    // against old values and built again on the next look.
    k.scale = c.scale;
    return k;
}

/// Whether anything the collider's shape was built from has changed since: checked field by field, the
/// cheap ones first, as it is asked of every collider each step.
bool shapeOutdated(const ColliderState& c) {
    const ColliderState::ShapeInputs& k = c.built;
    const Collider& s = *c.self;
    // Scale is compared byte for byte, so even a NaN equals itself and does not cause a rebuild at
    // every step. The virtual shapeKey call comes last, reached when everything else matches.
    return !k.valid || s.isTrigger != k.trigger || (c.body != nullptr) != k.onBody ||
           (s.object().layer & 31) != k.layer || s.material.get() != k.material ||
           std::memcmp(&c.scale, &k.scale, sizeof k.scale) != 0 || s.shapeKey() != k.own;
}

void teleportBody(World& w, BodyState& b) {
    const Transform& t = b.self->transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    btTransform pose = b.comFromObject(p, q);
    if (b.kinematic) {
        // Taken before the old pose is overwritten. The body's own velocity is zeroed below, so
        // this is how wheels standing on it learn of the motion: 0.1 m in a step of 0.02 s counts
        // as 5 m/s. writeBack clears it after the step.
        btTransformUtil::calculateVelocity(b.rb->getWorldTransform(), pose, time::fixedDeltaTime, b.teleportVelocity,
                                           b.teleportAngular);
    }
    // World and interpolation poses are set alike, so Bullet reads no velocity out of the jump. A
    // dynamic body keeps the velocity it had.
    b.rb->setWorldTransform(pose);
    b.rb->setCenterOfMassTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    if (b.kinematic) {
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Both ends of the blend are the new pose, so animate() does not draw the body sliding across
    // the jump.
    b.prevPos = b.curPos = p;
    b.prevRot = b.curRot = q;
    b.drawnInterpolated = false;
    b.rb->activate(true);
    w.dyn.updateSingleAabb(b.rb.get());
    for (auto* c : b.triggers) {
        c->object->setWorldTransform(pose * c->local);
        updateTriggerLeaf(w, *c);
    }
    b.teleport = false;
}

}  // namespace

namespace {
void syncColliders(World& w, bool full);

bool fieldsChanged(const BodyState& b) {
    const Rigidbody& r = *b.self;
    return r.isKinematic != b.kinematic || (!b.kinematic && r.mass != b.mass) || r.constraints != b.constraints ||
           r.useGravity != b.useGravity;
}
}  // namespace

// Applies all waiting changes, in an order that matters: transform writes, then owners, then
// colliders, then bodies. step() passes full = true, which also looks at fields that can change
// without a transform write; otherwise only flagged work and the body fields in fieldsChanged are
// handled.
void syncAll(bool full) {
    auto& w = world();
    detectChanges(w);
    if (w.ownersDirty) {
        for (auto* c : w.colliders) c->needsOwner = true;
        // Parents come before children, so that writeBack sets a parent's pose first and the
        // child's world pose after it, instead of having the parent's write carry the child away.
        // The sort is stable, so bodies of equal depth keep their order.
        std::stable_sort(w.bodies.begin(), w.bodies.end(), [](const BodyState* a, const BodyState* b) {
            return depthOf(a->self->object()) < depthOf(b->self->object());
        });
        w.ownersDirty = false;
        w.colliderWork = true;
        w.touchAll = true;
    }
    if (full || w.colliderWork) syncColliders(w, full);
    for (auto* b : w.bodies) {
        // Between steps only what a query or a body call could tell: the body's kind and mass fields.
        if (b->inWorld && !b->rebuild && (full || fieldsChanged(*b))) syncBodyFields(*b);
        // Tested after syncBodyFields, which may itself have asked for the rebuild.
        if (b->rebuild) rebuildBody(*b);
        if (b->teleport) teleportBody(w, *b);
    }
}

namespace {
// Brings colliders up to date in stages: find owners and outdated shapes, build those shapes
// together, place solids and wheels on bodies, rebuild the bodies, place the rest, and last update
// the poses of those that moved.
void syncColliders(World& w, bool full) {
    w.colliderWork = false;
    // Whether any collider is left to place: most steps none, and the passes below are skipped. Those
    // that moved are gathered in order for the last pass.
    bool toPlace = false;
    std::vector<ColliderState*>& moved = w.movedColliders;
    moved.clear();
    std::vector<ColliderState*>& rebuilt = w.rebuiltColliders;
    rebuilt.clear();
    // Only listed colliders can need anything, unless every one does (owners or layer rules changed, or some
    // object's layer); they are taken in registration order, as a pass over them all would.
    const bool layersChanged = ObjectLayer::changes() != w.seenLayers;
    const bool all = w.touchAll || layersChanged;
    if (full) {
        // A shared mesh may have been edited in place.
        for (ColliderState* c : w.meshColliders)
            if (static_cast<const MeshCollider*>(c->self)->mesh) touchCollider(*c);
    }
    if (!all && w.touched.size() > 1)
        std::sort(w.touched.begin(), w.touched.end(),
                  [](const ColliderState* x, const ColliderState* y) { return x->order < y->order; });
    // This refers to the live list, so nothing inside the loop below may touch or register a
    // collider.
    const std::vector<ColliderState*>& pass = all ? w.colliders : w.touched;
    OwnerLookup owners;
    for (ColliderState* c : pass) {
        if (c->needsOwner) {
            c->needsOwner = false;
            BodyState* owner = owners.of(*c->self);
            if (owner != c->body) {
                // Unplaced while `body` still names the old owner, so that it leaves that body's
                // lists and flags that body for a rebuild.
                unplaceCollider(*c);
                c->body = owner;
                c->moved = true;
            }
        }
        if (c->moved) moved.push_back(c);
        // Shape fields are looked at each step, and whenever the collider moved (its scale may have changed).
        if (!full && !c->moved && c->placed) continue;
        if (c->moved || !c->placed) c->scale = c->self->transform().lossyScale();
        if (shapeOutdated(*c)) {
            unplaceCollider(*c);
            // Recorded after the owner is settled, as whether the collider is on a body is one of
            // the inputs.
            c->built = shapeInputs(*c);
            c->trigger = c->self->isTrigger;
            rebuilt.push_back(c);  // built below, together
            listSharedMesh(w, *c);
            continue;
        }
        toPlace = toPlace || (!c->placed && (c->shape || c->wheel));
    }
    buildShapes(rebuilt);
    for (ColliderState* c : rebuilt) toPlace = toPlace || c->shape || c->wheel;
    // What was listed is up to date once its fields were looked at, which a pass between steps may skip.
    if (full) {
        for (ColliderState* c : w.touched) c->touched = false;
        w.touched.clear();
        w.touchAll = false;
        w.seenLayers = ObjectLayer::changes();
    }
    // Place what is new (bodies first need a btRigidBody for their triggers).
    if (toPlace)
        for (auto* c : w.colliders)
            if (!c->placed && (c->shape || c->wheel) && c->body && !c->trigger) placeCollider(*c);
    // Sits between the two placing rounds: solids placed above have flagged their bodies, and
    // triggers placed below need the Bullet body and centre of mass made here.
    for (auto* b : w.bodies) {
        if (b->rebuild || !b->rb) rebuildBody(*b);
    }
    if (toPlace)
        for (auto* c : w.colliders)
            if (!c->placed && (c->shape || c->wheel)) placeCollider(*c);
    for (auto* c : moved) {
        c->moved = false;
        if (!c->placed) continue;
        if (c->body) {
            if (c->wheel) continue;
            btTransform local = localInBody(*c, c->body->self->object());
            if (!c->trigger) {
                btTransform old = c->local;
                // When the whole body moves, its colliders are flagged as well, though their local
                // poses change by rounding at most. Tolerances of a millionth in distance and
                // angle keep that from rebuilding the body each time.
                if ((local.getOrigin() - old.getOrigin()).length2() > 1e-12f ||
                    local.getRotation().angleShortestPath(old.getRotation()) > 1e-6f)
                    c->body->rebuild = true;
            } else {
                btTransform toCom(btQuaternion::getIdentity(), bt(-c->body->com));
                // The trigger's collision object follows in writeBack, before the trigger pairs
                // are searched.
                c->local = toCom * local;
            }
        } else {
            btTransform nw = objectTransform(c->self->object()) * colliderOffset(*c);
            c->world = nw;
            c->object->setWorldTransform(nw);
            c->gameMoved = true;
            listSurface(w, *c);
            // Its motion since the last step, for wheels standing on it.
            float dt = time::fixedDeltaTime;
            // `lastWorld` is renewed after a step rather than here, so several moves between two
            // steps add up to one motion.
            c->surfaceVelocity = (nw.getOrigin() - c->lastWorld.getOrigin()) / dt;
            btQuaternion dq = nw.getRotation() * c->lastWorld.getRotation().inverse();
            btScalar ang = dq.getAngle();
            // Bullet gives an angle from 0 to a full turn. Above half a turn the short way is
            // backwards, so 350 degrees becomes -10 instead of a huge spin.
            if (ang > SIMD_PI) ang -= SIMD_2_PI;
            // A rotation this small has no meaningful axis, so it counts as none.
            c->surfaceAngular = std::fabs(ang) < 1e-9f ? btVector3(0, 0, 0) : dq.getAxis() * (ang / dt);
            if (c->trigger)
                updateTriggerLeaf(w, *c);
            else
                w.dyn.updateSingleAabb(c->object.get());
        }
    }
}
}  // namespace

// ------------------------------------------------------------------------------------------- step

namespace {

struct PairCollector : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    const btCollisionObject* body = nullptr;  // the compound whose child indices are wanted
    std::vector<int>* indices = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points that are merely close; a positive distance means the surfaces
        // have not met.
        if (cp.getDistance() > 0) return 0;
        touching = true;
        if (indices) {
            // Bullet may report the sides either way round; take the index of the body's side.
            int idx = w0->getCollisionObject() == body ? std::max(i0, w0->m_index) : std::max(i1, w1->m_index);
            if (std::find(indices->begin(), indices->end(), idx) == indices->end()) indices->push_back(idx);
        }
        return 0;
    }
};

struct LeafCollector : btDbvt::ICollide {
    std::vector<ColliderState*>* out;
    void Process(const btDbvtNode* n) override { out->push_back(static_cast<ColliderState*>(n->data)); }
};

// The smaller serial goes first, so a pair has the same key whichever side found it: 7 with 3
// gives {3, 7}.
PairKey keyOf(const ColliderState& a, const ColliderState& b) {
    return a.serial < b.serial ? PairKey{a.serial, b.serial} : PairKey{b.serial, a.serial};
}

// Collects every touching pair that has a trigger in it, apart from free triggers against static
// colliders or against one another, which are not tested. Solid bodies are checked against the
// trigger tree first, then the triggers carried by bodies are checked against static colliders and
// other triggers.
void findTriggerPairs(World& w, std::vector<TriggerPair>& out) {
    std::vector<ColliderState*> cands;
    LeafCollector lc;
    lc.out = &cands;
    auto add = [&](ColliderState& a, ColliderState& b) {
        if (w.ignored(a, b)) return;
        TriggerPair p;
        p.key = keyOf(a, b);
        // `first` is the side with the smaller serial, matching the key, so the sides do not swap
        // between steps.
        bool aFirst = a.serial < b.serial;
        p.first = liveRef(aFirst ? a.self : b.self);
        p.second = liveRef(aFirst ? b.self : a.self);
        out.push_back(p);
    };
    if (!w.triggerTree.m_root) return;
    // Bodies against triggers, on the whole compound.
    for (auto* b : w.bodies) {
        if (!b->inWorld || b->colliders.empty()) continue;
        btVector3 lo, hi;
        b->rb->getCollisionShape()->getAabb(b->rb->getWorldTransform(), lo, hi);
        cands.clear();
        w.triggerTree.collideTV(w.triggerTree.m_root, btDbvtVolume::FromMM(lo, hi), lc);
        // The tree returns candidates in an order that depends on its layout; sorting by serial
        // makes the results repeatable.
        std::sort(cands.begin(), cands.end(),
                  [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });
        for (auto* t : cands) {
            // A body does not set off its own triggers.
            if (t->body == b) continue;
            std::vector<int> idx;
            PairCollector pc;
            pc.indices = &idx;
            pc.body = b->rb.get();
            // One test covers the whole compound and gathers the child indices that touched, from
            // which the single colliders are found.
            w.dyn.contactPairTest(t->object.get(), b->rb.get(), pc);
            for (int i : idx) {
                if (i < 0 || i >= int(b->colliders.size())) continue;
                ColliderState* c = b->colliders[size_t(i)];
                // The compound mixes the layers of all its colliders, so the rule is checked for
                // each one that touched.
                if (layersCollide(t->layer(), c->layer())) add(*t, *c);
            }
        }
    }
    // Triggers on bodies against static colliders, and triggers against triggers.
    struct StaticCollector : btBroadphaseAabbCallback {
        std::vector<ColliderState*>* out;
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            // Bodies are in this broadphase too, but were dealt with above.
            if (o->getUserIndex() == KindStatic) out->push_back(static_cast<ColliderState*>(o->getUserPointer()));
            return true;
        }
    };
    std::vector<ColliderState*> statics;
    std::vector<TouchMemo> memos;
    StaticCollector sc;
    sc.out = &statics;
    for (auto* b : w.bodies)
        for (auto* t : b->triggers) {
            if (!t->placed || !t->object) continue;
            btVector3 lo, hi;
            t->shape->getAabb(t->object->getWorldTransform(), lo, hi);
            {
                statics.clear();
                w.broadphase.aabbTest(lo, hi, sc);
                std::sort(statics.begin(), statics.end(),
                          [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });
                // A trigger resting on the ground (on a body asleep) is tested against it again at the same
                // poses step after step: the last answer stands while neither shape nor pose changed.
                memos.clear();
                for (auto* s : statics) {
                    if (!layersCollide(t->layer(), s->layer())) continue;
                    TouchMemo m{s->serial,
                                t->shapeBuild,
                                s->shapeBuild,
                                t->object->getWorldTransform(),
                                s->object->getWorldTransform(),
                                false};
                    auto same = [&m](const TouchMemo& o) {
                        // Exact comparison of poses and build numbers: the slightest move or a
                        // rebuilt shape causes a fresh test.
                        return o.other == m.other && o.ownShape == m.ownShape && o.otherShape == m.otherShape &&
                               std::memcmp(&o.own, &m.own, sizeof m.own) == 0 &&
                               std::memcmp(&o.theirs, &m.theirs, sizeof m.theirs) == 0;
                    };
                    auto known = std::find_if(t->staticTouches.begin(), t->staticTouches.end(), same);
                    if (known != t->staticTouches.end()) {
                        m.touching = known->touching;
                    } else {
                        PairCollector pc;
                        w.dyn.contactPairTest(t->object.get(), s->object.get(), pc);
                        m.touching = pc.touching;
                    }
                    memos.push_back(m);
                    if (m.touching) add(*t, *s);
                }
                // Keeps the answers of this step alone, so static colliders no longer nearby are
                // forgotten and the list cannot grow without end.
                t->staticTouches.swap(memos);
            }
            cands.clear();
            w.triggerTree.collideTV(w.triggerTree.m_root, btDbvtVolume::FromMM(lo, hi), lc);
            std::sort(cands.begin(), cands.end(),
                      [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });
            for (auto* u : cands) {
                if (t->body == u->body) continue;
                if (!layersCollide(t->layer(), u->layer())) continue;
                PairCollector pc;
                w.dyn.contactPairTest(t->object.get(), u->object.get(), pc);
                if (pc.touching) add(*t, *u);
            }
        }
    // Two triggers on different bodies find each other from both sides; sorting brings the doubles
    // together for removal. step() also needs this order for its binary search.
    std::sort(out.begin(), out.end(), [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; });
    out.erase(
        std::unique(out.begin(), out.end(), [](const TriggerPair& a, const TriggerPair& b) { return a.key == b.key; }),
        out.end());
}

// Bullet keeps contact points for surfaces slightly apart. Points up to this gap count as
// touching, so a resting body does not flicker between Enter and Exit.
constexpr float kContactDistance = 0.01f;

// Turns Bullet's contact points into one entry per pair of colliders. A body's manifold can hold
// points of several of its colliders, so the pair is looked up for each point, and points of one
// pair from different manifolds are merged.
void findCollisionPairs(World& w, std::vector<CollisionPair>& out) {
    int n = w.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactDistance) continue;
            ColliderState* c0 = colliderOf(o0, pt.m_index0);
            ColliderState* c1 = colliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || w.ignored(*c0, *c1)) continue;
            PairKey k = keyOf(*c0, *c1);
            auto it = std::find_if(out.begin(), out.end(), [&](const CollisionPair& p) { return p.key == k; });
            if (it == out.end()) {
                CollisionPair p;
                p.key = k;
                bool zeroFirst = c0->serial < c1->serial;
                p.first = liveRef(zeroFirst ? c0->self : c1->self);
                p.second = liveRef(zeroFirst ? c1->self : c0->self);
                out.push_back(std::move(p));
                it = out.end() - 1;
            }
            // The normal points from body 1 toward body 0; turn it toward `first`.
            bool firstIs0 = it->first.rawUnchecked() == c0->self;
            btVector3 nrm = firstIs0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            // The point on the surface of `second` is taken in both cases.
            it->points.push_back(firstIs0 ? pt.m_positionWorldOnB : pt.m_positionWorldOnA);
            it->normals.push_back(nrm);
            it->separations.push_back(float(pt.getDistance()));
            // Sums the normal impulses as a push on `first`; makeCollision turns the sign for the
            // other side.
            it->impulse += nrm * pt.getAppliedImpulse();
        }
    }
    std::sort(out.begin(), out.end(), [](const CollisionPair& a, const CollisionPair& b) { return a.key < b.key; });
}

bool live(const Ref<Collider>& c) { return c && c->state() && c->state()->registered; }

/// Objects that hear about a collider: its own, and its body's when that is another.
void receivers(const Collider& c, Object* out[2]) {
    out[0] = &c.object();
    out[1] = nullptr;
    // A collider sitting on its body's own object yields one receiver, so no component hears the
    // same event twice.
    BodyState* b = c.state()->body;
    if (b && &b->self->object() != out[0]) out[1] = &b->self->object();
}

enum class Phase { Enter, Stay, Exit };

/// An object's components as they were when an event came, for sending it to each: a list kept from event to
/// event rather than one allocated each time (a handler may cause further events, which take lists of their own).
class ComponentSnapshot {
public:
    // Takes references to the components, as a handler may add or destroy some while the list is
    // being walked.
    explicit ComponentSnapshot(const Object& o) : list_(take()) {
        for (auto& c : o.components()) list_.push_back(liveRef(c.get()));
    }
    // Depth alone says which pooled list is free, so snapshots must end in the reverse order of
    // their making, as local variables do.
    ~ComponentSnapshot() {
        list_.clear();
        --depth();
    }
    ComponentSnapshot(const ComponentSnapshot&) = delete;
    ComponentSnapshot& operator=(const ComponentSnapshot&) = delete;
    const std::vector<Ref<Component>>& list() const { return list_; }

private:
    static size_t& depth() {
        static size_t d = 0;
        return d;
    }
    static std::vector<Ref<Component>>& take() {
        static std::deque<std::vector<Ref<Component>>> pool;  // a deque keeps the lists in use in place as it grows
        if (pool.size() <= depth()) pool.emplace_back();
        return pool[depth()++];
    }
    std::vector<Ref<Component>>& list_;
};

// `a` and `b` are the pair as stored, while `to` and `other` are the same two seen from one side.
// Both are checked again before each handler, since the one before may have switched a collider
// off or destroyed it; the rest then hear nothing.
void sendTrigger(const Ref<Collider>& to, const Ref<Collider>& other, Phase ph, const Ref<Collider>& a,
                 const Ref<Collider>& b) {
    if (!live(a) || !live(b)) return;
    Object* objs[2];
    receivers(*to, objs);
    for (Object* o : objs) {
        if (!o) continue;
        ComponentSnapshot comps(*o);
        for (auto& cr : comps.list()) {
            if (!live(a) || !live(b)) return;
            Component* c = cr.tryGet();
            if (!c || !c->createdCalled()) continue;
            Collider* oc = other.get();
            const char* what = ph == Phase::Enter  ? "onTriggerEnter"
                               : ph == Phase::Stay ? "onTriggerStay"
                                                   : "onTriggerExit";
            runtime::guarded(what, c, [&] {
                if (ph == Phase::Enter)
                    c->onTriggerEnter(*oc);
                else if (ph == Phase::Stay)
                    c->onTriggerStay(*oc);
                else
                    c->onTriggerExit(*oc);
            });
        }
    }
}

// Builds the pair as one side sees it. Normals and impulse are stored for `first`, so they are
// negated for `second`.
Collision makeCollision(const CollisionPair& p, bool forFirst) {
    Collision col;
    const Ref<Collider>& self = forFirst ? p.first : p.second;
    const Ref<Collider>& other = forFirst ? p.second : p.first;
    col.collider = other;
    if (Collider* oc = other.tryGet()) {
        col.object = liveRef(&oc->object());
        if (oc->state()->body) col.rigidbody = liveRef(oc->state()->body->self);
    }
    Vec3 vs{0}, vo{0};
    // A side without a body counts as standing still. The result is the other's velocity minus
    // one's own: moving at 3 towards something at rest gives -3. Velocities are read after the
    // solve.
    if (Collider* sc = self.tryGet(); sc && sc->state()->body) vs = sc->state()->body->self->velocity();
    if (col.rigidbody) vo = col.rigidbody->velocity();
    col.relativeVelocity = vo - vs;
    col.impulse = forFirst ? hv(p.impulse) : -hv(p.impulse);
    for (size_t i = 0; i < p.points.size(); ++i) {
        ContactPoint cp;
        cp.point = hv(p.points[i]);
        cp.normal = forFirst ? hv(p.normals[i]) : -hv(p.normals[i]);
        cp.separation = p.separations[i];
        cp.thisCollider = self;
        cp.otherCollider = other;
        col.contacts.push_back(cp);
    }
    return col;
}

void sendCollision(const CollisionPair& p, bool forFirst, Phase ph) {
    if (!live(p.first) || !live(p.second)) return;
    Collision col = makeCollision(p, forFirst);
    Object* objs[2];
    receivers(forFirst ? *p.first : *p.second, objs);
    for (Object* o : objs) {
        if (!o) continue;
        ComponentSnapshot comps(*o);
        for (auto& cr : comps.list()) {
            if (!live(p.first) || !live(p.second)) return;
            Component* c = cr.tryGet();
            if (!c || !c->createdCalled()) continue;
            const char* what = ph == Phase::Enter  ? "onCollisionEnter"
                               : ph == Phase::Stay ? "onCollisionStay"
                                                   : "onCollisionExit";
            runtime::guarded(what, c, [&] {
                if (ph == Phase::Enter)
                    c->onCollisionEnter(col);
                else if (ph == Phase::Stay)
                    c->onCollisionStay(col);
                else
                    c->onCollisionExit(col);
            });
        }
    }
}

void writeBack(World& w) {
    for (auto* b : w.bodies) {
        if (!b->inWorld) continue;
        // These were for the wheels of the step just done; left in place, they would push again in
        // the next one.
        b->teleportVelocity.setZero();
        b->teleportAngular.setZero();
        Vec3 p;
        Quat q;
        b->objectPose(p, q);
        b->prevPos = b->curPos;
        b->prevRot = b->curRot;
        b->curPos = p;
        b->curRot = q;
        bool movedNow = b->prevPos != p || b->prevRot != q;
        // A body that neither moved nor is awake writes nothing, so a sleeping pile does not mark
        // its transforms as changed at every step.
        if (b->kinematic ? movedNow : (b->rb->isActive() || movedNow)) b->self->transform().setPoseFromSimulation(p, q);
        for (auto* c : b->triggers) {
            c->object->setWorldTransform(b->rb->getWorldTransform() * c->local);
            updateTriggerLeaf(w, *c);
        }
    }
    // Surfaces moved by the game lose their motion once they stop.
    std::erase_if(w.movedSurfaces, [](ColliderState* c) {
        // After a move, the next step clears `gameMoved` and takes the present pose as the new
        // start. If no further move comes, the step after that zeroes the speed and drops the
        // collider from the list.
        if (c->body || !c->object) return false;
        if (!c->gameMoved) {
            c->surfaceVelocity.setZero();
            c->surfaceAngular.setZero();
            c->surfaceListed = false;
            return true;
        }
        c->gameMoved = false;
        c->lastWorld = c->object->getWorldTransform();
        return false;
    });
}

}  // namespace

ColliderState* colliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    int kind = o->getUserIndex();
    // The kind decides what the user pointer refers to: a ColliderState for static objects and
    // triggers, a BodyState for bodies. Casting without this test would read the wrong type.
    if (kind == KindStatic || kind == KindTrigger) return static_cast<ColliderState*>(o->getUserPointer());
    if (kind == KindBody) {
        auto* b = static_cast<BodyState*>(o->getUserPointer());
        if (b->colliders.empty()) return nullptr;
        // Contacts without a usable child index are credited to the first collider.
        if (childIndex < 0 || childIndex >= int(b->colliders.size())) childIndex = 0;
        return b->colliders[size_t(childIndex)];
    }
    return nullptr;
}

}  // namespace detail

// The flag outlives any single world, so dropping a world and making another does not register the
// system twice.
void install() {
    if (detail::gInstalled) return;
    detail::gInstalled = true;
    runtime::addSystem(&detail::gSystem);
}

// One fixed step: bring in changes, apply forces and kinematic targets, solve, write poses back,
// find pairs, then send events. Events come last, so handlers see finished poses and may change
// the scene freely.
void step() {
    using namespace detail;
    if (!worldExists()) return;
    auto t0 = std::chrono::steady_clock::now();
    World& w = world();
    float dt = time::fixedDeltaTime;
    syncAll(true);
    // Forces, drag as a rate, and the spin limit.
    for (auto* b : w.bodies) {
        if (!b->inWorld || b->kinematic) continue;
        btRigidBody& rb = *b->rb;
        Rigidbody& r = *b->self;
        if (!b->force.isZero() || !b->torque.isZero()) {
            // Bullet ignores forces on a sleeping body, so it is woken first.
            rb.activate();
            rb.applyCentralForce(b->force);
            rb.applyTorque(b->torque);
        }
        b->force.setZero();
        b->torque.setZero();
        if (!rb.isActive()) continue;
        // With drag 0.5 and a step of 0.02 s, 99% of the speed remains. The floor at zero makes
        // very strong drag stop the body instead of throwing it backwards.
        float lk = std::max(0.f, 1.f - r.drag * dt);
        float ak = std::max(0.f, 1.f - r.angularDrag * dt);
        btVector3 v = rb.getLinearVelocity() * lk;
        btVector3 av = rb.getAngularVelocity() * ak;
        float maxW = std::max(r.maxAngularVelocity, 0.f);
        // Shortens the spin to the limit and keeps its axis. The strict comparison means the
        // length is above zero when it is divided by, even with a limit of zero.
        if (av.length2() > maxW * maxW) av *= maxW / av.length();
        rb.setLinearVelocity(v);
        rb.setAngularVelocity(av);
    }
    // Kinematic moves: the body reaches the target at the end of the step.
    for (auto* b : w.bodies) {
        if (!b->inWorld || !b->kinematic) continue;
        btTransform cur = b->rb->getWorldTransform();
        // Bullet works out a kinematic body's velocity from this pose to the target set below, so
        // it must start at the pose before the move.
        b->rb->setInterpolationWorldTransform(cur);
        if (!b->hasMovePos && !b->hasMoveRot) {
            b->rb->setLinearVelocity(btVector3(0, 0, 0));
            b->rb->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        Vec3 p;
        Quat q;
        b->objectPose(p, q);
        // A move may set only position or only rotation; the other half stays as it is now.
        if (b->hasMovePos) p = b->movePos;
        if (b->hasMoveRot) q = b->moveRot;
        b->hasMovePos = b->hasMoveRot = false;
        btTransform target = b->comFromObject(p, q);
        btVector3 lv, av;
        btTransformUtil::calculateVelocity(cur, target, dt, lv, av);
        b->rb->setLinearVelocity(lv);
        b->rb->setAngularVelocity(av);
        // Bullet does not integrate kinematic bodies, so the target is set directly, and the
        // velocity above lets contacts carry or push whatever touches the body.
        b->rb->setWorldTransform(target);
        w.dyn.updateSingleAabb(b->rb.get());
    }
    jointsBeforeStep(dt);
    wheelsBeforeStep(dt);
    // With zero substeps allowed, Bullet takes a single step of exactly dt and keeps no leftover
    // time. The wheels' constraints exist just around this call: added before it and removed
    // after.
    w.dyn.stepSimulation(dt, 0, dt);
    wheelsAfterStep(dt);
    jointsAfterStep(dt);
    writeBack(w);
    rememberChanges(w);

    std::vector<TriggerPair> triggers;
    findTriggerPairs(w, triggers);
    std::vector<CollisionPair> collisions;
    findCollisionPairs(w, collisions);
    auto lastTriggers = std::move(w.triggerPairs);
    auto lastCollisions = std::move(w.collisionPairs);
    // The world gets copies and the loops below use the local lists, because a handler that
    // unregisters a collider erases its pairs from the world's lists.
    w.triggerPairs = triggers;
    w.collisionPairs = collisions;
    // Taken before the events, so the time spent in handlers is not counted.
    gLastStep = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // Events, after the step. Handlers may switch colliders off; pairs then fall silent.
    auto has = [](const auto& list, const PairKey& k) {
        return std::binary_search(list.begin(), list.end(), k, [](const auto& a, const auto& b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, PairKey>)
                return a < b.key;
            else
                return a.key < b;
        });
    };
    (void)has;
    // Needs the list sorted by key, as both pair searches leave it.
    auto contains = [](const auto& list, const PairKey& k) {
        auto it = std::lower_bound(list.begin(), list.end(), k,
                                   [](const auto& e, const PairKey& key) { return e.key < key; });
        return it != list.end() && it->key == k;
    };
    for (auto& p : triggers) {
        Phase ph = contains(lastTriggers, p.key) ? Phase::Stay : Phase::Enter;
        sendTrigger(p.first, p.second, ph, p.first, p.second);
        sendTrigger(p.second, p.first, ph, p.first, p.second);
    }
    // Pairs that touched in the last step but not in this one. Those of colliders unregistered
    // meanwhile are already gone from the list, and sendTrigger also skips pairs that are no
    // longer live.
    for (auto& p : lastTriggers) {
        if (contains(triggers, p.key)) continue;
        sendTrigger(p.first, p.second, Phase::Exit, p.first, p.second);
        sendTrigger(p.second, p.first, Phase::Exit, p.first, p.second);
    }
    for (auto& p : collisions) {
        Phase ph = contains(lastCollisions, p.key) ? Phase::Stay : Phase::Enter;
        sendCollision(p, true, ph);
        sendCollision(p, false, ph);
    }
    for (auto& p : lastCollisions) {
        if (contains(collisions, p.key)) continue;
        // An Exit carries no contact points and no impulse, as the old ones no longer describe
        // anything.
        CollisionPair gone = p;
        gone.points.clear();
        gone.normals.clear();
        gone.separations.clear();
        gone.impulse.setZero();
        sendCollision(gone, true, Phase::Exit);
        sendCollision(gone, false, Phase::Exit);
    }
}

namespace detail {
namespace {
// Puts the simulated poses back in place of the blended ones drawn last frame, so that game code
// and the next step start from the real state.
void PhysicsSystem::beginFrame() {
    if (!worldExists()) return;
    World& w = world();
    // Comes first, so that a write by the game on top of a drawn pose becomes a teleport, which
    // the loop below then leaves alone.
    detectChanges(w);
    bool any = false;
    for (auto* b : w.bodies) {
        if (!b->drawnInterpolated) continue;
        b->drawnInterpolated = false;
        if (b->teleport || !b->inWorld) continue;
        b->self->transform().setPoseFromSimulation(b->curPos, b->curRot);
        any = true;
    }
    if (any) rememberChanges(w);
}

// Draws each interpolating body between its last two simulated poses: with x going from 1 to 2 and
// a factor of 0.25, it is drawn at 1.25. The picture thus trails the simulation by up to one step,
// and beginFrame undoes it.
void PhysicsSystem::animate() {
    if (!worldExists()) return;
    World& w = world();
    detectChanges(w);
    float a = time::interpolation();
    bool any = false;
    for (auto* b : w.bodies) {
        if (b->self->interpolation != RigidbodyInterpolation::Interpolate || b->teleport || !b->inWorld) continue;
        if (b->prevPos == b->curPos && b->prevRot == b->curRot) continue;
        Vec3 p = glm::mix(b->prevPos, b->curPos, a);
        Quat q = glm::slerp(b->prevRot, b->curRot, a);
        b->self->transform().setPoseFromSimulation(p, q);
        b->drawnInterpolated = true;
        any = true;
    }
    if (any) rememberChanges(w);
}
}  // namespace
}  // namespace detail

// First drops any entry for these two, in either order, along with entries whose colliders are
// gone, so repeated calls neither pile up nor leave doubles. It creates the world if there is none
// yet.
void ignoreCollision(Collider& a, Collider& b, bool ignore) {
    auto& w = detail::world();
    std::erase_if(w.ignoredPairs,
                  [&](const auto& p) { return !p.first || !p.second || detail::sameColliders(p, &a, &b); });
    if (ignore) w.ignoredPairs.emplace_back(Ref<Collider>(&a), Ref<Collider>(&b));
}

// Asks without creating a world, as no pair can be ignored before one exists.
bool collisionIgnored(const Collider& a, const Collider& b) {
    if (!detail::worldExists()) return false;
    for (auto& p : detail::world().ignoredPairs)
        if (detail::sameColliders(p, &a, &b)) return true;
    return false;
}

}  // namespace physics
}  // namespace hy
