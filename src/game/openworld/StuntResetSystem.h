#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy
namespace hy::vehicle {
class CarController;
}

/// The checkpoints of a stunt course, on the course's parent.
class StuntResetSystem : public hy::Component {
public:
    /// The last checkpoint passed; none at the start.
    hy::Ref<hy::Object> ResetPoint;
    hy::Ref<hy::Object> ResetCollider;
    hy::Ref<hy::Object> EnterCollider;
    int Counter = 0;
    /// The course's checkpoints, in order; only the one reached last shows.
    hy::List<hy::Ref<hy::Object>> Checkpoints;
    /// The vehicle's maximum engine torque stored when the course was entered.
    float orgEngTorque = 0;
    /// Whether `orgEngTorque` holds a stored value (the course was entered since the last end).
    bool orgEngTorqueSaved = false;

    /// Entering the course: stores the car's torque and raises it (500 for a truck, else 450).
    void StartStunt(hy::vehicle::CarController& car, bool truck);
    /// Leaving the course: gives the car back its stored torque, only when one was stored.
    void EndStunt(hy::vehicle::CarController& car);

    hy::Routine ResetPlayerCar();
    void ActivateCheckpoints(int checkpoint);
    void EndCheckpoints();
};
