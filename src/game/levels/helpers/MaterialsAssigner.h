#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// Marks an object whose materials scene data assigns.
class MaterialsAssigner : public hy::Component {};
