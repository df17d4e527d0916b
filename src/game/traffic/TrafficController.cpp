/*
 * Moves a car by setting its spline follower's speed. onFixedUpdate casts the sensors and sets or
 * clears ApplyBrakes; onUpdate turns that flag into speed, wheel spin and brake lights.
 * StartMoving also clears the flag, but the sensors can set it again at the next physics step.
 */
#include "game/traffic/TrafficController.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "kits/spline/SplineFollower.h"

using namespace hy;

void TrafficController::onStart() { Spline = object().get<spline::SplineFollower>(); }

void TrafficController::onFixedUpdate() {
    Raycast1Direction = transform().forward();
    if (LeftRaycastPosition) Raycast2Direction = LeftRaycastPosition->transform().forward();
    if (RightRaycastPosition) Raycast3Direction = RightRaycastPosition->transform().forward();

    RaycastHit hit;
    bool seen = physics::raycast(transform().position() + sensorOrigin, Raycast1Direction, hit, SensorLength, layer);
    // A side sensor is cast only while nothing has been hit, so hit describes the first sensor
    // that found something.
    if (!seen && LeftRaycastPosition)
        seen =
            physics::raycast(LeftRaycastPosition->transform().position(), Raycast2Direction, hit, SensorLength, layer);
    if (!seen && RightRaycastPosition)
        seen =
            physics::raycast(RightRaycastPosition->transform().position(), Raycast3Direction, hit, SensorLength, layer);
    if (!seen) {
        if (!Colliding) ApplyBrakes = false;
        return;
    }
    Object* o = hit.object();
    // A hit on anything else leaves ApplyBrakes as it was.
    if (o && (o->hasTag(Tags::Traffic) || o->hasTag(Tags::Player))) ApplyBrakes = true;
}

void TrafficController::onUpdate() {
    const float dt = time::deltaTime();
    if (ApplyBrakes) {
        if (useBrakeLights)
            for (auto& l : brakeLights) setShown(l, true);
        currentSpeed = 0;
        if (Spline) Spline->followSpeed = 0;
    } else {
        for (int k = 0; k < Wheel.count() && k < 4; ++k)
            if (Wheel[size_t(k)]) Wheel[size_t(k)]->transform().rotate({WheelRotatingSpeed * 100 * dt, 0, 0});
        // Closes part of the gap each frame: with a range of 6 and dt 0.02 the share is 0.008, so
        // a car at rest aiming for 5.2 gains about 0.042 m/s. The clamp prevents overshoot on long
        // frames.
        currentSpeed += (carSpeed - currentSpeed) * clamp01(dt * SensorLength / 15);
        if (Spline) Spline->followSpeed = currentSpeed;
        for (auto& l : brakeLights) setShown(l, false);
    }
    // The speed is the blend weight: at 0 the spin value is kept, from 1 m/s up it becomes
    // carSpeed at once.
    WheelRotatingSpeed += (carSpeed - WheelRotatingSpeed) * clamp01(currentSpeed);
}

void TrafficController::StartMoving() {
    if (Colliding) {
        invoke(&TrafficController::StartMoving, 3);
        return;
    }
    ApplyBrakes = false;
    stop = false;
}
