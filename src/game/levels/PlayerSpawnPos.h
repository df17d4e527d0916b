#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Moves the player's vehicle to a spawn pose whenever its object is switched on: the vehicle is frozen
/// for 0.5 s and braked for 2.5 s.
class PlayerSpawnPos : public hy::Component {
public:
    float orgDrag = 0.01f;
    hy::Ref<hy::Object> SpawnPoint;

    hy::Routine SetPlayerPos();
    void onEnable() override { start(SetPlayerPos()); }
};
