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

/// Fills an empty holder with a marker, and an arrow holder with an arrow, when enabled.
class SpawnOnEnable : public hy::Component {
public:
    hy::Ref<hy::Object> PrefabToSpawn;
    hy::Ref<hy::Object> parentObject;
    hy::Ref<hy::Object> spawnedObject;
    hy::Ref<hy::Object> ArrowObject;
    hy::Ref<hy::Object> PrefabArrowToSpawn;
    void onEnable() override;
};
