#pragma once
#include <memory>
#include <vector>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Button;
class Texture;
}  // namespace hy
class truckStats;
class Customizations;
class LevelSpecificVehicles;
class vehicleStatsUI;

/// The garage: vehicle selection and customisation screens, opened by the main menu in one of three
/// kinds (main-menu, open-world or mission garage), with the navigation between them and back.
class customizationPanel : public hy::Component {
public:
    static inline hy::Ref<customizationPanel> instance;

    hy::Ref<hy::Object> selectedVehicle;
    hy::Ref<truckStats> selectedTruckStats;
    hy::Ref<Customizations> selectedTruckCustomizations;
    int vehicleNo = 0;
    hy::Ref<hy::Object> vehicleButtonsGaragePanel;
    hy::List<hy::Ref<hy::Button>> vehicleButtonsGarage;
    hy::Ref<hy::Object> vehicleButtonsModePanel;
    hy::List<hy::Ref<hy::Button>> vehicleButtonsModes;
    std::vector<std::shared_ptr<hy::Texture>> vehicleButtonsimages;
    hy::Ref<hy::Object> vehicleButtonsOpeWorldPanel;
    hy::List<hy::Ref<hy::Button>> vehicleButtonsOpenWorld;
    hy::Ref<hy::Object> customizationpanel;
    hy::Ref<hy::Object> carSelectionpanel;
    bool MainMenuGarage = true;
    bool OpenWorldGarage = false;
    bool OtherWorldGarage = false;
    hy::Ref<hy::Object> Panels;
    hy::List<hy::Ref<hy::Object>> SelectedCustomizationButtons;
    hy::List<hy::Ref<hy::Object>> unSelectedCustomizationButtons;
    hy::Ref<hy::Object> Apply;
    hy::List<hy::Ref<hy::Object>> Buttons;
    int currentBodyColorSelected = 0, currentWheelSelected = 0, currentWindowSelected = 0, currentLightSelected = 0,
        currentDecalSelected = 0;
    int customizationVlaue = 0;
    hy::Ref<hy::Object> HighlightedButton;
    hy::Ref<hy::Object> SaveChanges;
    hy::Ref<hy::Object> DriveNow;
    hy::List<hy::Ref<hy::Button>> BackBtn;
    std::shared_ptr<hy::Texture> bodyColorSprite, WindowColorSprite;
    hy::Ref<hy::Object> customizeButton, upgradeButton;
    hy::Ref<LevelSpecificVehicles> _levelSpecificVehicles;
    /// The garage's stats panels; the engine upgrades use the first one's table.
    hy::List<hy::Ref<vehicleStatsUI>> VehicleStatsPanels;

    void DisplayVehicles();
    void SelectVehicle(int value);
    /// Shows the "OnShow" mark of the vehicle buttons of the vehicle `value`, and hides the others'.
    void markVehicleOnShow(int value);
    hy::Routine ActivatePanels();
    void BackBtninCustomization();
    void BackToVehicleSelection();
    void backBtnMainMenu();
    void backBtnAfterMode();
    void showCoinsAndSettings();
    void DisableAll();
    /// Drops every preview by applying the shown vehicle's stored choices again.
    void defaultSettings();

    // ---- Customisation categories and the option grid ----
    /// Opens category `value` (0 body colour, 1 wheels, 2 window tint, 3 light set, 4 decal) for the vehicle
    /// on show.
    void StartCustomizations(int value);
    void ApplyButtonListeners();
    void HighlightButton();
    void ResetToUnlockedCustomizations();
    void UnlockStatus(int selected);
    void highlightButton(int value);
    hy::Routine AssignRectTransform(hy::Ref<hy::Object> target);
    void NonInteractableConditions();
    /// The five `current...Selected` fields from the stored choices of the vehicle on show, so that a
    /// prompt or an apply never stores another vehicle's option or a stale one.
    void loadCurrentSelections();

    // ---- Previews and apply ----
    void SetBodyColor(int value);
    void SetWheels(int value);
    void SetWindowsColor(int value);
    void SetLights(int value);
    void SetDecal(int value);
    void apply();
    void QuitPanel();
    void SetSuspensionFront(float value);
    void SetSuspensionRear(float value);
    /// The stored option of a category for the vehicle on show.
    int storedOption(int category) const;
    /// After option `value` of `category` is shown on the vehicle: its button lit, APPLY shown when it is
    /// not the stored one (always, for a category below 0), and the click.
    void previewed(int value, int category);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    /// Wires the vehicle buttons and shows the vehicles for the current garage kind.
    void ApplyButtonListenersVehicles();
    hy::Routine reinitialiseCamera();
    void setBackButtons(void (customizationPanel::*action)());
    void leaveGarageScreens(bool mainMenu);
    bool dragMode() const;
};
