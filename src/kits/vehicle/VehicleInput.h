#pragma once

namespace hy::vehicle {

/// What a driver asks of a car in one step. The player's controls, the AI driver, a replay and a network
/// copy all fill the same struct, so that every driver exercises the same car.
struct VehicleInput {
    float throttle = 0;     ///< 0..1
    float brake = 0;        ///< 0..1; with automatic reverse, holding it at a standstill backs up
    float steer = 0;        ///< -1 (full left) .. 1 (full right)
    float handbrake = 0;    ///< 0..1, rear wheels
    bool nitro = false;     ///< held: burn nitro while there is some
    bool gearUp = false;    ///< pressed this step: one gear up (manual gearbox)
    bool gearDown = false;  ///< pressed this step: one gear down (manual gearbox)
    bool horn = false;      ///< held
    bool lights = false;    ///< pressed this step: headlights cycle off, low beam, high beam

    /// Clamps every axis into its range.
    VehicleInput clamped() const;
};

}  // namespace hy::vehicle
