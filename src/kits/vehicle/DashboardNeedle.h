#pragma once
#include "engine/scene/Component.h"

namespace hy::vehicle {

class CarController;

/// The rev-counter needle of the dashboard: turns its object clockwise about z by `sweep` degrees from
/// rest (0 rpm) to the active player vehicle's rev limit, eased a little so that it does not flicker.
/// The needle's graphic points at the dial's zero mark while its rotation is identity.
class DashboardNeedle : public Component {
public:
    float sweep = 270;    ///< degrees from 0 rpm to the rev limit
    float response = 12;  ///< per second; how fast the needle closes on the reading
    /// The car read; the active player vehicle when empty.
    Ref<CarController> car;
    /// The angle shown now, degrees clockwise from rest.
    float shown() const { return shown_; }

protected:
    void onUpdate() override;

private:
    float shown_ = 0;
};

}  // namespace hy::vehicle
