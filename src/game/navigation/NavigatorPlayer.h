#pragma once
#include "engine/scene/Component.h"

namespace Tormund::Wayline {

/// The marker that the minimap follows, on the character and on vehicles.
class NavigatorPlayer : public hy::Component {};

}  // namespace Tormund::Wayline
