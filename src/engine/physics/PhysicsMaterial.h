#pragma once
#include <memory>
#include <string>

namespace hy {

/// How two materials' values are combined at a contact. When the two differ, the later one in this
/// order wins: Average, Minimum, Multiply, Maximum.
enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

/// Surface properties of a collider. Shared between colliders; a change applies from the next step.
struct PhysicsMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.f;  ///< 0 (no bounce) to 1
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;
};

using PhysicsMaterialPtr = std::shared_ptr<PhysicsMaterial>;

inline PhysicsMaterialPtr makePhysicsMaterial(std::string name, float dynamicFriction, float staticFriction,
                                              float bounciness = 0.f) {
    auto m = std::make_shared<PhysicsMaterial>();
    m->name = std::move(name);
    m->dynamicFriction = dynamicFriction;
    m->staticFriction = staticFriction;
    m->bounciness = bounciness;
    return m;
}

/// Combines two values by the stronger of the two modes.
float combinePhysics(float a, float b, PhysicsMaterialCombine ma, PhysicsMaterialCombine mb);

}  // namespace hy
