#pragma once
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

class Fire;
namespace hy {
class ParticleSystem;
}

namespace hy::content {

/// A burning fire: flames with sparks and a flickering glow, as one template (the fires and the explosion of
/// a wrecked vehicle are made from it).
Ref<Object> fireTemplate();

/// Gives a vehicle its fire and smoke: the fire-damage component with anchors over the engine, the cab
/// and the middle of `body` (the body's box in the vehicle's frame), and the hidden smoke over the engine
/// that the health bar shows when the vehicle is badly damaged.
void addFireEffects(Object& vehicleRoot, const Bounds& body);

/// Sets `burning` on fire: the fire's flames, smoke and glow at `at` (its space), `size` times a vehicle
/// fire, the tag "Fire" with a box collider (`colliderSize` about `colliderCenter`) for water to hit, and
/// the fire's strength, which dims the flames and glow as water puts it out.
Fire& addFire(Object& burning, Vec3 at, float size, Vec3 colliderSize, Vec3 colliderCenter);

/// The water cannon's jet on `o`: a narrow cone of spray along the object's +z that falls in an arc and
/// reports where it hits; it waits to be played.
ParticleSystem& waterJet(Object& o);

}  // namespace hy::content
