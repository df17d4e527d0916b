#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Image;
}
class TruckController;
class CarComponents;

/// The HUD's health bar of the player's vehicle. Each accepted collision costs 0.1 of health on the bar and
/// on the vehicle (`TruckController::Damage`); below 30 % on the bar the vehicle smokes.
class RepairBar : public hy::Component {
public:
    static inline hy::Ref<RepairBar> instance;

    hy::Ref<hy::Image> imageFill;
    hy::Ref<TruckController> player;
    hy::Ref<CarComponents> _carComponents;

    /// One hit on the player's vehicle.
    void PlayerHit(float value);
    /// The bar's fill, 0 to 1 (1 when the bar has no image).
    float fillAmount() const;
    void setFillAmount(float value);

    void onEnable() override;
    void onStart() override;
};

/// Connects the vehicle package's reports to the game: collisions to the health bar and the police job's
/// suspect bar, a new car to its handling record. Called once at start-up.
void installVehicleReports();
