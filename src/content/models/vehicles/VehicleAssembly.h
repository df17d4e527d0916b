#pragma once
#include "content/models/vehicles/VehicleModel.h"
#include "engine/scene/Object.h"

namespace hy::models {

/// Builds a vehicle model's objects under `parent`: a root named after the model with a "Body" object for
/// the fixed parts, one object a wheel, a pivot a door (with its mesh), one object a lamp (left switched
/// off), and an empty object an anchor, each named as in the model. Renderers only: the vehicle kit adds
/// bodies, colliders and controllers.
Object& assembleVehicle(const VehicleModel& model, Object* parent = nullptr);

/// Shows or hides every lamp of a kind under an assembled vehicle.
void setLamps(Object& vehicle, const VehicleModel& model, LampKind kind, bool on);

}  // namespace hy::models
