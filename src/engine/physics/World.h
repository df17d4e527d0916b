#pragma once
// Internals of the physics system, shared by its source files. Not for use outside src/engine/physics.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"

namespace hy::physics::detail {

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 hv(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat hq(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
inline btTransform bt(Vec3 p, Quat q) { return btTransform(bt(q), bt(p)); }

/// A handle to what is known to live, such as a registered collider, its object or its body, made without
/// looking its address up among all that live (a step makes thousands, for each pair and event).
template <class T>
Ref<T> liveRef(T* p) {
    return p ? Ref<T>::live(p, *p) : Ref<T>();
}

/// Kinds of collision objects, kept in btCollisionObject's user index.
enum ObjectKind { KindStatic = 1, KindBody = 2, KindTrigger = 3 };

struct BodyState;

/// A still triangle mesh as the collision world reads it: each distinct corner once, and 16-bit indices where
/// they reach, so that a flat-shaded mesh (three corners a triangle) is not kept three times over. Where its
/// collider's own arrays are already so, unscaled, it holds nothing and the collision world reads those.
struct CollisionMesh {
    std::vector<Vec3> corners;
    std::vector<uint16_t> shortIndices;
    std::vector<uint32_t> indices;
    btTriangleIndexVertexArray array;
};

/// Whether a trigger touched a static collider at one test, and what the test was made from: the same
/// shapes at the same poses touch the same way.
struct TouchMemo {
    uint64_t other = 0;                     // the static collider's serial
    uint64_t ownShape = 0, otherShape = 0;  // the shapes' builds (ColliderState::shapeBuild)
    btTransform own, theirs;                // the world poses
    bool touching = false;
};

struct ColliderState {
    Collider* self = nullptr;
    uint64_t serial = 0;
    /// Counts the builds of the shapes of all colliders, taken when this one's shape was last built.
    uint64_t shapeBuild = 0;
    /// For a trigger on a body: its tests against static colliders at the last step.
    std::vector<TouchMemo> staticTouches;
    bool registered = false;  // active and enabled, known to the world
    bool placed = false;      // has a shape in the world (or trigger tree)
    bool needsOwner = true;   // find the owning body again
    bool moved = true;        // the transform was written since the last step
    bool touched = false;     // in World::touched
    bool sharedMesh = false;  // in World::meshColliders
    uint64_t order = 0;       // registration order, as in World::colliders
    BodyState* body = nullptr;
    int childIndex = -1;  // in the body's compound
    bool trigger = false;
    bool wheel = false;
    /// What the shape was last built from, so that it is built again when any of it changes.
    struct ShapeInputs {
        bool valid = false;
        bool trigger = false;
        bool onBody = false;
        int layer = 0;
        const PhysicsMaterial* material = nullptr;
        uint64_t own = 0;  // Collider::shapeKey
        Vec3 scale{1};
    } built;
    Vec3 scale{1};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> extraShape;  // a wrapped or child shape the main one refers to
    std::unique_ptr<CollisionMesh> triangles;
    std::unique_ptr<btCollisionObject> object;       // static colliders and triggers
    btDbvtNode* leaf = nullptr;                      // triggers
    btTransform local = btTransform::getIdentity();  // shape pose in the body object's space
    btTransform world = btTransform::getIdentity();  // shape pose in the world
    uint64_t seenChange = ~0ull;
    // Motion of the surface when moved by the game rather than the simulation, for wheels.
    btVector3 surfaceVelocity{0, 0, 0};
    btVector3 surfaceAngular{0, 0, 0};
    btTransform lastWorld = btTransform::getIdentity();
    bool hasLastWorld = false;
    bool gameMoved = false;      // a static collider the game moved before this step
    bool surfaceListed = false;  // in World::movedSurfaces
    float volume = 0;
    Vec3 localCenter{0};  // centre of the shape in the body object's space
    Vec3 inertiaDiag{0};  // per unit mass about its centre, body axes (approximate)
    int layer() const { return self->object().layer; }
};

struct BodyState {
    Rigidbody* self = nullptr;
    uint64_t serial = 0;
    bool registered = false;
    bool inWorld = false;
    bool rebuild = true;     // compound or mass properties need rebuilding
    bool teleport = true;    // the transform was written
    bool kinematic = false;  // as added to the world
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderState*> colliders;  // solid children in compound order
    std::vector<ColliderState*> triggers;
    std::vector<WheelCollider*> wheels;
    Vec3 com{0};
    bool customCom = false;
    Vec3 inertia{1};
    int depth = 0;
    uint64_t seenChange = ~0ull;
    // Poses of the last two steps (object frame), for interpolated drawing.
    Vec3 prevPos{0}, curPos{0};
    Quat prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
    bool drawnInterpolated = false;
    // Kinematic moves for the next step.
    bool hasMovePos = false, hasMoveRot = false;
    Vec3 movePos{0};
    Quat moveRot{1, 0, 0, 0};
    // Motion of a kinematic body that the game moves by its transform, for wheels standing on it.
    btVector3 teleportVelocity{0, 0, 0}, teleportAngular{0, 0, 0};
    // Velocities set before the body joined the world.
    bool hasPendingVelocity = false;
    btVector3 pendingVelocity{0, 0, 0}, pendingAngular{0, 0, 0};
    // Forces gathered since the last step.
    btVector3 force{0, 0, 0}, torque{0, 0, 0};
    // Fields as last given to the simulation.
    float mass = -1;
    uint32_t constraints = ~0u;
    bool useGravity = true;
    std::vector<Joint*> joints;  // joints on or to this body
    /// Object pose from the simulated centre-of-mass pose.
    void objectPose(Vec3& p, Quat& q) const;
    btTransform comFromObject(Vec3 p, Quat q) const;
};

struct JointState {
    Joint* self = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    bool dirty = true;
    bool broken = false;
    bool registered = false;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    uint64_t key = 0;
};

/// A contact of two colliders in one step.
struct PairKey {
    uint64_t a, b;  // serials, a < b
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct TriggerPair {
    PairKey key;
    Ref<Collider> first, second;
};

struct CollisionPair {
    PairKey key;
    Ref<Collider> first, second;
    std::vector<btVector3> points;   // on `second`, world
    std::vector<btVector3> normals;  // toward `first`
    std::vector<float> separations;
    btVector3 impulse{0, 0, 0};  // on `first`
};

/// The dynamics world, whose per-step passes over objects (kinematic states, boxes, islands) visit the
/// bodies alone. Static colliders are kept asleep, out of those passes, and their boxes are refreshed where
/// the game moves them.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void saveKinematicState(btScalar timeStep) override;
    void updateAabbs() override;
    /// The bodies, in the order of the world's own array.
    const std::vector<btRigidBody*>& sortedBodies();

private:
    std::vector<btRigidBody*> bodies_;  // in the world's object order, once sorted
};

class World {
public:
    World();
    ~World();

    /// Its pools hold the contacts and pair algorithms of this many touching pairs at once; more come from the
    /// heap, as Bullet does whenever a pool is full. Bullet's own 4,096 of each kept 4 MiB that our scenes never
    /// come near (the benchmark's drive through town touches six pairs at most).
    static constexpr int kPooledPairs = 512;
    static btDefaultCollisionConstructionInfo pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
        return info;
    }
    btDefaultCollisionConfiguration config{pools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dyn{&dispatcher, &broadphase, &solver, &config};
    btDbvt triggerTree;

    std::vector<ColliderState*> colliders;         // registered, in registration order
    std::vector<ColliderState*> movedColliders;    // of the last look, in registration order
    std::vector<ColliderState*> rebuiltColliders;  // whose shapes the last look built, in registration order
    /// Registered colliders that moved, joined, changed owner or had their fields written since the last
    /// step: the only ones whose shapes can be out of date, unless `touchAll` (or a layer changed).
    std::vector<ColliderState*> touched;
    bool touchAll = true;
    /// `ObjectLayer::changes` when the colliders' layers were last compared.
    uint64_t seenLayers = ~0ull;
    uint64_t nextOrder = 1;
    /// Registered mesh colliders that take their triangles from a shared mesh, which may be edited in place.
    std::vector<ColliderState*> meshColliders;
    /// Registered colliders the game moved, or whose surface motion is not yet cleared.
    std::vector<ColliderState*> movedSurfaces;
    std::vector<BodyState*> bodies;
    std::vector<JointState*> joints;
    std::vector<WheelCollider*> wheels;
    bool ownersDirty = true;
    /// Some collider needs looking at: it joined, moved, changed its parent or lost its body.
    bool colliderWork = true;
    /// `Transform::watchedChangeCount` when the world last looked at every pose.
    uint64_t seenWatched = ~0ull;
    uint64_t nextSerial = 1;

    /// Pairs of colliders that neither touch nor report each other (physics::ignoreCollision).
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignoredPairs;
    bool ignored(const ColliderState& a, const ColliderState& b) const;

    std::vector<TriggerPair> triggerPairs;      // last step, sorted by key
    std::vector<CollisionPair> collisionPairs;  // last step, sorted by key
    std::vector<std::unique_ptr<btTypedConstraint>> wheelConstraints;
};

World& world();
bool worldExists();
/// Drops the world when nothing is left in it, so that a new scene starts from a fresh state.
void releaseWorldIfEmpty();

void registerCollider(ColliderState& c);
/// Lists the collider for the next pass over colliders.
void touchCollider(ColliderState& c);
void unregisterCollider(ColliderState& c);
void registerBody(BodyState& b);
void unregisterBody(BodyState& b);
void registerJoint(JointState& j);
void unregisterJoint(JointState& j);

/// Brings owners, poses and fields up to date before a step or a query; `full` also looks at every
/// collider's shape fields (once a step), otherwise only at those that moved.
void syncAll(bool full = false);
void syncBodyFields(BodyState& b);
/// Builds the colliders' shapes from their fields, in order (a collider may be left with none).
void buildShapes(const std::vector<ColliderState*>& colliders);
/// Makes `b` a btRigidBody from its colliders.
void rebuildBody(BodyState& b);
void placeCollider(ColliderState& c);
void unplaceCollider(ColliderState& c);

/// Pose of a collider's shape in its object's space (the shape's centre and axes, scale applied).
btTransform colliderOffset(const ColliderState& c);

/// World pose of the collider's shape as the simulation holds it.
btTransform colliderWorld(const ColliderState& c);

/// The collider behind a collision object and child index, or null.
ColliderState* colliderOf(const btCollisionObject* o, int childIndex);

/// An exact ray against one collider; `fraction` of the segment on a hit.
bool rayCollider(const ColliderState& c, const btVector3& from, const btVector3& to, float& fraction,
                 btVector3& normal);

/// Candidate colliders whose boxes overlap [lo, hi], triggers included when asked, in serial order.
void collidersInBox(const btVector3& lo, const btVector3& hi, bool triggers, std::vector<ColliderState*>& out);
/// An empty list for one query's candidates, kept from query to query so that each does not allocate its own:
/// for a query that runs no other query nor any script while it walks them.
std::vector<ColliderState*>& candidateBuffer();

/// A constraint that adds no rows of its own: it works on the solver bodies in solveConstraintObsolete, each
/// solver iteration (a grounded wheel, a rope's length limits).
struct SolverOnlyConstraint : btTypedConstraint {
    using btTypedConstraint::btTypedConstraint;
    void getInfo1(btConstraintInfo1* info) override {
        info->m_numConstraintRows = 0;
        info->nub = 0;
    }
    void getInfo2(btConstraintInfo2*) override {}
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }
};

// Wheels.
void wheelsBeforeStep(float dt);
void wheelsAfterStep(float dt);
// Joints.
void jointsBeforeStep(float dt);
void jointsAfterStep(float dt);
void releaseJointsOf(BodyState& b);

}  // namespace hy::physics::detail
