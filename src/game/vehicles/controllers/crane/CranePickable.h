#pragma once
#include "engine/core/Math.h"
#include "game/vehicles/controllers/crane/CS_Pickable.h"

/// A crane load: its trigger reacts to the claw and to drop slots, and on a slot it takes a set pose.
class CranePickable : public CS_Pickable {
public:
    /// The load's local position and rotation (Euler degrees) on its drop slot.
    hy::Vec3 OffsetPlacement{0};
    hy::Vec3 RotationPlacement{0};

    void Dropped(hy::Collider& other) override;
    void PickedUp(hy::Collider& other) override;
    void onTriggerEnter(hy::Collider& other) override { onEnteredTrigger(other); }

protected:
    /// A collider entered the load's trigger: the claw lifts it (once), a drop slot takes it.
    virtual void onEnteredTrigger(hy::Collider& other);
};
