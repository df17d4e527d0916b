#pragma once
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class ParticleSystem;
}

/// A burning object: water hits weaken it, its flames and smoke shrink with it, and it counts once when it
/// goes out.
class Fire : public hy::Component {
public:
    /// 1 at full strength; out once below 0.
    float currentIntensity = 1;
    /// Each flame system's emission rate at the fire's first frame.
    std::vector<float> startintesities;
    hy::List<hy::Ref<hy::ParticleSystem>> fireParticleSystems;

    /// Weakens a burning fire by `amount`; true when it is now out (or already was).
    bool TryExtinguish(float amount);
    /// Scales the flames to the strength, and counts the fire when it has gone out.
    void changeIntensity();

    void onStart() override;
};
