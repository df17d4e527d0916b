#pragma once
#include <memory>
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Material;
class Object;
class Transform;
}  // namespace hy

/// The online open world's registry of all players' vehicles and characters.
class openWorldMultiplayerManager : public hy::Component {
public:
    /// The see-through look of another player's vehicle while it cannot be hit.
    std::shared_ptr<hy::Material> GhostMaterial;
};
