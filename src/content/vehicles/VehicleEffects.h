#pragma once
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"

namespace hy::content {

/// A burning fire: flames with sparks and a flickering glow, as one template (the fires and the explosion of
/// a wrecked vehicle are made from it).
Ref<Object> fireTemplate();

/// Gives a vehicle its fire and smoke: the fire-damage component with anchors over the engine, the cab
/// and the middle of `body` (the body's box in the vehicle's frame), and the hidden smoke over the engine
/// that the health bar shows when the vehicle is badly damaged.
void addFireEffects(Object& vehicleRoot, const Bounds& body);

}  // namespace hy::content
