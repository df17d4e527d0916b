/*
 * Stores the player's steering and gearbox choices and applies them to the vehicle package. The
 * Set methods save the index, apply it and refresh the page; the static apply methods do only the
 * middle part, so they work without the page. The two counters hold what the page shows, and the
 * next and previous buttons step from them.
 */
#include "game/menu/settings/ControlSelection.h"

#include "engine/platform/Device.h"
#include "engine/storage/Preferences.h"
#include "game/levels/Show.h"
#include "game/menu/settings/SettingsKeys.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleManager.h"
#include "kits/vehicle/VehicleSettings.h"

using namespace hy;
namespace K = SettingsKeys;

namespace {
constexpr int kTilt = int(vehicle::MobileControllerType::Tilt);

/// The last steering control the device offers: tilt only where it has a tilt sensor.
int topControl() { return device::info().tiltSensor ? kTilt : kTilt - 1; }

/// The control a choice steers by here: tilt, chosen on a device with a sensor, steers by the buttons on one
/// without (the choice is kept for a device that has one).
int usableControl(int index) { return index > topControl() ? 0 : index; }
}  // namespace

void ControlSelection::applyControl(int index) {
    if (index < 0 || index > kTilt) return;
    vehicle::settings().mobileController = static_cast<vehicle::MobileControllerType>(usableControl(index));
}

void ControlSelection::applyTransmission(int index) {
    if (index != 0 && index != 1) return;
    auto& s = vehicle::settings();
    // Stays on for both gearboxes; the manual choice differs only in the two flags on the car.
    // These belong to one vehicle, so a newly active one needs this call again.
    s.automaticGear = true;
    if (auto car = vehicle::manager::activePlayerVehicle()) {
        car->semiAutomaticGear = index == 1;
        car->automaticReverse = index == 0;
    }
}

void ControlSelection::applyStored() {
    applyControl(prefs::getInt(K::ControlSelection));
    applyTransmission(prefs::getInt(K::TransmissionSelection));
}

// Goes through the setters, which write the same stored values back and bring vehicle and page
// into line.
void ControlSelection::onEnable() {
    SetMobileController(prefs::getInt(K::ControlSelection));
    SetTransmissionController(prefs::getInt(K::TransmissionSelection));
}

void ControlSelection::SetMobileController(int index) {
    // Saves the raw index, while steering and display use usableControl. A stored tilt on a device
    // without a sensor stays stored but steers by, and shows, control 0.
    prefs::setInt(K::ControlSelection, index);
    if (index < 0 || index > kTilt) return;
    applyControl(index);
    ControlsUISelection(usableControl(index));
}

void ControlSelection::SetTransmissionController(int index) {
    prefs::setInt(K::TransmissionSelection, index);
    if (index != 0 && index != 1) return;
    applyTransmission(index);
    setShown(Gear, index == 1);
    TransmissionUISelection(index);
}

void ControlSelection::ControlsUISelection(int value) {
    handlingCounter = value;
    for (size_t i = 0; i < Controls.size(); ++i) setShown(Controls[i], int(i) == value);
}

void ControlSelection::TransmissionUISelection(int value) {
    TransmissionCounter = value;
    for (size_t i = 0; i < transmission.size(); ++i) setShown(transmission[i], int(i) == value);
}

void ControlSelection::nextPressedHandling() {
    // Steps from the control shown, up to the last one offered: without a tilt sensor the wrap
    // skips tilt.
    SetMobileController(settingsPage::step(handlingCounter, topControl(), 1));
    settingsPage::click();
}
void ControlSelection::previousPressedHandling() {
    SetMobileController(settingsPage::step(handlingCounter, topControl(), -1));
    settingsPage::click();
}
void ControlSelection::nextPressedTransmission() {
    SetTransmissionController(settingsPage::step(TransmissionCounter, 1, 1));
    settingsPage::click();
}
void ControlSelection::previousPressedTransmission() {
    SetTransmissionController(settingsPage::step(TransmissionCounter, 1, -1));
    settingsPage::click();
}
