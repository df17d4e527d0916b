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

/// The online open world's registry of all players' vehicles and characters.
class openWorldMultiplayerManager : public hy::Component {};
