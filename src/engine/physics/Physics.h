#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy {

class Collider;
class Rigidbody;
class Object;
class Transform;

/// What a query does with trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// One hit of a ray or shape cast.
struct RaycastHit {
    Vec3 point{0};       ///< world point of contact
    Vec3 normal{0};      ///< world surface normal at the point, facing the caster
    float distance = 0;  ///< metres along the cast from its origin
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  ///< the collider's body; empty for static colliders
    Object* object() const;
};

namespace physics {

/// Every layer (the default for masks).
inline constexpr uint32_t AllLayers = 0xffffffffu;
/// Layer 2 (named "Ignore Raycast") is left out of the default ray mask.
inline constexpr int IgnoreRaycastLayer = 2;
inline constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);

/// Sets the world gravity in m/s² (default 0, −9.81, 0).
void setGravity(Vec3 g);

/// The layer collision matrix: whether colliders on layers a and b touch (and trigger). All pairs start on.
void setLayerCollision(int a, int b, bool collide);
bool layersCollide(int a, int b);
/// Bit mask of the layers that layer `a` collides with.
uint32_t collisionMask(int a);

/// Makes two colliders pass through each other and report nothing of each other (no contacts, no trigger
/// calls), or undoes it. Solid colliders of two different bodies stop touching as whole bodies, from the
/// next time they come near each other.
void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
bool collisionIgnored(const Collider& a, const Collider& b);

/// Whether queries report triggers when they say UseGlobal: they do.
bool queriesHitTriggers();

/// Nearest hit of a ray from `origin` along `direction` (need not be unit) within `maxDistance`.
bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e30f,
             uint32_t layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
/// Every hit of the ray, nearest first (one a collider).
std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = 1e30f,
                                   uint32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
/// The first of raycastAll's hits that is not on the body `ignore` (none: any body), found without testing
/// that body's colliders or listing the other hits: what a character standing in its own capsule asks.
bool raycastIgnoring(Vec3 origin, Vec3 direction, const Rigidbody* ignore, RaycastHit& hit, float maxDistance,
                     uint32_t layerMask, QueryTriggerInteraction q);
/// Nearest hit of a sphere of `radius` swept from `origin` along `direction`. Colliders the sphere
/// already overlaps at the start are not reported.
bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = 1e30f,
                uint32_t layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
/// Colliders touching or inside the sphere, in a stable order.
std::vector<Ref<Collider>> overlapSphere(Vec3 center, float radius, uint32_t layerMask = AllLayers,
                                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
/// Colliders touching or inside the box of half size `halfExtents`, turned by `rotation`.
std::vector<Ref<Collider>> overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = identityQuat(),
                                      uint32_t layerMask = AllLayers,
                                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
/// The solid colliders of bodies whose bounds meet the axis-aligned box, in a stable order: the broad test
/// alone, with no static collider and no exact shape test, for a caller that sorts what is near by its own
/// cheaper measure (a junction looking for vehicles over its ground, past the town's ground meshes).
std::vector<Ref<Collider>> bodyCollidersInBox(Vec3 center, Vec3 halfExtents, uint32_t layerMask = AllLayers);

/// What queries that leave triggers out meet within a box of the world: its solid colliders with their shapes,
/// layers and poses. A component that casts the same rays from the same still place step after step (a
/// character standing) keeps one and casts again only when `changed` says that something there differs; rays
/// that lie inside the box meet the same things as long as it says not.
class QueryMemo {
public:
    /// Whether the box or anything within it differs from the last call (always so the first time or with no
    /// world), remembering what is there now. Brings the world up to date first, as a query does.
    bool changed(Vec3 lo, Vec3 hi);

private:
    struct Seen {
        uint64_t serial = 0, shapeBuild = 0;
        uint32_t pose[12] = {};  ///< the shape's world pose, bit for bit
        int layer = 0;
        bool usable = false;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen_, now_;
    Vec3 lo_{0}, hi_{0};
    bool valid_ = false;
};

/// Makes the physics system part of the frame loop (done on the first body or collider as well).
void install();
/// Runs one physics step at once, as the frame loop does (for tools and tests).
void step();
/// Wall seconds the last step took, for measurements.
double lastStepSeconds();

}  // namespace physics
}  // namespace hy
