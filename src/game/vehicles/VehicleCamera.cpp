/*
 * Casts a ray to shorten the camera distance at obstacles, and takes the object holding
 * `playerCamera` as `player`.
 */
#include "game/vehicles/VehicleCamera.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "game/vehicles/AIContoller.h"
#include "kits/walker/FollowCamera.h"

using namespace hy;

float VehicleCamera::AdjustLineOfSight(Vec3 from, Vec3 direction) {
    RaycastHit hit;
    // A zero mask or near-zero direction gives the full `distance`.
    if (lineOfSightMask != 0 && glm::length(direction) > 1e-6f &&
        physics::raycast(from, direction, hit, distance, lineOfSightMask))
        return hit.distance;
    return distance;
}

void AIContoller::onStart() {
    if (playerCamera) player = playerCamera->object().ref();
}
