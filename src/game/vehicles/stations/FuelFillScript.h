#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Image;
class Slider;
class Text;
class Animator;
namespace vehicle {
class CarController;
}
}  // namespace hy

/// The panel of a fuel or repair station. The fuel panel's slider picks the tank level to buy and shows
/// its price and a gauge needle; once paid, the fill bar runs up to the chosen level and the hub completes
/// the purchase. The repair panel's bar runs from the vehicle's health up to full. `instance` is the panel
/// that is open: it is set whenever a panel is shown.
class FuelFillScript : public hy::Component {
public:
    static inline hy::Ref<FuelFillScript> instance;

    /// The vehicle's tank capacity, whole litres, taken when the fuel panel opens.
    int tankCapacity = 0;
    /// The fill bar (fill amount 0 to 1).
    hy::Ref<hy::Image> FillingImage;
    /// Fill-bar rate in fill amount per second.
    float fillSpeed = 1;
    /// The fuel fill runs.
    bool fill = false;
    /// The slider is live: moving it updates the needle, the price and the amount.
    bool sliderChange = true;
    hy::Ref<hy::Object> slider;
    hy::Ref<hy::Slider> sliderComponent;
    /// The gauge needle, turned about its z axis.
    hy::Ref<hy::Object> needle;
    /// The pay button, and the optional rewarded-video button.
    hy::Ref<hy::Object> Purchase;
    hy::Ref<hy::Object> rewardApply;
    /// The price label.
    hy::Ref<hy::Text> purchaseCost;
    /// The price in coins that the hub charges.
    int FuelCost = 0;
    /// The panel's decision animator (bool "Play"); optional.
    hy::Ref<hy::Animator> decideAnim;
    /// Where the fill bar runs to: the chosen tank share for fuel, 1 for repair.
    float sliderval = 0;
    /// The repair fill runs.
    bool repairnow = false;
    hy::Ref<hy::Object> iconImage;
    /// Which panel this is.
    bool FuelStation = false;
    bool RepairStation = false;
    /// The wallet when the panel opened.
    int totalCoins = 0;

    /// The slider moved: needle, price and amount follow while the slider is live.
    void sliderValue();
    /// Paid for fuel: the bar runs up to the chosen level.
    void StartFilling();
    /// Paid for a repair: the bar runs from the present health up to full.
    void StartRepairing();

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
};

/// The HUD's fuel bar: follows the player vehicle's tank once a second.
class BarValues : public hy::Component {
public:
    hy::Ref<hy::Image> imageFill;
    float fuelTankCapacity = 0;
    float fuelremaining = 0;
    hy::Ref<hy::vehicle::CarController> playerVKT;

    void Fill();
    void onEnable() override;
    void onDisable() override;
};

/// The fuel panel's gauge face; its slider operation does nothing (the panel itself turns the needle).
class fillAreaFuelGauge : public hy::Component {
public:
    hy::Ref<hy::Object> slider;
    hy::Ref<hy::Object> needle;
    void onsliding() {}
};
