#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

namespace Tormund::Wayline {

/// The marker that the minimap follows, on the character and on vehicles.
class NavigatorPlayer : public hy::Component {};

}  // namespace Tormund::Wayline
