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
class StuntResetSystem;

/// The open world's job manager, one per open-world scene (null outside the open world). Declared
/// with the fields and operations the level flow uses; the job system itself comes with the open world.
class openWorldMissionsManager : public hy::Component {
public:
    /// The coins each player bets on an online job.
    int coinsBet = 0;
    static inline hy::Ref<openWorldMissionsManager> instance;
    hy::Ref<hy::Object> vehicleSpawn;
    hy::List<hy::Ref<hy::Object>> vehicleSpawnRandom;
    /// Where the on-foot character stands for each vehicle spawn point.
    hy::List<hy::Ref<hy::Object>> characterSpawnRandom;
    int RandomSpawn = 0;
    hy::Ref<hy::Object> mobileSpawnedCar;
    hy::Ref<hy::Object> PreviousVehicle;
    hy::Ref<hy::Object> CurrentMission;
    /// Holds the way-point container that AI drivers of taken-over traffic cars and pursuers follow.
    hy::Ref<hy::Object> VktAiWaypointConatiner;
    int levelNo = 0;
    bool levelwon = false;
    hy::Ref<StuntResetSystem> _stuntResetSystem;
    bool tempCharcOff = false;
    /// The groups of the race start triggers and of the job start triggers.
    hy::Ref<hy::Object> RacingTriggerParent;
    hy::Ref<hy::Object> MissionTriggersParent;
    /// The map's icon objects.
    hy::List<hy::Ref<hy::Object>> MinimapIcons;

    /// Ends the running job as won.
    void LevelWon();
    /// Ends the running job as lost.
    void Lose();
    /// Moves the hub to a random vehicle spawn point and ends the police chase.
    void RespawnPlayer();
    /// After a high jump: stores a new record and ends the jump job.
    hy::Routine HighJumpDecision();
    /// While a route picked on the map is followed: ends it on arrival.
    void StartTrackingDestination();
    /// Ends following a route picked on the map.
    void EndTrackingDestination();
    void onEnable() override { instance = this; }
};
