#pragma once
// Plain-box vehicles for driving tests: a car, and a tractor with its semi-trailer.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "kits/KitFixture.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"
#include "kits/vehicle/Tunings.h"
#include "kits/vehicle/VehicleSettings.h"

namespace hy::kittest {

inline void addWheels(Object& body, const vehicle::VehicleTuning& t, const std::vector<Vec3>& mounts) {
    for (Vec3 m : mounts) {
        Object& w = Object::create("Wheel", &body);
        w.transform().setLocalPosition(m);
        vehicle::applyWheelTuning(t, w.add<WheelCollider>(), m.z > 0);
    }
}

/// A box body on four wheels with the tuning applied.
inline vehicle::CarController& makeCar(Vec3 pos, Quat rot, const vehicle::VehicleTuning& t, Vec3 size, float track,
                                       float axleFront, float axleRear, float mountY) {
    Object& o = Object::create(t.isTruck ? "Tractor" : "Car");
    o.transform().setPose(pos, rot);
    o.add<BoxCollider>().size = size;
    o.addWith<Rigidbody>([&](Rigidbody& b) { b.mass = t.mass; });
    float x = track * 0.5f;
    addWheels(o, t, {{-x, mountY, axleFront}, {x, mountY, axleFront}, {-x, mountY, axleRear}, {x, mountY, axleRear}});
    auto& car = o.add<vehicle::CarController>();
    vehicle::applyTuning(t, car);
    return car;
}

inline vehicle::CarController& makeBoxCar(Vec3 pos, Quat rot = identityQuat()) {
    return makeCar(pos, rot, vehicle::tunings::car(), {1.8f, 0.7f, 4.2f}, 1.6f, 1.35f, -1.3f, -0.15f);
}

inline vehicle::CarController& makeBoxTractor(Vec3 pos, Quat rot = identityQuat()) {
    return makeCar(pos, rot, vehicle::tunings::tractor(), {2.4f, 1.2f, 6.0f}, 2.0f, 2.0f, -1.6f, -0.5f);
}

/// A 20 t box trailer whose pin, under the front of its floor, sits on the tractor's hitch, coupled. Its
/// legs stand just clear of the ground while it is coupled.
inline vehicle::Trailer& makeBoxTrailer(vehicle::CarController& tractor) {
    vehicle::VehicleTuning t = vehicle::tunings::semiTrailer();
    Object& o = Object::create("Trailer");
    Quat r = tractor.transform().rotation();
    Vec3 pin{0, -0.8f, 5.0f};  // in the trailer's space
    Vec3 hitch = tractor.transform().transformPoint(tractor.hitchPoint);
    o.transform().setPose(hitch - r * pin, r);
    o.add<BoxCollider>().size = {2.5f, 1.6f, 12.f};
    o.addWith<Rigidbody>([&](Rigidbody& b) { b.mass = t.mass; });
    addWheels(o, t, {{-1.0f, -2.4f, -3.2f}, {1.0f, -2.4f, -3.2f}, {-1.0f, -2.4f, -4.6f}, {1.0f, -2.4f, -4.6f}});
    Object& legs = Object::create("Legs", &o);
    legs.transform().setLocalPosition({0, -2.55f, 3.2f});
    legs.add<BoxCollider>().size = {2.0f, 0.4f, 0.4f};
    auto& tr = o.addWith<vehicle::Trailer>([&](vehicle::Trailer& x) { x.attachPoint = pin; });
    vehicle::applyTuning(t, tr);
    tr.attach(tractor);
    return tr;
}

/// The kit's scene with the vehicle settings at their defaults, for tests that drive a vehicle.
struct DrivingFixture : KitFixture {
    void SetUp() override {
        KitFixture::SetUp();
        vehicle::resetSettings();
    }
    /// Holds `in` on `car` for `n` steps.
    static void drive(vehicle::CarController& car, vehicle::VehicleInput in, int n) {
        for (int i = 0; i < n; ++i) {
            car.input = in;
            steps(1);
        }
    }
};

}  // namespace hy::kittest
