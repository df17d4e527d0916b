#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Collider;
}
class CS_Controller;

/// Base of the loads a crane lifts: the claw's touch picks it up, a drop slot's touch sets it down.
class CS_Pickable : public hy::Component {
public:
    hy::Event<> onPickup;
    hy::Event<> onDrop;
    /// Tag of the claw collider that lifts the load.
    std::string tagOfClaw;
    /// Tag of the drop-slot collider.
    std::string tagOfDestination;
    /// Set when the load has been lifted; a load is lifted once.
    bool oneTimePickup = false;
    /// The controller that lifted it; empty until then.
    hy::Ref<CS_Controller> controller;

    /// Settles the load on the slot that `other` belongs to and tells the controller.
    virtual void Dropped(hy::Collider& other);
    /// Hangs the load on the claw `other` and tells the claw's controller.
    virtual void PickedUp(hy::Collider& other);
};
