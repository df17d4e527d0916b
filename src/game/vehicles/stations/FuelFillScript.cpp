/*
 * Runs the station panels and the HUD fuel bar. Opening a fuel panel sets up the slider, and
 * sliderValue turns its position into a needle angle, a price and a fuel amount for the
 * GameManager. StartFilling or StartRepairing then locks the slider and raises a flag, on which
 * onUpdate moves the fill bar to sliderval and starts the matching completion routine. BarValues
 * works apart from this, polling the car's tank on a timer.
 */
#include "game/vehicles/stations/FuelFillScript.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/Wallet.h"
#include "game/vehicles/RepairBar.h"
#include "kits/vehicle/CarController.h"

using namespace hy;

namespace {

float healthFill() { return RepairBar::instance ? RepairBar::instance->fillAmount() : 1.f; }

float fillOf(const Ref<Image>& img) { return img ? img->fillAmount : 0.f; }
void setFill(const Ref<Image>& img, float v) {
    if (img) img->fillAmount = std::clamp(v, 0.f, 1.f);
}
}  // namespace

void FuelFillScript::onStart() { instance = this; }

void FuelFillScript::onEnable() {
    // The panel being shown is the one the hub's pay buttons act on.
    instance = this;
    auto gm = GameManager::instance;
    if (gm) setShown(gm->Minimap, false);
    totalCoins = wallet::coins();
    if (gm) gm->showWallet();
    if (FuelStation) {
        auto car = GameManager::playerCar();
        tankCapacity = car ? int(car->fuelTankCapacity) : 0;
        sliderComponent = slider ? slider->get<Slider>() : Ref<Slider>();
        if (sliderComponent && car && tankCapacity > 0) {
            // The slider works in shares of the tank, so 15 in a tank of 60 makes 0.25 the lowest
            // choice. The cap at maxValue keeps the range from turning inside out.
            sliderComponent->minValue = std::min(sliderComponent->maxValue, car->fuelTank / float(tankCapacity));
            // The handle starts at the fuel already in the tank: the pay button shows once it is moved.
            sliderComponent->setValue(sliderComponent->minValue, false);
        }
        sliderValue();
        if (decideAnim) decideAnim->setBool("Play", false);
        // Must follow the sliderValue() call, which shows both pay buttons while the slider is
        // live.
        setShown(Purchase, false);
        setShown(rewardApply, false);
        setShown(iconImage, false);
        sliderChange = true;
    } else if (RepairStation) {
        setShown(Purchase, true);
        setShown(rewardApply, true);
        setShown(iconImage, true);
        setFill(FillingImage, healthFill());
        sliderval = 1;
    }
}

void FuelFillScript::sliderValue() {
    if (!sliderChange) return;
    if (!sliderComponent && slider) sliderComponent = slider->get<Slider>();
    const float v = sliderComponent ? sliderComponent->value() : 0.f;
    // Maps 0 to 1 onto 1 to 180 degrees.
    if (needle) needle->transform().setLocalEulerAngles({0, 180, v * 179 + 1});
    setShown(Purchase, true);
    setShown(rewardApply, true);
    // Whole-tank price at the chosen level, to the cent (ties to even), charged in whole coins.
    const double price = std::nearbyint(double(v) * tankCapacity * 1.5 * 100.0) / 100.0;
    if (purchaseCost) purchaseCost->text = fmt::format("{}", price);
    FuelCost = int(price);
    if (auto gm = GameManager::instance) gm->fuelpurchaseAmount = int(double(v) * tankCapacity * 1.038);
    sliderval = v;
}

void FuelFillScript::StartFilling() {
    fill = true;
    // Makes sliderValue return early, so the target cannot move while the bar runs.
    sliderChange = false;
    log::info("SliderVal{}", sliderval);
}

void FuelFillScript::StartRepairing() {
    // Both fills drive the same image and target, so a fuel fill is stopped before the repair
    // begins.
    fill = false;
    sliderChange = false;
    repairnow = true;
    setFill(FillingImage, healthFill());
    log::info("SliderVal{}", sliderval);
}

void FuelFillScript::onUpdate() {
    auto step = [&](bool& running, Routine (GameManager::*complete)()) {
        if (!running) return;
        // The target is at most 1 and setFill clamps at 1, so a full target can be reached. With
        // no image, or a bar already at the target, the purchase completes on the next update.
        if (fillOf(FillingImage) < sliderval && FillingImage) {
            setFill(FillingImage, FillingImage->fillAmount + time::deltaTime() * fillSpeed);
            setShown(Purchase, false);
            setShown(rewardApply, false);
            return;
        }
        // Cleared before the routine starts, so each payment completes once.
        running = false;
        if (auto gm = GameManager::instance) start(((*gm).*complete)());
    };
    step(fill, &GameManager::FuelPurchaseComplete);
    step(repairnow, &GameManager::RepairPurchaseComplete);
}

// ---- The HUD's fuel bar --------------------------------------------------------------------------------

void BarValues::onEnable() {
    // The car and its capacity are read only here; Fill() rereads just the fuel level.
    playerVKT = GameManager::playerCar();
    if (playerVKT) {
        fuelTankCapacity = playerVKT->fuelTankCapacity;
        fuelremaining = playerVKT->fuelTank;
        setFill(imageFill, fuelTankCapacity > 0 ? fuelremaining / fuelTankCapacity : 0.f);
    }
    invokeRepeating(&BarValues::Fill, 1, 1);
}

void BarValues::Fill() {
    // Also keeps a zero capacity out of the division.
    if (!playerVKT || fuelTankCapacity <= 0) return;
    fuelremaining = playerVKT->fuelTank;
    setFill(imageFill, fuelremaining / fuelTankCapacity);
}

void BarValues::onDisable() { cancelInvoke(&BarValues::Fill); }
