#pragma once
#include "content/models/kit/MeshBuilder.h"
#include "content/models/vehicles/VehicleModel.h"
#include "engine/scene/Object.h"

namespace hy::models {

/// Builds a vehicle model's objects under `parent`: a root named after the model with a "Body" object for
/// the fixed parts, one object a wheel, a pivot a door (with its mesh), one object a lamp (left switched
/// off), and an empty object an anchor, each named as in the model. Renderers only: the vehicle kit adds
/// bodies, colliders and controllers.
Object& assembleVehicle(const VehicleModel& model, Object* parent = nullptr);

/// The model at rest merged into one builder for scenery (parked cars): slot 0 matte (trim, wheels),
/// slot 1 glossy (paint in `paint`, glass). Lamps are left off. `plain` bakes the parts' plainer copies where
/// they have them, and wheels of fewer sides, for where the model looks a few dozen pixels long.
MeshBuilder bakeStatic(const VehicleModel& model, Color paint, bool plain = false);

/// Shows or hides every lamp of a kind under an assembled vehicle.
void setLamps(Object& vehicle, const VehicleModel& model, LampKind kind, bool on);

}  // namespace hy::models
