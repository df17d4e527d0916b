#pragma once
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The controls page: the steering control (buttons, wheel, and tilt where the device has a tilt sensor) and the
/// gearbox (automatic, manual).
class ControlSelection : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> Controls, transmission;
    /// Shown while the manual gearbox is chosen; may be empty.
    hy::Ref<hy::Object> Gear;
    int handlingCounter = 0, TransmissionCounter = 0;

    void SetMobileController(int index);
    void SetTransmissionController(int index);
    void ControlsUISelection(int value);
    void TransmissionUISelection(int value);
    void nextPressedHandling();
    void previousPressedHandling();
    void nextPressedTransmission();
    void previousPressedTransmission();

    /// Hands the stored steering control and gearbox to the vehicle package and the active player
    /// vehicle; runs at start-up and whenever driving starts, so the choice holds without opening the page.
    static void applyStored();
    /// The vehicle package's settings for one control type (0..2) and one gearbox (0..1); other values
    /// change nothing. Tilt on a device without a tilt sensor steers by the buttons.
    static void applyControl(int index);
    static void applyTransmission(int index);

    void onEnable() override;
};
