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

/// Creates object templates at marker positions (and optionally the level's vehicle) and removes them
/// again when switched off.
class SpawnObjects : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> objects;
    hy::List<hy::Ref<hy::Object>> spawnPositions;
    /// Also create the level's vehicle.
    bool spawn = false;
    hy::Ref<hy::Object> vehicle;
    hy::Ref<hy::Object> spawnPos;
    hy::List<hy::Ref<hy::Object>> spawnedObjects;
    bool localScale = false;
    /// Create when enabled; when false, create once at the first frame.
    bool SpawnOnEnable = true;
    bool SetasChild = false;
    bool DestroyOnDisable = true;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    void spawnAll();
};
