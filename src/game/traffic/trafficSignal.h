#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class ActivationDecider;
class DamageSystem;

/// A trigger zone on a junction's approach that judges the player's vehicle against the light: a zone
/// stands for a light (or none), a decider zone marks the approach as entered, an exit zone judges the
/// crossing by the last light passed (yellow counts as followed).
class trafficSignal : public hy::Component {
public:
    bool redLight = false;
    bool yellowLight = false;
    bool greenLight = false;
    bool decider = false;
    bool exit = false;
    hy::Ref<ActivationDecider> activationDecider;
    /// The signal pole, looked up on the zone's object when enabled; a knocked-down pole judges nothing.
    hy::Ref<DamageSystem> DS;

    void onEnable() override;
    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;
};
