#pragma once
#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}  // namespace hy

/// The first levels' hints, on a level object beside its LevelData: a walking gesture at the start, a
/// camera that flies from the character to the vehicle when the player has not got in after 50 s, an
/// automatic crane attachment offered 50 s into the crane work, and easy parking offered after a
/// countdown of accurate parking.
class FirstLevelTutorial : public hy::Component {
public:
    /// A moving crane's pose for one target: arms 2, 3 and 4 (local x), arm 1 (rotation about z) and the
    /// body (rotation about y).
    struct FiveFloats {
        float a = 0, b = 0, c = 0, d = 0, e = 0;
    };

    /// Where easy parking puts the vehicle (read by the hub).
    hy::Ref<hy::Object> EasyParkingPos;
    /// Steps left before the easy-parking button is offered.
    int timer = 60;
    bool FirstTimeCharControlGesture = true;
    bool FirstTimeUserGetinVehicleTut = false;
    bool TowerCraneTut = false;
    bool MovingCraneTut = false;
    /// Tower crane, per target: body rotation about x, arm 1 local x, up-down object local y.
    hy::List<hy::Vec3> ContainerArea;
    /// Blinks during the get-in hint (the level's truck spawn point).
    hy::Ref<hy::Object> PS;
    hy::RoutineId craneHelpRoutine;
    /// The help event was sent since the component was enabled.
    bool SendEventOnce = false;
    hy::List<FiveFloats> ContainerArea2;

    /// Starts the crane help timer (again).
    void TowerCraneTutorial40s();
    /// Stops the crane help timer and withdraws the help button.
    void CancelTowerCraneTutorial40s();
    /// The crane help: tweens the crane onto its current target.
    void DoAttachNow();
    /// One step of the easy-parking countdown (the hub calls it once a second).
    void StartCountdown();

    hy::Routine WalkingGesture();
    hy::Routine GetInVehicleHint();
    hy::Routine TCTutorialDelay();

    void onEnable() override;
    void onDisable() override;

private:
    /// Offers or withdraws the crane kind's help button.
    void offerCraneHelp(bool on);
};
