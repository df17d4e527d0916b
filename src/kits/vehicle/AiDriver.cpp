#include "kits/vehicle/AiDriver.h"

#include "engine/scene/Object.h"
#include "kits/vehicle/CarController.h"

namespace hy::vehicle {

std::vector<Vec3> AiWaypointContainer::waypoints() const {
    if (!points.empty()) return points;
    std::vector<Vec3> r;
    for (Object* c : object().children()) r.push_back(c->transform().position());
    return r;
}

// Placeholder bodies until the driver is written.
void AiDriver::onCreate() { car_ = object().get<CarController>(); }
void AiDriver::onFixedUpdate() {}
void AiDriver::onDisable() {}

}  // namespace hy::vehicle
