#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Image;
}
class TruckController;
class CarComponents;

/// The HUD's health bar of the player's vehicle. Each accepted collision costs health on the bar and on the
/// vehicle (`TruckController::Damage`) by how hard it struck (`hitCost`); below 30 % on the bar the vehicle
/// smokes.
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

/// The health a collision costs: 0.1 for a blow at 6 m/s (about 20 km/h into a wall), growing with the square
/// of the speed (the energy of the blow) up to 0.5, so that a light touch costs next to nothing. `speed` is
/// the impact speed along the contact, in m/s (`CarController::impactSpeed`).
float hitCost(float speed);
/// Connects the vehicle package's reports to the game: collisions to the health bar and the police job's
/// suspect bar, a new car to its handling record. Called once at start-up.
void installVehicleReports();
