#pragma once
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The mode-selection screen: registers its cards with the main menu on its first frame and forwards its
/// buttons to it.
class modeSelectionRef : public hy::Component {
public:
    hy::Ref<hy::Object> HighlightedModeEffect;
    /// Slots 0 garbage truck, 1 car transporter, 2 tow truck, 3 oil tanker.
    hy::List<hy::Ref<hy::Object>> unLockedModeIcons, LockedModeIcons;
    hy::Ref<hy::Object> oilTankerMode, cargoDeliveryMode, TowTruckMode, garbageTruckMode, carTransporterMode,
        openWorldMode;

    void OilTankerMode();
    void CargoDeliveryMode();
    void towTruckMode();
    void garbagetruckMode();
    void cartransporterMode();
    void OpenWorldMode();
    void DragRaceMode();
    void activateMainMenu(int value);
    void garagePanelOpenWorld();
    void garagePanelOpenWorldMultiplayer();
    void garagePanelDragRacingMultiplayer();
    void garagePanelDragRacing();
    void PositiveBtnClick();
    void NegativeBtnClick();
    void DragRaceDifficulty(int difficulty);
    void CheckInternetopenWorldMP();
    void MultiplayerRewardAdOW();
    void MultiplayerRewardAdDragRace();
    void CheckifOWMPUnlocked();
    void CheckifDragRaceMPUnlocked();

    void onStart() override;
};
