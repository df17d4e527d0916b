#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace hy {

class Rigidbody;

namespace physics::detail {
struct ColliderState;
}

/// A shape on an object. It belongs to the nearest Rigidbody on its object or above it, and is static
/// when there is none. Colliders may move, be switched on and off and change owner at run time. Fields
/// set before the collider is enabled need nothing more; a change to the fields (trigger, material, shape)
/// of an enabled one applies from the next step once `changed()` is called, as the step looks only at
/// colliders that were moved, switched on, re-parented or so marked. Layer changes are seen by themselves.
class Collider : public Component {
public:
    /// A trigger reports what enters, stays in and leaves it, and pushes nothing.
    bool isTrigger = false;
    PhysicsMaterialPtr material;  ///< null: the default material

    Collider();
    ~Collider() override;

    /// World box around the collider as the simulation last placed it.
    Bounds bounds() const;
    /// The body this collider moves with, or empty when static.
    Ref<Rigidbody> attachedRigidbody() const;
    /// The point of the collider nearest to `p` (p itself when inside).
    Vec3 closestPoint(Vec3 p) const;

    physics::detail::ColliderState* state() const { return state_.get(); }
    /// Call after writing the fields of an enabled collider, so that the next step builds its shape again.
    void changed();

    /// Shape in the collider's local space, scaled by the object's world scale, for the physics system.
    virtual bool buildsShape() const { return true; }
    /// A number that changes whenever the shape's own fields change.
    virtual uint64_t shapeKey() const = 0;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onTransformParentChanged() override;

private:
    std::unique_ptr<physics::detail::ColliderState> state_;
};

/// A box of `size` around `center`, in the object's space.
class BoxCollider : public Collider {
public:
    Vec3 center{0};
    Vec3 size{1};
    uint64_t shapeKey() const override;
};

class SphereCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;
    uint64_t shapeKey() const override;
};

/// A capsule of `radius` whose total length, caps included, is `height`, along `direction`
/// (0 = x, 1 = y, 2 = z).
class CapsuleCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    uint64_t shapeKey() const override;
};

/// Triangle geometry, or its convex hull when `convex` is set (needed on dynamic bodies and triggers;
/// a concave mesh on a dynamic body collides as its hull).
class MeshCollider : public Collider {
public:
    bool convex = false;
    MeshPtr mesh;  ///< geometry from a shared mesh, or:
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
    /// The triangles' indices where `indices` is empty, 16 bits wide (setTriangles keeps them so when every
    /// corner is within their reach).
    std::vector<uint16_t> shortIndices;
    /// Sets `positions` and the indices to the triangles of `pos` and `idx` (those whose corners all exist),
    /// each distinct corner kept once in the order the triangles first use it: the collision world builds the
    /// same shape from them as from the arrays given, which a builder's flat faces make many times larger.
    /// With at most 65,536 corners the indices are kept in `shortIndices` and `indices` is left empty.
    void setTriangles(const std::vector<Vec3>& pos, const std::vector<uint32_t>& idx);
    /// Call after changing the geometry in place.
    void markChanged() {
        ++version_;
        changed();
    }
    uint64_t shapeKey() const override;

private:
    uint64_t version_ = 0;
};

}  // namespace hy
