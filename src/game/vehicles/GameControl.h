#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}
class VehicleCamera;

/// How the player gets in and out: key F (`simple`) or the on-screen buttons (`touch`).
enum class ControlMode : int { simple = 1, touch = 2 };

/// The get-in and get-out commands. The static `driving` carries the get-in command in touch mode and,
/// while seated, the command to stay seated.
class GameControl : public hy::Component {
public:
    static inline hy::Ref<GameControl> manager;
    // Input values of the traffic-system kit's own setters.
    static inline float accelFwd = 0;
    static inline float accelBack = 0;
    static inline float steerAmount = 0;
    static inline bool shift = false;
    static inline bool brake = false;
    static inline bool driving = false;
    static inline bool jump = false;

    ControlMode controlMode = ControlMode::simple;
    /// The get-in button shown at a door handle, and the get-out button.
    hy::Ref<hy::Object> getInVehicle;
    hy::Ref<hy::Object> getOutVehicle;
    hy::Ref<VehicleCamera> vehicleCamera;
    /// Set to 1 by every get-in and get-out press.
    float drivingTimer = 0;

    void GetInVehicle();
    void GetOutVehicle();
    void GetInVehicleMP();
    void GetOutVehicleMP();

    void onStart() override;
};
