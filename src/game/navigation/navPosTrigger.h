#pragma once
#include "engine/scene/Component.h"

/// A route waypoint's trigger: the player's vehicle entering it asks the hub for the next waypoint.
class navPosTrigger : public hy::Component {
public:
    void onTriggerEnter(hy::Collider& other) override;
};
