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

/// The open world's job panels and phone (absent outside the open world).
class openWorldUI : public hy::Component {
public:
    static inline hy::Ref<openWorldUI> instance;
    hy::Ref<hy::Object> MobileUI;
    hy::Ref<hy::Object> QuitPanel;
    /// The running job's kind; 16 is the high jump.
    int MissionTypeNo = 0;
    hy::Ref<hy::Object> HighJumpMissionUI;
    hy::List<hy::Ref<hy::Object>> Panel_Missions;
    int levelNumber = 0;
    /// The notice that a police job needs a police car.
    hy::Ref<hy::Object> PoliceCarRequiredUI;

    /// Hides every job offer panel.
    void DisableAllPanels();
    /// Stores the kind and level and shows the offer panel of that kind (kind 1 or less takes its
    /// level from the preference "openWorldHC").
    void ShowPanel(int kind, int level);
    /// Hides the offer panel of the stored kind.
    void RejectMission();
    /// Store the chosen vehicle under "SpawnOWCar", "SpawnOWTruck" or "SpawnJobVehicle" and ask for
    /// rewarded video 8, 9 or 10.
    void SpawnCarRewarded(int n);
    void SpawnTruckRewarded(int n);
    void SpawnJobVehicleRewarded(int n);
    /// Spawns the stored vehicle of a type (1 car, 2 truck, 3 job vehicle) in front of the character.
    void SpawnVehicle(int vehicleType);
    void onEnable() override { instance = this; }
};
