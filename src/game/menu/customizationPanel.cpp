#include "game/menu/customizationPanel.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/levels/LevelSpecificVehicles.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customizations.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/truckStats.h"
#include "game/menu/vehicleStatsUI.h"

using namespace hy;

namespace {
void show(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

bool customizationPanel::dragMode() const { return MenuManager::DragRaceQuickMatch || MenuManager::DragRaceCareer; }

void customizationPanel::onCreate() {
    instance = Ref<customizationPanel>(this);
    if (auto m = MenuManager::instance) m->GaragePanel = objectRef();
}

void customizationPanel::onEnable() {
    show(customizationpanel, false);
    if (auto m = MenuManager::instance) show(m->CoinsAndSettings, false);
    start(reinitialiseCamera());
}

Routine customizationPanel::reinitialiseCamera() {
    co_await seconds(0.1f);
    auto m = MenuManager::instance;
    Ref<CameraRot> rot = m && m->Camera ? m->Camera->get<CameraRot>() : Ref<CameraRot>();
    if (rot) rot->setEnabled(false);
    co_await seconds(0.1f);
    if (rot) rot->setEnabled(true);
}

void customizationPanel::onDisable() {
    show(vehicleButtonsGaragePanel, false);
    show(vehicleButtonsModePanel, false);
    show(vehicleButtonsOpeWorldPanel, false);
}

Routine customizationPanel::ActivatePanels() {
    co_await seconds(0.2f);
    if (auto self = instance) show(self->carSelectionpanel, true);
}

void customizationPanel::setBackButtons(void (customizationPanel::*action)()) {
    // Every back button carries exactly one action.
    for (auto& b : BackBtn)
        if (b) {
            b->onClick.clear();
            b->onClick.add(this, action);
        }
}

void customizationPanel::BackBtninCustomization() {
    setBackButtons(OtherWorldGarage ? &customizationPanel::backBtnAfterMode
                                    : &customizationPanel::BackToVehicleSelection);
}

void customizationPanel::BackToVehicleSelection() {
    show(customizeButton, true);
    show(upgradeButton, dragMode());
    show(DriveNow, false);
    show(customizationpanel, false);
    show(carSelectionpanel, true);
    if (auto m = MenuManager::instance)
        if (m->Camera)
            if (auto rot = m->Camera->get<CameraRot>()) rot->counter = 0;
    if (!selectedTruckCustomizations) {
        selectedTruckCustomizations = Customizations::instance;
        if (selectedTruckCustomizations) selectedTruckStats = selectedTruckCustomizations->get<truckStats>();
    }
    // Re-enabling applies the stored choices again, which drops an unapplied preview.
    if (selectedTruckCustomizations) {
        selectedTruckCustomizations->setEnabled(false);
        selectedTruckCustomizations->setEnabled(true);
    }
    setBackButtons(&customizationPanel::backBtnMainMenu);
}

void customizationPanel::leaveGarageScreens(bool mainMenuOnly) {
    auto m = MenuManager::instance;
    if (!m) return;
    if (MainMenuGarage && mainMenuOnly) {
        show(m->ModeSelection, false);
        show(m->LevelSelection, false);
        show(m->MainMenuPanel, true);
    } else if (OpenWorldGarage) {
        show(m->ModeSelection, !dragMode());
        show(m->LevelSelection, dragMode());
    } else if (OtherWorldGarage) {
        show(m->ModeSelection, false);
        show(m->LevelSelection, true);
    }
}

void customizationPanel::backBtnMainMenu() {
    auto m = MenuManager::instance;
    if (m) {
        for (auto& v : m->vehicles) show(v, false);
        if (auto v = m->ensureVehicle(m->storedVehicleIndex())) v->setActive(true);
        show(m->GaragePanel, false);
    }
    show(customizationpanel, false);
    show(carSelectionpanel, false);
    leaveGarageScreens(true);
    if (m) m->PositiveBtnClick();
}

void customizationPanel::backBtnAfterMode() {
    auto m = MenuManager::instance;
    if (m) {
        for (auto& v : m->vehicles) show(v, false);
        int v = OpenWorldGarage ? m->storedVehicleIndex() : 0;
        if (auto o = m->ensureVehicle(v)) o->setActive(true);
    }
    show(customizationpanel, false);
    show(carSelectionpanel, false);
    if (m) m->PositiveBtnClick();
    leaveGarageScreens(false);
    if (m) show(m->GaragePanel, false);
}

void customizationPanel::showCoinsAndSettings() {
    if (auto m = MenuManager::instance) show(m->CoinsAndSettings, true);
}

void customizationPanel::DisableAll() { show(Panels, false); }

void customizationPanel::defaultSettings() {
    if (auto c = Customizations::instance) c->DefaultCustomizations();
}

void customizationPanel::DisplayVehicles() { ApplyButtonListenersVehicles(); }

void customizationPanel::ApplyButtonListenersVehicles() {
    auto m = MenuManager::instance;
    if (BackBtn.count() > 1 && BackBtn[1]) BackBtn[1]->object().setActive(false);
    for (auto* list : {&vehicleButtonsModes, &vehicleButtonsGarage, &vehicleButtonsOpenWorld})
        for (auto& b : *list)
            if (b) {
                b->onClick.clear();
                b->object().setActive(false);
            }
    auto picture = [&](Button& b, int i) {
        if (i < 0 || i >= int(vehicleButtonsimages.size())) return;
        if (auto img = b.object().get<Image>()) img->texture = vehicleButtonsimages[size_t(i)];
    };
    if (MainMenuGarage) {
        show(vehicleButtonsGaragePanel, true);
        show(vehicleButtonsModePanel, false);
        show(vehicleButtonsOpeWorldPanel, false);
        for (int i = 0; i < vehicleButtonsGarage.count(); ++i) {
            auto& b = vehicleButtonsGarage[size_t(i)];
            if (!b) continue;
            Ref<customizationPanel> self(this);
            b->onClick.add([self, i] {
                if (auto* p = self.tryGet()) p->SelectVehicle(i);
            });
            b->object().setActive(true);
            picture(*b, i);
        }
        show(DriveNow, false);
        SelectVehicle(m ? m->storedVehicleIndex() : 0);
        setBackButtons(&customizationPanel::backBtnMainMenu);
        if (BackBtn.count() > 1 && BackBtn[1]) BackBtn[1]->object().setActive(true);
        return;
    }
    std::vector<int> ow = _levelSpecificVehicles ? _levelSpecificVehicles->OWVehicleIDs : std::vector<int>{};
    if (OpenWorldGarage) {
        show(vehicleButtonsOpeWorldPanel, true);
        show(vehicleButtonsGaragePanel, false);
        show(vehicleButtonsModePanel, false);
        for (int i = 0; i < vehicleButtonsOpenWorld.count(); ++i)
            for (size_t j = 0; j < ow.size(); ++j)
                if (ow[j] == i && j < vehicleButtonsOpenWorld.size() && vehicleButtonsOpenWorld[j]) {
                    auto& b = vehicleButtonsOpenWorld[j];
                    Ref<customizationPanel> self(this);
                    b->onClick.add([self, i] {
                        if (auto* p = self.tryGet()) p->SelectVehicle(i);
                    });
                    b->object().setActive(true);
                    picture(*b, i);
                }
        show(DriveNow, false);
        if (m && (MenuManager::openWorld || MenuManager::DragRaceQuickMatch || MenuManager::DragRaceCareer ||
                  MenuManager::OpenWorldMultiplayer)) {
            for (int i = 0; i < m->vehicleTemplates.count(); ++i) {
                bool listed = std::find(ow.begin(), ow.end(), i) != ow.end();
                if (listed)
                    m->ensureVehicle(i);
                else if (i < m->vehicles.count() && m->vehicles[size_t(i)])
                    m->vehicles[size_t(i)]->setActive(false);
            }
        }
        setBackButtons(&customizationPanel::backBtnAfterMode);
        SelectVehicle(m ? m->storedVehicleIndex() : 0);
        show(customizeButton, true);
        show(upgradeButton, dragMode());
        show(DriveNow, true);
        return;
    }
    // Mission garage: the level's own vehicle only.
    show(vehicleButtonsGaragePanel, false);
    show(vehicleButtonsOpeWorldPanel, false);
    show(DriveNow, true);
    show(upgradeButton, dragMode());
    setBackButtons(&customizationPanel::backBtnAfterMode);
    const std::vector<int>* list = nullptr;
    if (_levelSpecificVehicles) {
        auto& l = *_levelSpecificVehicles;
        list = MenuManager::cargoDelivery    ? &l.CDVehicleIDs
               : MenuManager::garbageTruck   ? &l.GTVehicleIDs
               : MenuManager::carTransporter ? &l.CTVehicleIDs
               : MenuManager::towTruck       ? &l.TTVehicleIDs
               : MenuManager::oilTanker      ? &l.OTVehicleIDs
                                             : nullptr;
    }
    if (!list || !m) return;
    int level = m->SelectedLevel;
    int v = level >= 0 && level < int(list->size()) ? (*list)[size_t(level)] : 0;
    for (int i = 0; i < m->vehicleTemplates.count(); ++i) {
        if (i == v) {
            if (auto o = m->ensureVehicle(i)) o->setActive(true);
        } else if (i < m->vehicles.count() && m->vehicles[size_t(i)]) {
            m->vehicles[size_t(i)]->setActive(false);
        }
    }
}

void customizationPanel::SelectVehicle(int value) {
    auto m = MenuManager::instance;
    if (!m) return;
    if (m->Coins) m->Coins->text = std::to_string(prefs::getInt(MenuKeys::Coins));
    for (int i = 0; i < m->vehicleTemplates.count(); ++i) {
        if (i < m->vehicles.count() && m->vehicles[size_t(i)]) m->vehicles[size_t(i)]->setActive(false);
        if (i == value)
            if (auto o = m->ensureVehicle(i)) o->setActive(true);
    }
    if (auto a = AudioManager::instance) a->Play(MenuSounds::Positivebtn);
}
