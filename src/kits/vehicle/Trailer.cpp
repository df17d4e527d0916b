#include "kits/vehicle/Trailer.h"

#include "engine/scene/Object.h"
#include "kits/vehicle/CarController.h"

// Placeholder bodies until the hitch is wired to the physics joints.
namespace hy::vehicle {

void Trailer::attach(CarController& car, bool) {
    car_ = Ref<CarController>(&car);
    car.attachedTrailer = Ref<Trailer>(this);
}
void Trailer::detach() {
    if (car_) car_->attachedTrailer = {};
    car_ = {};
}
void Trailer::onCreate() {}
void Trailer::onFixedUpdate() {}
void Trailer::onDisable() { detach(); }

void TrailerAttachPoint::onCreate() {}
void TrailerAttachPoint::onTriggerEnter(Collider&) {}

}  // namespace hy::vehicle
