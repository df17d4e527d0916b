/*
 * Holds the single settings and hooks records of the run and hands them out by reference, so
 * callers share and edit the same objects.
 */
#include "kits/vehicle/VehicleSettings.h"

#include "kits/vehicle/VehicleHooks.h"

namespace hy::vehicle {

namespace {
std::vector<BehaviorPreset> builtInPresets() {
    std::vector<BehaviorPreset> p(4);
    // Grip sets only its name and so keeps the defaults of BehaviorPreset.
    p[presets::Grip].name = "Grip";
    // Values follow the member order of BehaviorPreset; the last four are counterSteering, abs,
    // esp and tcs.
    p[presets::Sport] = {"Sport", 0.05f, 0.05f, 0.1f, 0.05f, 1.05f, 1.05f, 1.f, 0, false, true, false, false};
    // Drift: light rear grip, counter-steering help, no stability aids.
    p[presets::Drift] = {"Drift", 0.35f, 0.02f, 0.f, 0.2f, 0.9f, 1.f, 0.55f, 25, true, false, false, false};
    p[presets::Truck] = {"Truck", 0.1f, 0.2f, 0.3f, 0.3f, 1.f, 1.f, 1.f, 0, false, true, true, true};
    return p;
}

VehicleSettings makeDefaults() {
    VehicleSettings s;
    s.behaviorTypes = builtInPresets();
    return s;
}

VehicleSettings gSettings = makeDefaults();
VehicleHooks gHooks;
}  // namespace

VehicleSettings& settings() { return gSettings; }
// Assigns into the existing record, so references from settings() stay valid; the hooks are not
// touched.
void resetSettings() { gSettings = makeDefaults(); }
VehicleHooks& hooks() { return gHooks; }

}  // namespace hy::vehicle
