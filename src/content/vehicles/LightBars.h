#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

/// Light bars for the vehicles that carry them: emergency vehicles' red and blue bars with their siren, and
/// the amber beacons of work vehicles.
namespace hy::content {

/// How a light bar looks and sounds; by default the red and blue bar of police, ambulance and the like,
/// with the siren.
struct LightBarStyle {
    Color first = Color::hex(0xff2a22);   ///< the lamps of the left half, lit first
    Color second = Color::hex(0x2a6cff);  ///< the lamps of the right half
    bool siren = true;                    ///< the siren sounds while the bar runs
    int lampsPerHalf = 2;
    float width = 1.3f;  ///< metres across
};

/// Tow trucks, cranes, garbage trucks, transporters and other work vehicles: amber beacons, silent.
inline LightBarStyle workBeacons() { return {Color::hex(0xffa010), Color::hex(0xffa010), false, 1, 1.2f}; }

/// Fits a light bar to a vehicle built with `buildVehicle` (anything with `Customizations`), in one call from
/// the vehicle's template: the bar on the roof at `roof` (the middle of its underside, in the vehicle's
/// space), its `SirenController` and siren sound, and the vehicle's light sets (none, then the bar, chosen
/// by default) so that the HUD's light button switches it and the garage offers it. A second bar adds a
/// second set. Returns the bar's object.
Object& fitLightBar(Object& vehicle, Vec3 roof, const LightBarStyle& style = {});

}  // namespace hy::content
