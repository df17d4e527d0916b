#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Spawns a piece of city scenery at a pose when it starts (not in a level without city scenery), and
/// removes it again when switched off.
class spawnEnvironment : public hy::Component {
public:
    /// The template to spawn.
    hy::Ref<hy::Object> objects;
    /// Whose pose (and, with `localScale`, scale) the copy takes.
    hy::Ref<hy::Object> spawnPositions;
    /// The spawned copy.
    hy::Ref<hy::Object> spawnedObjects;
    bool localScale = false;

    void onStart() override;
    void onDisable() override;
};
