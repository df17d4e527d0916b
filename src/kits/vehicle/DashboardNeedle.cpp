#include "kits/vehicle/DashboardNeedle.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleManager.h"

namespace hy::vehicle {

void DashboardNeedle::onUpdate() {
    Ref<CarController> c = car ? car : manager::activePlayerVehicle();
    float want = 0;
    if (c && c->maxEngineRPM > 0) want = sweep * clamp01(c->engineRPM / c->maxEngineRPM);
    shown_ += (want - shown_) * clamp01(response * time::unscaledDeltaTime());
    // Kept a hair past rest, so that its angle always reads as a clockwise turn (359.99°, never 0°).
    shown_ = std::max(shown_, 0.01f);
    transform().setLocalEulerAngles({0, 0, -shown_});
}

}  // namespace hy::vehicle
