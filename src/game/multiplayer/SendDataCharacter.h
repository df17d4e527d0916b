#pragma once
#include "engine/scene/Component.h"

/// The networked on-foot character.
class SendDataCharacter : public hy::Component {
public:
    /// This player drives the vehicle it sits in.
    bool isControllingVehicle = false;
    /// Seats the character on every peer (false) or lets it out again (true).
    void DisableVantorTransform(int characterViewId, int vehicleViewId, bool gettingOut);
    /// Shows every registered vehicle's handles again on every peer and frees the character.
    void EnableVantorInstant(int characterViewId, int vehicleActorNo);
};
