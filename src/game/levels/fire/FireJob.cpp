// The fire-truck job: fires that water puts out, the water cannon's mount and aim, and the HUD.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/fire/Fire.h"
#include "game/levels/fire/LookAtObject.h"
#include "game/levels/fire/WaterCollision.h"
#include "game/levels/fire/fireTruckMission.h"

using namespace hy;

// Runs before any hit can scale the flames, because changeIntensity overwrites rateOverTime and
// the full-strength rates would be lost. An unset system stores 0, so both lists keep the same
// indices.
void Fire::onStart() {
    startintesities.clear();
    for (auto& ps : fireParticleSystems) startintesities.push_back(ps ? ps->rateOverTime : 0.f);
}

bool Fire::TryExtinguish(float amount) {
    // Once a hit has taken the strength below 0, later hits skip changeIntensity, so the same fire
    // can't raise the counter again.
    if (currentIntensity >= 0) {
        currentIntensity -= amount;
        changeIntensity();
    }
    return currentIntensity <= 0;
}

void Fire::changeIntensity() {
    for (size_t i = 0; i < fireParticleSystems.size(); ++i) {
        const float start = i < startintesities.size() ? startintesities[i] : 0.f;
        // Scales the stored starting rate, not the present one, so repeated hits don't compound: a
        // start of 20 at strength 0.7 gives 14. The clamp stops a strength below 0 from giving a
        // negative rate.
        if (fireParticleSystems[i]) fireParticleSystems[i]->rateOverTime = std::max(0.f, currentIntensity) * start;
    }
    if (currentIntensity >= 0) return;
    log::info("Extinguished");
    auto level = LevelData::instance;
    if (level) level->extinguishedCounter += 1;
    if (auto gm = GameManager::instance) gm->smallWinSound();
    // Comes after the counter is raised, since showValues reads it from LevelData.
    if (auto hud = fireTruckMission::instance) hud->showValues();
}

void WaterCollision::onParticleCollision(const ParticleCollision& hit) {
    if (!hit.other) return;
    log::debug("Hit {}", hit.other->name);
    if (!hit.other->hasTag("Fire")) return;
    log::debug("Hit Fire");
    // Multiplying by the frame time makes this a rate per second: with one hit a frame, a fire at
    // 1 goes out after about 3.3 seconds.
    if (auto fire = hit.other->get<Fire>()) fire->TryExtinguish(0.3f * time::deltaTime());
}

void fireTruckMission::showValues() {
    auto level = LevelData::instance;
    if (!level) return;
    if (extinguished) extinguished->text = std::to_string(level->extinguishedCounter);
    if (totalCars) totalCars->text = std::to_string(level->toExtinguish);
}

void LookAtObject::onEnable() {
    auto gm = GameManager::instance;
    if (!gm) return;
    Target = gm->targetforWaterCannon;
    if (gm->particleSystem && waterCannonPos) {
        gm->particleSystem->object().setParent(waterCannonPos, false);
        // Clears the jet's own offset under its new parent, so it starts exactly at
        // waterCannonPos.
        gm->particleSystem->transform().setLocalPose(Vec3(0), Quat(1, 0, 0, 0));
    }
}

void LookAtObject::onUpdate() {
    if (Target) transform().lookAt(Target->transform().position());
}
