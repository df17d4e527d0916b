#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy {

class Collider;
class Rigidbody;
class Object;

/// One point of a contact, seen from the receiver.
struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};        ///< points from the other collider toward the receiver's
    float separation = 0;  ///< negative when the shapes overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// A contact between two colliders, as given to onCollisionEnter, Stay and Exit of each side.
struct Collision {
    Ref<Collider> collider;    ///< the other collider
    Ref<Rigidbody> rigidbody;  ///< the other collider's body; empty when static
    Ref<Object> object;        ///< the other collider's object
    Vec3 relativeVelocity{0};  ///< the other body's velocity minus this one's, m/s
    Vec3 impulse{0};           ///< total impulse of the step on the receiver, N·s
    std::vector<ContactPoint> contacts;
};

}  // namespace hy
