/*
 * Couples a trailer to a car through a physics joint and sets the trailer's wheel torques on each
 * fixed step. The trigger component checks that pin and hitch are close and then calls attach,
 * which undoes older couplings on both sides before it links the new pair and adds the joint. The
 * link is held twice, as car_ here and attachedTrailer on the car, and detach clears both along
 * with the joint.
 */
#include "kits/vehicle/Trailer.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "kits/vehicle/CarController.h"

namespace hy::vehicle {

void Trailer::onCreate() {
    body_ = object().get<Rigidbody>();
    // Wheels listed beforehand are kept; only an empty list is filled from the children.
    if (wheels.empty()) wheels = object().getAllInChildren<WheelCollider>(true);
    if (legs) legs->setActive(!car_);
}

void Trailer::attach(CarController& car, bool snap) {
    // Attaching to the current car does nothing, even with snap set, so it cannot be used to line
    // the trailer up again.
    if (car_.tryGet() == &car) return;
    if (car_) detach();
    if (car.attachedTrailer && car.attachedTrailer.tryGet() != this) car.attachedTrailer->detach();
    // Fetched here too, since body_ may still be empty if attach runs before onCreate.
    if (!body_) body_ = object().get<Rigidbody>();
    // Line the trailer up behind the car with its pin on the hitch.
    if (snap && body_)
        placeOnHitch(car.transform().transformPoint(car.hitchPoint), car.transform().rotation(),
                     car.rigid ? car.rigid->velocity() : Vec3(0));
    car_ = Ref<CarController>(&car);
    car.attachedTrailer = Ref<Trailer>(this);
    // The pin is drawn onto the hitch, lifting the trailer off its legs.
    joint_ = Ref<ConfigurableJoint>(&addHitchJoint(object(), car.rigid, attachPoint, car.hitchPoint));
    if (legs) legs->setActive(false);
}

void Trailer::placeOnHitch(Vec3 hitch, Quat r, Vec3 velocity) {
    // Solves pos + r * attachPoint = hitch. With no rotation, the default pin (0, 0.9, 4.5) and a
    // hitch at (0, 1.1, -1.6), the trailer's origin goes to (0, 0.2, -6.1).
    const Vec3 pos = hitch - r * attachPoint;
    transform().setPose(pos, r);
    if (!body_) return;
    body_->setPosition(pos);
    body_->setRotation(r);
    body_->setVelocity(velocity);
    body_->setAngularVelocity(Vec3(0));
}

ConfigurableJoint& addHitchJoint(Object& trailer, const Ref<Rigidbody>& lead, Vec3 pin, Vec3 hitch) {
    return trailer.addWith<ConfigurableJoint>([&](ConfigurableJoint& j) {
        j.connectedBody = lead;
        j.anchor = pin;
        j.connectedAnchor = hitch;
        j.autoConfigureConnectedAnchor = false;
        j.axis = {1, 0, 0};
        j.secondaryAxis = {0, 1, 0};
        j.setupHitch();
    });
}

void Trailer::detach() {
    if (joint_) Object::destroy(joint_.get());
    joint_ = {};
    // Clears the car's side only while it still names this trailer, so a newer coupling is left
    // alone.
    if (car_ && car_->attachedTrailer.tryGet() == this) car_->attachedTrailer = {};
    car_ = {};
    if (legs) legs->setActive(true);
}

void Trailer::onFixedUpdate() {
    float brake = 0;
    if (car_) {
        // With the default torques, half brake gives 3000 on each wheel, and a full handbrake adds
        // 12000 to that.
        brake = car_->wheelBrake * brakeTorque + car_->wheelHandbrake * parkingBrakeTorque;
    } else {
        brake = parkingBrakeTorque;
    }
    for (auto& w : wheels) {
        if (!w) continue;
        w->motorTorque = 0;
        w->brakeTorque = brake;
    }
}

void Trailer::onDisable() {
    if (car_) detach();
}

void TrailerAttachPoint::onCreate() {
    if (!trailer) trailer = object().getInParent<Trailer>();
}

void TrailerAttachPoint::onTriggerEnter(Collider& other) { tryCouple(other); }

void TrailerAttachPoint::onTriggerStay(Collider& other) { tryCouple(other); }

void TrailerAttachPoint::tryCouple(Collider& other) {
    // Runs on trigger enter and on every stay, so these tests turn away a trailer or car that is
    // already coupled.
    if (!autoAttach || !trailer || trailer->attached()) return;
    auto body = other.attachedRigidbody();
    if (!body) return;
    auto car = body->object().get<CarController>();
    if (!car || car->attachedTrailer) return;
    Vec3 hitch = car->transform().transformPoint(car->hitchPoint);
    Vec3 pin = trailer->transform().transformPoint(trailer->attachPoint);
    if (glm::length(hitch - pin) > 1.0f) return;
    // Attaches without snap: the gap of up to 1 m is closed by the joint, not by a jump of the
    // trailer.
    trailer->attach(*car);
}

}  // namespace hy::vehicle
