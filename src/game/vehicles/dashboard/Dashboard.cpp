/*
 * Three dashboard widgets, each reading live state and writing it to the UI. The speed text and
 * the glow bar are polled per frame from references cached when the component starts or is
 * enabled, and their updates return early while one is missing. ChangeGear runs on demand instead,
 * and keeps the slider, the car and the two gear buttons in step.
 */
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/vehicles/dashboard/RpmNeedleGlow.h"
#include "game/vehicles/dashboard/SemiAutoGear.h"
#include "game/vehicles/dashboard/SpeedoMeter.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleManager.h"

using namespace hy;

void SpeedoMeter::onEnable() {
    Speed = object().get<Text>();
    GM = GameManager::instance;
    playerCar = GM ? GM->PlayerVKT : Ref<vehicle::CarController>();
}

void SpeedoMeter::onLateUpdate() {
    // The vehicle driven now: the one the hub got into, or in a level that starts at the wheel (the hub gets
    // into nothing) the player's vehicle; the readout stayed at 0 on what it found when shown.
    playerCar = GM && GM->PlayerVKT ? GM->PlayerVKT : vehicle::manager::activePlayerVehicle();
    if (!Speed || !playerCar) return;
    Speed->text = fmt::format("{}", long(std::lround(playerCar->speed)));
}

void RpmNeedleGlow::onStart() { fillamount = object().get<Image>(); }

void RpmNeedleGlow::onUpdate() {
    if (!needle || !fillamount) return;
    const float a = wrap360(needle->transform().eulerAngles().z);
    // Turns the angle round so that x grows as z falls from 360. With the default range, z = 315
    // gives x = 45 and a fill of 0.1 + 45 * 0.4 / 90 = 0.3. x1 and x2 must differ, since their
    // difference is the divisor.
    x = 360 - a;
    fillamount->fillAmount = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

void SemiAutoGear::ChangeGear(int gearDirection) {
    if (VKT_UIDash)
        if (auto slider = VKT_UIDash->get<Slider>()) slider->setValue(float(gearDirection / 2));
    auto car = vehicle::manager::activePlayerVehicle();
    if (gearDirection == 2) {
        if (car) {
            car->startRoutine("ChangeGear", -1);
            car->neutralGear = false;
        }
        setShown(DriveButton, false);
        setShown(reverseButton, true);
    } else if (gearDirection == 1) {
        // Neutral only raises the flag: no gear routine starts and both buttons stay as they were.
        if (car) car->neutralGear = true;
    } else if (gearDirection == 0) {
        if (car) {
            car->startRoutine("ChangeGear", 0);
            car->neutralGear = false;
        }
        setShown(DriveButton, true);
        setShown(reverseButton, false);
    }
}
