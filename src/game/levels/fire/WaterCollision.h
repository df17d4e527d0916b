#pragma once
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

/// On the water cannon's particles: each hit on a fire weakens it.
class WaterCollision : public hy::Component, public hy::ParticleCollisionListener {
public:
    void onParticleCollision(const hy::ParticleCollision& hit) override;
};
