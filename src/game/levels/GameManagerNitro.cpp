// The nitro boost that a pick-up gives the player's vehicle.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/vehicles/CarComponents.h"
#include "kits/vehicle/DrivingCamera.h"

using namespace hy;

namespace {
Ref<CarComponents> partsOf(const Ref<Object>& player) {
    return player ? player->get<CarComponents>() : Ref<CarComponents>();
}

// The first flame carries the sound for the whole set, so an empty list or an empty first entry
// means silence.
Ref<AudioSource> nitroSound(CarComponents& parts) {
    if (parts.Nitros.count() == 0 || !parts.Nitros[0]) return {};
    return parts.Nitros[0]->get<AudioSource>();
}
}  // namespace

// Widens the chase camera's view to 90, pushes the vehicle and lights the flames;
// StopNitrosAfterDelay undoes the view and flames. The push is an impulse, so it depends on mass:
// 10000 on a mass of 2000 adds a speed of 5.
void GameManager::ApplyManualNitro() {
    if (vktCamera) vktCamera->tpsMaximumFOV = 90;
    if (Player)
        if (auto rb = Player->get<Rigidbody>())
            rb->addForce(Player->transform().forward() * 10000.f, ForceMode::Impulse);
    if (auto parts = partsOf(Player)) {
        bool played = false;
        for (auto& flame : parts->Nitros) {
            if (!flame) continue;
            if (!flame->activeSelf()) cancelInvoke(&GameManager::StopNitrosAfterDelay);
            // Keeps several flames from starting the shared sound more than once per boost.
            if (!played) {
                if (auto sound = nitroSound(*parts)) sound->play();
                played = true;
            }
            // Off and on again restarts the flame's effect.
            flame->setActive(false);
            flame->setActive(true);
        }
    }
    // Scheduled even when there are no flames, because the camera's view must still be set back to
    // 70.
    invoke(&GameManager::StopNitrosAfterDelay, 2);
}

void GameManager::StopNitrosAfterDelay() {
    if (auto parts = partsOf(Player)) {
        for (auto& flame : parts->Nitros)
            if (flame) flame->setActive(false);
        if (auto sound = nitroSound(*parts)) sound->stop();
    }
    if (vktCamera) vktCamera->tpsMaximumFOV = 70;
}
