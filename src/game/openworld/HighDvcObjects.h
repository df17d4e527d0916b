#pragma once
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Adds optional detail after the scene loads: each template whose minimum graphics level the player's
/// level reaches is copied under its spawn position.
class HighDvcObjects : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> objects;
    /// Where each copy goes, in the same order.
    hy::List<hy::Ref<hy::Object>> SpawnPositions;
    /// The minimum graphics level of each entry.
    std::vector<int> GL_Android;
    /// The same for another platform; not read here.
    std::vector<int> GL_Ios;
    /// Seconds after enabling before the copies are made.
    float DelayInstanciate = 0.1f;

    void onEnable() override;
    void Delay();
};

/// Shows the open world's parked cars at the highest graphics level in single player.
class OptionalCarsOpenWorld : public hy::Component {
public:
    /// Element 0 is the parked-car group.
    hy::List<hy::Ref<hy::Object>> openWorldParkingLot;
    void onStart() override;
};

/// Makes one copy of a heavy scenery piece under itself the first time it is enabled.
class InstantiateEnv : public hy::Component {
public:
    hy::Ref<hy::Object> Prefab;
    hy::Ref<hy::Object> spawned;
    void onEnable() override;
};

/// The open world's spawn positions for cars.
class OWCarSpawnPositions : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> pos;
};
