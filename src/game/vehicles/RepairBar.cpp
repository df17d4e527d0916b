#include "game/vehicles/RepairBar.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/levels/GameManager.h"
#include "game/levels/helpers/UiAnimation.h"
#include "game/levels/police/OpponentDamageBar.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/FireDamagedScript.h"
#include "game/vehicles/handling/InitialBehaviorComponents.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleHooks.h"

using namespace hy;

void RepairBar::onStart() { instance = this; }

void RepairBar::onEnable() {
    instance = this;
    auto gm = GameManager::instance;
    player = gm && gm->Player ? gm->Player->get<TruckController>() : Ref<TruckController>();
    _carComponents = {};
    if (player)
        if (auto parts = player->object().get<CarComponents>()) {
            _carComponents = parts;
            setFillAmount(player->Damage);
        }
}

float RepairBar::fillAmount() const { return imageFill ? imageFill->fillAmount : 1.f; }

void RepairBar::setFillAmount(float value) {
    if (imageFill) imageFill->fillAmount = std::clamp(value, 0.f, 1.f);
}

void RepairBar::PlayerHit(float value) {
    if (player) player->Damage -= value;
    setFillAmount(fillAmount() - value);
    if (fillAmount() <= 0.3f && _carComponents)
        if (auto fire = _carComponents->_fireDamageScript; fire && fire->Smoke) fire->Smoke->setActive(true);
}

float hitCost(float speed) {
    const float s = std::max(0.f, speed) / 6.f;
    return std::min(0.5f, 0.1f * s * s);
}

void installVehicleReports() {
    vehicle::hooks().collision = [](vehicle::CarController& car, const Collision& c, float speed) {
        auto gm = GameManager::instance;
        if (!gm || !gm->Player || &car.object() != gm->Player.get()) return;
        if (auto bar = RepairBar::instance) bar->PlayerHit(hitCost(speed));
        // A crash, not a touch, jolts the driving view.
        if (speed >= 3 && gm->truckCamera)
            if (auto shake = gm->truckCamera->get<CameraShakeEffect>()) shake->ShakeCamera();
        if (c.object && c.object->hasTag("Opponent"))
            if (auto suspect = OpponentDamageBar::instance) suspect->RacerHit(0.2f);
    };
    // A car's handling as authored, before any preset is laid over it.
    vehicle::hooks().created = [](vehicle::CarController& car) {
        if (auto record = car.object().get<InitialBehaviorComponents>()) record->InitializeValues();
    };
}
