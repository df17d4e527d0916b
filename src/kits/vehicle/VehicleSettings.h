#pragma once
#include <string>
#include <vector>

namespace hy::vehicle {

enum class SpeedUnit { Kmh, Mph };

/// Style of the on-screen driving controls.
enum class MobileControllerType { TouchButtons = 0, SteeringWheel = 1, Tilt = 2 };

/// A named handling preset that the game can switch every car to (index 2 is the drift preset).
struct BehaviorPreset {
    std::string name;
    float steeringHelper = 0.1f;         ///< steerHelperLinearVelStrength
    float steeringHelperAngular = 0.1f;  ///< steerHelperAngularVelStrength
    float tractionHelper = 0.2f;         ///< tractionHelperStrength
    float angularDrag = 0.1f;            ///< the body's angular drag
    float sidewaysStiffness = 1.f;       ///< multiplies every wheel's sideways stiffness
    float forwardStiffness = 1.f;        ///< multiplies every wheel's forward stiffness
    float rearSidewaysStiffness = 1.f;   ///< further multiplies the rear wheels' sideways stiffness
    float highSpeedSteerAngle = 0;       ///< 0: keep the car's own value
    bool counterSteering = false;
    bool abs = true;
    bool esp = false;
    bool tcs = true;
};

/// Global settings of the vehicle package, shared by every car, camera and control set in the run.
struct VehicleSettings {
    /// When set, every car uses `behaviorTypes[behaviorSelectedIndex]` instead of its own handling.
    bool overrideBehavior = false;
    int behaviorSelectedIndex = 0;
    std::vector<BehaviorPreset> behaviorTypes;

    /// Automatic gear shifting for every car; off gives the manual (semi-automatic) gearbox.
    bool automaticGear = true;
    /// Units of speed shown by dashboards (the controllers keep km/h).
    SpeedUnit speedUnit = SpeedUnit::Kmh;

    /// Show the package's on-screen driving controls and which style.
    bool mobileControllers = false;
    MobileControllerType mobileController = MobileControllerType::TouchButtons;

    bool useSkidmarks = true;
    bool useParticles = true;
    /// When set, the package leaves the frame rate alone.
    bool overrideFPS = false;

    /// Speed factor from km/h to the chosen unit.
    float unitFactor() const { return speedUnit == SpeedUnit::Mph ? 0.621371f : 1.f; }
};

/// The one settings record, with the built-in presets (grip, sport, drift, truck).
VehicleSettings& settings();
/// Puts the settings back to their defaults (for tests and scene changes).
void resetSettings();

/// Preset indices of the built-in table.
namespace presets {
inline constexpr int Grip = 0;
inline constexpr int Sport = 1;
inline constexpr int Drift = 2;
inline constexpr int Truck = 3;
}  // namespace presets

}  // namespace hy::vehicle
