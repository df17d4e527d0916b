/*
 * Runs the garage screens over the vehicles MenuManager holds: picking a vehicle, trying options
 * on it and storing them. DisplayVehicles wires the vehicle buttons for the garage kind, a press
 * leads to SelectVehicle, and the vehicle on show is then reached through
 * Customizations::instance. StartCustomizations sets the category and loads the stored choices,
 * and ApplyButtonListeners ties the grid buttons to that category's preview. A preview changes the
 * vehicle and a `current...Selected` field but no preference; apply stores the field of the open
 * category. The back buttons hold one action at a time, swapped as the player moves between
 * screens.
 */
#include "game/menu/customizationPanel.h"

#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/levels/LevelSpecificVehicles.h"
#include "game/levels/Show.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customizations.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Wallet.h"
#include "game/menu/truckStats.h"
#include "game/menu/vehicleStatsUI.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleManager.h"

using namespace hy;

// Drag races reuse the open-world garage with two differences that hang on this test: the upgrade
// button is offered, and leaving goes to level selection, not mode selection.
bool customizationPanel::dragMode() const { return MenuManager::DragRaceQuickMatch || MenuManager::DragRaceCareer; }

// Registers the panel in both directions: `instance` for static access, and GaragePanel so that
// the menu can show and hide this object. Without a MenuManager at this moment, GaragePanel is not
// set here.
void customizationPanel::onCreate() {
    instance = Ref<customizationPanel>(this);
    if (auto m = MenuManager::instance) m->GaragePanel = objectRef();
}

void customizationPanel::onEnable() {
    setShown(customizationpanel, false);
    if (auto m = MenuManager::instance) setShown(m->CoinsAndSettings, false);
    start(reinitialiseCamera());
}

// Switches the camera's rotation component off and on again, with a pause on each side of the
// switch-off. The component is looked up after the first pause, and a menu without a camera or
// without CameraRot passes through with no effect.
Routine customizationPanel::reinitialiseCamera() {
    co_await seconds(0.1f);
    auto m = MenuManager::instance;
    Ref<CameraRot> rot = m && m->Camera ? m->Camera->get<CameraRot>() : Ref<CameraRot>();
    if (rot) rot->setEnabled(false);
    co_await seconds(0.1f);
    if (rot) rot->setEnabled(true);
}

void customizationPanel::onDisable() {
    setShown(vehicleButtonsGaragePanel, false);
    setShown(vehicleButtonsModePanel, false);
    setShown(vehicleButtonsOpeWorldPanel, false);
}

// After the pause the panel is reached through `instance`, not `this`, so no member of this object
// is used once the routine resumes.
Routine customizationPanel::ActivatePanels() {
    co_await seconds(0.2f);
    if (auto self = instance) setShown(self->carSelectionpanel, true);
}

// The last call decides what every back button does. Opening a category and returning therefore
// replaces the action twice: BackToVehicleSelection is put on by BackBtninCustomization, and
// itself puts on backBtnMainMenu.
void customizationPanel::setBackButtons(void (customizationPanel::*action)()) {
    // Every back button carries exactly one action.
    for (auto& b : BackBtn)
        if (b) {
            // Without the clear, a press would also run the action of the screen shown before.
            b->onClick.clear();
            b->onClick.add(this, action);
        }
}

// A mission garage has no vehicle buttons to go back to, so its back button leaves the garage
// altogether; the other kinds return to the vehicle selection first.
void customizationPanel::BackBtninCustomization() {
    setBackButtons(OtherWorldGarage ? &customizationPanel::backBtnAfterMode
                                    : &customizationPanel::BackToVehicleSelection);
}

void customizationPanel::BackToVehicleSelection() {
    setShown(customizeButton, true);
    setShown(upgradeButton, dragMode());
    setShown(DriveNow, false);
    setShown(customizationpanel, false);
    setShown(carSelectionpanel, true);
    if (auto m = MenuManager::instance)
        if (m->Camera)
            if (auto rot = m->Camera->get<CameraRot>()) rot->counter = 0;
    // StartCustomizations normally fills these two fields. This is the fallback for a return
    // without it, and takes the customisations currently registered.
    if (!selectedTruckCustomizations) {
        selectedTruckCustomizations = Customizations::instance;
        if (selectedTruckCustomizations) selectedTruckStats = selectedTruckCustomizations->get<truckStats>();
    }
    // Re-enabling applies the stored choices again, which drops an unapplied preview.
    if (selectedTruckCustomizations) {
        selectedTruckCustomizations->setEnabled(false);
        selectedTruckCustomizations->setEnabled(true);
    }
    // Serves the open-world garage as well: backBtnMainMenu ends in leaveGarageScreens, which
    // picks the screen by garage kind.
    setBackButtons(&customizationPanel::backBtnMainMenu);
}

// Chooses the menu screen that follows the garage. The kinds are tested in order and the first
// match wins. With `mainMenuOnly` false, as backBtnAfterMode passes it, MainMenuGarage is ignored
// and only the two other kinds can match; if none does, the menu screens stay as they are.
void customizationPanel::leaveGarageScreens(bool mainMenuOnly) {
    auto m = MenuManager::instance;
    if (!m) return;
    if (MainMenuGarage && mainMenuOnly) {
        setShown(m->ModeSelection, false);
        setShown(m->LevelSelection, false);
        setShown(m->MainMenuPanel, true);
    } else if (OpenWorldGarage) {
        setShown(m->ModeSelection, !dragMode());
        setShown(m->LevelSelection, dragMode());
    } else if (OtherWorldGarage) {
        setShown(m->ModeSelection, false);
        setShown(m->LevelSelection, true);
    }
}

// Leaves from the vehicle selection. SelectVehicle stores no index, so a vehicle that was only
// looked at is replaced here by the stored one.
void customizationPanel::backBtnMainMenu() {
    auto m = MenuManager::instance;
    if (m) {
        for (auto& v : m->vehicles) setShown(v, false);
        // Must follow the loop above, which would otherwise hide this vehicle too.
        if (auto v = m->ensureVehicle(m->storedVehicleIndex())) v->setActive(true);
        // onCreate made GaragePanel this component's own object, so this hides the garage itself.
        setShown(m->GaragePanel, false);
    }
    setShown(customizationpanel, false);
    setShown(carSelectionpanel, false);
    leaveGarageScreens(true);
    if (m) m->PositiveBtnClick();
}

void customizationPanel::backBtnAfterMode() {
    auto m = MenuManager::instance;
    if (m) {
        for (auto& v : m->vehicles) setShown(v, false);
        // Only the open-world garage goes back to the stored vehicle; after a mission garage,
        // which showed the level's vehicle, vehicle 0 is put on show.
        int v = OpenWorldGarage ? m->storedVehicleIndex() : 0;
        if (auto o = m->ensureVehicle(v)) o->setActive(true);
    }
    setShown(customizationpanel, false);
    setShown(carSelectionpanel, false);
    if (m) m->PositiveBtnClick();
    leaveGarageScreens(false);
    if (m) setShown(m->GaragePanel, false);
}

// Counterpart of onEnable, which hides the same object while the garage is open.
void customizationPanel::showCoinsAndSettings() {
    if (auto m = MenuManager::instance) setShown(m->CoinsAndSettings, true);
}

void customizationPanel::DisableAll() { setShown(Panels, false); }

void customizationPanel::defaultSettings() {
    if (auto c = Customizations::instance) c->DefaultCustomizations();
}

// The garage kind flags have to be set before this call, because the wiring reads them here and
// does not follow later changes.
void customizationPanel::DisplayVehicles() { ApplyButtonListenersVehicles(); }

// Resets all three button sets, then wires the set of the current kind: MainMenuGarage is tested
// first, OpenWorldGarage second, and anything else counts as a mission garage. The first two end
// up in SelectVehicle with the stored index; the mission garage activates its vehicle directly.
void customizationPanel::ApplyButtonListenersVehicles() {
    auto m = MenuManager::instance;
    for (auto* list : {&vehicleButtonsModes, &vehicleButtonsGarage, &vehicleButtonsOpenWorld})
        for (auto& b : *list)
            if (b) {
                // Listeners add up, so a second visit without this would run SelectVehicle twice
                // for one press.
                b->onClick.clear();
                b->object().setActive(false);
            }
    // `i` is a vehicle number, not a button position; the two differ in the open-world set. A
    // vehicle without a picture leaves the button's image as it is.
    auto picture = [&](Button& b, int i) {
        if (i < 0 || i >= int(vehicleButtonsimages.size())) return;
        if (auto img = b.object().get<Image>()) img->texture = vehicleButtonsimages[size_t(i)];
    };
    if (MainMenuGarage) {
        setShown(vehicleButtonsGaragePanel, true);
        setShown(vehicleButtonsModePanel, false);
        setShown(vehicleButtonsOpeWorldPanel, false);
        for (int i = 0; i < vehicleButtonsGarage.count(); ++i) {
            auto& b = vehicleButtonsGarage[size_t(i)];
            if (!b) continue;
            // The listener holds a reference and asks tryGet at the press, so a press after the
            // panel has gone does nothing.
            Ref<customizationPanel> self(this);
            b->onClick.add([self, i] {
                if (auto* p = self.tryGet()) p->SelectVehicle(i);
            });
            b->object().setActive(true);
            picture(*b, i);
        }
        setShown(DriveNow, false);
        SelectVehicle(m ? m->storedVehicleIndex() : 0);
        setBackButtons(&customizationPanel::backBtnMainMenu);
        return;
    }
    std::vector<int> ow = _levelSpecificVehicles ? _levelSpecificVehicles->OWVehicleIDs : std::vector<int>{};
    if (OpenWorldGarage) {
        setShown(vehicleButtonsOpeWorldPanel, true);
        setShown(vehicleButtonsGaragePanel, false);
        setShown(vehicleButtonsModePanel, false);
        // Button `j` stands for the vehicle numbered ow[j], and the listener captures that vehicle
        // number. With ten buttons and OWVehicleIDs {4, 7}, button 0 selects vehicle 4, button 1
        // selects vehicle 7, and the other eight stay hidden from the reset above.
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
        setShown(DriveNow, false);
        if (m && (MenuManager::openWorld || MenuManager::DragRaceQuickMatch || MenuManager::DragRaceCareer ||
                  MenuManager::OpenWorldMultiplayer)) {
            // Asks ensureVehicle for every listed vehicle ahead of the selection and hides those
            // off the list. `vehicles` may be shorter than `vehicleTemplates`, hence the index
            // test before it is read.
            for (int i = 0; i < m->vehicleTemplates.count(); ++i) {
                bool listed = std::find(ow.begin(), ow.end(), i) != ow.end();
                if (listed)
                    m->ensureVehicle(i);
                else if (i < m->vehicles.count() && m->vehicles[size_t(i)])
                    m->vehicles[size_t(i)]->setActive(false);
            }
        }
        setBackButtons(&customizationPanel::backBtnAfterMode);
        // Comes after the loop above, as SelectVehicle hides whatever is active and leaves just
        // the stored vehicle on show.
        SelectVehicle(m ? m->storedVehicleIndex() : 0);
        setShown(customizeButton, true);
        setShown(upgradeButton, dragMode());
        setShown(DriveNow, true);
        return;
    }
    // Mission garage: the level's own vehicle only.
    setShown(vehicleButtonsGaragePanel, false);
    setShown(vehicleButtonsOpeWorldPanel, false);
    setShown(DriveNow, true);
    setShown(upgradeButton, dragMode());
    setBackButtons(&customizationPanel::backBtnAfterMode);
    const std::vector<int>* list = nullptr;
    if (_levelSpecificVehicles) {
        auto& l = *_levelSpecificVehicles;
        // The first mode flag that is set decides the list. With none set the list is null, and
        // the vehicles are left as they are.
        list = MenuManager::cargoDelivery    ? &l.CDVehicleIDs
               : MenuManager::garbageTruck   ? &l.GTVehicleIDs
               : MenuManager::carTransporter ? &l.CTVehicleIDs
               : MenuManager::towTruck       ? &l.TTVehicleIDs
               : MenuManager::oilTanker      ? &l.OTVehicleIDs
                                             : nullptr;
    }
    if (!list || !m) return;
    int level = m->SelectedLevel;
    // The list holds one vehicle number per level. For {2, 5}, level 1 gives vehicle 5, while
    // level 2 or -1 is out of range and falls back to vehicle 0.
    int v = level >= 0 && level < int(list->size()) ? (*list)[size_t(level)] : 0;
    // Bypasses SelectVehicle, so the coin text and the `current...Selected` fields are not
    // refreshed here; StartCustomizations loads the fields when a category is opened.
    for (int i = 0; i < m->vehicleTemplates.count(); ++i) {
        if (i == v) {
            if (auto o = m->ensureVehicle(i)) o->setActive(true);
        } else if (i < m->vehicles.count() && m->vehicles[size_t(i)]) {
            m->vehicles[size_t(i)]->setActive(false);
        }
    }
}

// Swaps the vehicle on show and brings the coin text, the selection fields and the button marks in
// line with it. A value that matches no template activates nothing. The choice is not stored here.
void customizationPanel::SelectVehicle(int value) {
    auto m = MenuManager::instance;
    if (!m) return;
    if (m->Coins) m->Coins->text = std::to_string(wallet::coins());
    for (int i = 0; i < m->vehicleTemplates.count(); ++i) {
        if (i < m->vehicles.count() && m->vehicles[size_t(i)]) m->vehicles[size_t(i)]->setActive(false);
        if (i == value)
            if (auto o = m->ensureVehicle(i)) o->setActive(true);
    }
    // The fields follow the vehicle now on show.
    loadCurrentSelections();
    // Marks are set last, by vehicle number, so that both button sets agree whichever of them was
    // pressed.
    markVehicleOnShow(value);
    if (auto a = AudioManager::instance) a->Play(MenuSounds::Positivebtn);
}

// In the garage set the button position is the vehicle number; in the open-world set it goes
// through OWVehicleIDs. With OWVehicleIDs {4, 7} and `value` 7, garage button 7 and open-world
// button 1 are marked. Buttons without an "OnShow" child are skipped.
void customizationPanel::markVehicleOnShow(int value) {
    const std::vector<int> ow = _levelSpecificVehicles ? _levelSpecificVehicles->OWVehicleIDs : std::vector<int>{};
    auto mark = [](const Ref<Button>& b, bool on) {
        if (b)
            if (auto m = b->object().findChild("OnShow")) m->setActive(on);
    };
    for (int i = 0; i < vehicleButtonsGarage.count(); ++i) mark(vehicleButtonsGarage[size_t(i)], i == value);
    for (size_t j = 0; j < vehicleButtonsOpenWorld.size(); ++j)
        mark(vehicleButtonsOpenWorld[j], j < ow.size() && ow[j] == value);
}

// ---- Customisation categories and the option grid ------------------------------------------------

namespace {
// The position is the category number, and the same order is relied on by `previews` and `counts`
// in ApplyButtonListeners, by the switch in apply and by the tab lists. The words are part of the
// preference names, so changing one cuts players off from their stored choices.
const char* const kCategoryKeys[] = {"Color", "Wheels", "Window", "Lights", "Decals"};

void setInteractable(const Ref<Object>& tab, bool on) {
    if (!tab) return;
    if (auto b = tab->getInChildren<Button>(true)) b->interactable = on;
}
// Gives an empty reference for a missing object or an index out of range. imageOf accepts that in
// turn, so imageOf(childAt(b, 1)) needs no tests in between.
Ref<Object> childAt(const Ref<Object>& o, int i) {
    if (!o || i < 0 || i >= o->childCount()) return {};
    return o->child(i);
}
void showChild(const Ref<Object>& o, int i, bool on) {
    if (auto c = childAt(o, i)) c->setActive(on);
}
Ref<Image> imageOf(const Ref<Object>& o) { return o ? o->get<Image>() : Ref<Image>(); }
}  // namespace

// Builds the preference name from the vehicle and the category: vehicle 3 with category 1 reads
// "Vehicle3Wheels". It depends on `vehicleNo`, which must already match the vehicle on show. A
// category outside 0 to 4 gives option 0.
int customizationPanel::storedOption(int category) const {
    if (category < 0 || category > 4) return 0;
    return prefs::getInt("Vehicle" + std::to_string(vehicleNo) + kCategoryKeys[category]);
}

void customizationPanel::loadCurrentSelections() {
    // Comes before the reads below, since storedOption puts `vehicleNo` into the names. With no
    // customisations registered, the previous number stays in use.
    if (auto c = Customizations::instance) vehicleNo = c->ID;
    currentBodyColorSelected = storedOption(0);
    currentWheelSelected = storedOption(1);
    currentWindowSelected = storedOption(2);
    currentLightSelected = storedOption(3);
    currentDecalSelected = storedOption(4);
}

// Does not fill the option grid. ApplyButtonListeners and HighlightButton both read
// `customizationVlaue`, so they have to run after this call to match the new category.
void customizationPanel::StartCustomizations(int value) {
    auto c = Customizations::instance;
    auto m = MenuManager::instance;
    vehicleNo = c ? c->ID : 0;
    // The customisation ID doubles as the index into `vehicles`; outside the list the selected
    // vehicle is empty, and the two fields below keep their earlier values.
    selectedVehicle =
        m && vehicleNo >= 0 && vehicleNo < m->vehicles.count() ? m->vehicles[size_t(vehicleNo)] : Ref<Object>();
    if (selectedVehicle) {
        selectedTruckStats = selectedVehicle->get<truckStats>();
        selectedTruckCustomizations = selectedVehicle->get<Customizations>();
    }
    setShown(Panels, true);
    customizationVlaue = value;
    // The tab shows the vehicle's stored look, so every field starts from what is stored.
    loadCurrentSelections();
    // Puts the stored look back on the vehicle, so that a preview left over from another category
    // does not stay on it.
    if (c) ResetToUnlockedCustomizations();
    setShown(upgradeButton, false);
    setShown(customizeButton, false);
    if (auto a = AudioManager::instance) a->Play(MenuSounds::Positivebtn);
}

namespace {
/// Gives the vehicle's paintable body materials `color` and, when there is one, the picture `decal`.
void paintBody(const Ref<Customizations>& c, Color color, const std::shared_ptr<Texture>* decal) {
    if (!c || !c->_truckStats) return;
    for (auto& mat : c->_truckStats->ChangeableMainBody)
        if (mat) {
            mat->setColor(color);
            if (decal) mat->setMainTexture(*decal);
        }
}
}  // namespace

// Applies the stored choices to the vehicle and locks or unlocks the tabs. The body wears either
// paint or a decal: SelectedTextureCustomizations, written by apply, is 0 for paint and 1 for a
// decal, so at most one of the two body branches runs.
void customizationPanel::ResetToUnlockedCustomizations() {
    auto c = Customizations::instance;
    if (!c) return;
    auto key = [&](const char* k) { return c->key(k); };
    if (unSelectedCustomizationButtons.count() > 4) setShown(unSelectedCustomizationButtons[4], c->hasDecals);
    int texMode = prefs::getInt(key("SelectedTextureCustomizations"));
    if (c->BodyColorCustomization && texMode == 0) {
        int col = prefs::getInt(key("Color"));
        // The stored index is checked against this vehicle's own colours; one that does not fit
        // leaves the paint alone. Decals[0] is the plain body's picture and takes the place of a
        // decal shown earlier.
        if (col >= 0 && col < int(c->BodyColors.size()))
            paintBody(c, c->BodyColors[size_t(col)], c->hasDecals && !c->Decals.empty() ? &c->Decals[0] : nullptr);
        c->showDecal(-1);
    }
    // A tab beyond the list comes back empty, which setInteractable ignores.
    auto tab = [&](int i) {
        return i < unSelectedCustomizationButtons.count() ? unSelectedCustomizationButtons[size_t(i)] : Ref<Object>();
    };
    if (c->WheelCustomization) {
        c->wheelindex = prefs::getInt(key("Wheels"));
        c->setWheels(c->wheelindex);
        setInteractable(tab(1), true);
    } else if (MenuManager::instance) {
        // The index is still read for a vehicle whose wheels cannot be changed, but the wheels are
        // not touched and the tab is locked.
        c->wheelindex = prefs::getInt(key("Wheels"));
        setInteractable(tab(1), false);
    }
    if (c->WindowColorCustomization) {
        int w = prefs::getInt(key("Window"));
        if (w >= 0 && w < int(c->WindowColors.size()) && c->_truckStats)
            for (auto& mat : c->_truckStats->ChangeableWindows)
                if (mat) mat->setColor(c->WindowColors[size_t(w)]);
        setInteractable(tab(2), true);
    }
    if (c->LightCustomization) {
        c->SelectedLights = prefs::getInt(key("Lights"));
        c->setLights(c->SelectedLights);
        setInteractable(tab(3), true);
    }
    if (c->hasDecals && texMode == 1) {
        int d = prefs::getInt(key("Decals"));
        // White replaces the paint, so no earlier body colour stays on the materials under the
        // decal.
        if (d >= 0 && d < int(c->Decals.size())) paintBody(c, Color(1, 1, 1, 1), &c->Decals[size_t(d)]);
        c->showDecal(d);
    }
}

// Fills the grid for the open category: each button gets that category's preview, its pictures,
// and is shown only if the vehicle has an option with its number. Needs `customizationVlaue` and
// `vehicleNo` from StartCustomizations.
void customizationPanel::ApplyButtonListeners() {
    auto c = Customizations::instance;
    Ref<customizationPanel> self(this);
    // Indexed by category, so the order must stay that of kCategoryKeys.
    void (customizationPanel::*previews[])(int) = {&customizationPanel::SetBodyColor, &customizationPanel::SetWheels,
                                                   &customizationPanel::SetWindowsColor, &customizationPanel::SetLights,
                                                   &customizationPanel::SetDecal};
    // Keeps the index within both five-entry tables; a category of 7 is treated as 4.
    int cat = std::clamp(customizationVlaue, 0, 4);
    size_t count = 0;
    if (c) {
        size_t counts[] = {c->BodyColors.size(), c->wheelSelection.size(), c->WindowColors.size(), c->Lights.size(),
                           c->Decals.size()};
        count = counts[cat];
    }
    int storedColour = c ? prefs::getInt(c->key("Color")) : 0;
    for (int i = 0; i < Buttons.count(); ++i) {
        auto& b = Buttons[size_t(i)];
        if (!b) continue;
        auto button = b->get<Button>();
        if (button) {
            button->onClick.clear();
            auto preview = previews[cat];
            button->onClick.add([self, preview, i] {
                if (auto* p = self.tryGet()) (p->*preview)(i);
            });
        }
        // With twelve buttons and five wheel sets, buttons 0 to 4 are shown and 5 to 11 hidden.
        // Without customisations `shown` is false for all, which is why `c` can be used untested
        // further down.
        bool shown = c && size_t(i) < count;
        b->setActive(shown);
        if (!shown) continue;
        // The code relies on the order of a button's children: 0 is the back, 1 the swatch, and 2
        // to 4 are the marks that UnlockStatus switches.
        auto swatch = imageOf(childAt(b, 1));
        auto back = childAt(b, 0);
        auto backImg = imageOf(back);
        switch (cat) {
            case 0:
                if (swatch) {
                    swatch->texture = bodyColorSprite;
                    swatch->color = c->BodyColors[size_t(i)];
                }
                setShown(back, true);
                if (backImg) backImg->texture = bodyColorSprite;
                break;
            case 1:
                if (swatch) {
                    swatch->texture = size_t(i) < c->wheelSelectionImages.size() ? c->wheelSelectionImages[size_t(i)]
                                                                                 : bodyColorSprite;
                    swatch->color = Color(1, 1, 1, 1);
                }
                setShown(back, true);
                if (backImg) backImg->texture = bodyColorSprite;
                break;
            case 2:
                if (swatch) {
                    swatch->texture = WindowColorSprite;
                    Color w = c->WindowColors[size_t(i)];
                    // The tint's own alpha is replaced by 1, so a nearly clear window colour still
                    // shows as a solid swatch.
                    swatch->color = Color(w.r, w.g, w.b, 1);
                }
                setShown(back, false);
                break;
            case 3:
                if (swatch) {
                    auto pic = size_t(i) < c->lightsSprite.size() ? c->lightsSprite[size_t(i)] : nullptr;
                    swatch->texture = pic ? pic : bodyColorSprite;
                    swatch->color = Color(1, 1, 1, 1);
                }
                setShown(back, true);
                if (backImg) backImg->texture = bodyColorSprite;
                break;
            default:
                // Decal 0 means the stored paint on the plain body, so its swatch shows that
                // colour, or white when the stored index does not fit this vehicle.
                if (i == 0) {
                    if (swatch) {
                        swatch->texture = bodyColorSprite;
                        swatch->color = storedColour >= 0 && storedColour < int(c->BodyColors.size())
                                            ? c->BodyColors[size_t(storedColour)]
                                            : Color(1, 1, 1, 1);
                    }
                    setShown(back, false);
                } else if (swatch) {
                    showChild(b, 1, true);
                    swatch->texture = size_t(i) < c->DecalsPics.size() ? c->DecalsPics[size_t(i)] : nullptr;
                    swatch->preserveAspect = false;
                    swatch->color = Color(1, 1, 1, 1);
                }
                break;
        }
    }
    // Runs once the grid is filled: it marks the stored option and hides Apply, since nothing
    // differs from the stored choice yet.
    UnlockStatus(storedOption(cat));
}

// Moves the mark (child 3) to the `selected` button and takes it off the others. Apply is hidden
// only when that button exists; otherwise it stays as it was.
void customizationPanel::UnlockStatus(int selected) {
    for (int a = 0; a < Buttons.count(); ++a) {
        auto& b = Buttons[size_t(a)];
        if (!b) continue;
        for (int k : {2, 3, 4}) showChild(b, k, false);
        if (a == selected) {
            showChild(b, 3, true);
            start(AssignRectTransform(b));
            setShown(Apply, false);
        }
    }
}

// Moves the frame around an option button. HighlightButton, which differs by its capital, switches
// the category tabs instead.
void customizationPanel::highlightButton(int value) {
    if (value >= 0 && value < Buttons.count()) start(AssignRectTransform(Buttons[size_t(value)]));
}

Routine customizationPanel::AssignRectTransform(Ref<Object> target) {
    co_await seconds(0.1f);
    // Tested after the pause, as the button or the frame may have gone in the meantime.
    if (!target || !HighlightedButton) co_return;
    auto from = target->get<RectTransform>();
    auto to = HighlightedButton->get<RectTransform>();
    if (from && to) {
        // The frame sits in the button's own cell, so it follows the grid's layout.
        HighlightedButton->setParent(target, false);
        // Both anchors at the middle and a zero offset put the frame on the centre of the button,
        // whatever place it had under its previous parent.
        to->anchorMin = {0.5f, 0.5f};
        to->anchorMax = {0.5f, 0.5f};
        to->pivot = from->pivot;
        to->anchoredPosition = {0, 0};
        HighlightedButton->setAsLastSibling();
    }
    HighlightedButton->setActive(true);
}

// Each tab has a selected and an unselected version, of which one is shown: for category 2, the
// selected version of tab 2 and the unselected ones elsewhere. The lists may differ in length, so
// each is checked by itself. The frame stays hidden until AssignRectTransform places it again.
void customizationPanel::HighlightButton() {
    setShown(HighlightedButton, false);
    for (int i = 0; i < std::max(SelectedCustomizationButtons.count(), unSelectedCustomizationButtons.count()); ++i) {
        bool on = i == customizationVlaue;
        if (i < SelectedCustomizationButtons.count()) setShown(SelectedCustomizationButtons[size_t(i)], on);
        if (i < unSelectedCustomizationButtons.count()) setShown(unSelectedCustomizationButtons[size_t(i)], !on);
    }
}

void customizationPanel::NonInteractableConditions() {
    auto c = Customizations::instance;
    if (unSelectedCustomizationButtons.count() > 4)
        setInteractable(unSelectedCustomizationButtons[4], c && c->hasDecals);
}

// ---- Previews and apply ---------------------------------------------------------------------------

namespace {
void click() {
    if (auto a = AudioManager::instance) a->Play(MenuSounds::Positivebtn);
}

/// The vehicle's customisations when `value` is one of the `count` options they offer, else none.
template <class Count>
Ref<Customizations> offering(int value, Count count) {
    // `count` is called only once `c` is known to exist, so the lambdas passed in may use their
    // argument without a test.
    auto c = Customizations::instance;
    return c && value >= 0 && value < int(count(*c)) ? c : Ref<Customizations>();
}
}  // namespace

// With wheel option 2 stored, previewing 3 shows Apply and going back to 2 hides it again.
void customizationPanel::previewed(int value, int category) {
    highlightButton(value);
    setShown(Apply, category < 0 || value != storedOption(category));
    click();
}

// Sets the pattern for the previews: remember the option, show it if the vehicle offers it, then
// call previewed. The field is set even for an option not offered, and nothing is stored until
// apply. Paint also takes a decal off, because the body wears one or the other.
void customizationPanel::SetBodyColor(int value) {
    currentBodyColorSelected = value;
    if (auto c = offering(value, [](Customizations& o) { return o.BodyColors.size(); })) {
        paintBody(c, c->BodyColors[size_t(value)], c->hasDecals && !c->Decals.empty() ? &c->Decals[0] : nullptr);
        c->showDecal(-1);
    }
    previewed(value, 0);
}

void customizationPanel::SetWheels(int value) {
    currentWheelSelected = value;
    if (auto c = offering(value, [](Customizations& o) { return o.wheelSelection.count(); })) c->setWheels(value);
    previewed(value, 1);
}

void customizationPanel::SetWindowsColor(int value) {
    currentWindowSelected = value;
    if (auto c = offering(value, [](Customizations& o) { return o.WindowColors.size(); }); c && c->_truckStats)
        for (auto& mat : c->_truckStats->ChangeableWindows)
            if (mat) mat->setColor(c->WindowColors[size_t(value)]);
    previewed(value, 2);
}

void customizationPanel::SetLights(int value) {
    currentLightSelected = value;
    if (auto c = offering(value, [](Customizations& o) { return o.Lights.count(); })) c->setLights(value);
    previewed(value, 3);
}

// Shows a decal on a white body. Option 0 is the exception and goes through SetBodyColor to bring
// the paint back.
void customizationPanel::SetDecal(int value) {
    currentDecalSelected = value;
    if (auto c = offering(value, [](Customizations& o) { return o.Decals.size(); })) {
        paintBody(c, Color(1, 1, 1, 1), &c->Decals[size_t(value)]);
        c->showDecal(value);
        if (value == 0) {
            // Decal 0 shows the stored paint on the plain body.
            int stored = storedOption(0);
            // This also resets `currentBodyColorSelected` to the stored colour, so a paint preview
            // that was not applied is dropped.
            SetBodyColor(stored);
            currentDecalSelected = value;
        }
    }
    // A decal number equal to the stored one does not prove that the decal is in use, as the body
    // may be wearing paint. The category of -1 therefore shows Apply every time, also after
    // SetBodyColor above has hidden it.
    previewed(value, -1);
}

// Stores the remembered option of the open category only; previews in other categories are not
// written.
void customizationPanel::apply() {
    auto c = Customizations::instance;
    if (!c) return;
    vehicleNo = c->ID;
    auto key = [&](const char* k) { return c->key(k); };
    switch (customizationVlaue) {
        case 0:
            // Stored before the preview call, because previewed compares with the stored option
            // and would otherwise show Apply again.
            prefs::setInt(key("Color"), currentBodyColorSelected);
            SetBodyColor(currentBodyColorSelected);
            UnlockStatus(currentBodyColorSelected);
            // Makes ResetToUnlockedCustomizations choose the paint next time; the decal case below
            // stores 1 for the opposite.
            prefs::setInt(key("SelectedTextureCustomizations"), 0);
            break;
        case 1:
            prefs::setInt(key("Wheels"), currentWheelSelected);
            c->setWheels(currentWheelSelected);
            UnlockStatus(currentWheelSelected);
            break;
        case 2:
            prefs::setInt(key("Window"), currentWindowSelected);
            SetWindowsColor(currentWindowSelected);
            UnlockStatus(currentWindowSelected);
            break;
        case 3:
            prefs::setInt(key("Lights"), currentLightSelected);
            SetLights(currentLightSelected);
            UnlockStatus(currentLightSelected);
            break;
        case 4:
            prefs::setInt(key("Decals"), currentDecalSelected);
            SetDecal(currentDecalSelected);
            // Has to follow SetDecal, which always shows Apply; this call hides it again and moves
            // the mark.
            UnlockStatus(currentDecalSelected);
            prefs::setInt(key("SelectedTextureCustomizations"), 1);
            break;
        default:
            break;
    }
    click();
}

// Asks about saving when the remembered paint differs from the stored one; the other categories do
// not raise the prompt.
void customizationPanel::QuitPanel() {
    auto c = Customizations::instance;
    if (c && c->BodyColorCustomization && currentBodyColorSelected != storedOption(0)) setShown(SaveChanges, true);
}

// Acts on the active player vehicle, not on `selectedVehicle`, and stores nothing. The flag picks
// the axle: true for the front, false for the rear.
void customizationPanel::SetSuspensionFront(float value) {
    if (auto car = vehicle::manager::activePlayerVehicle()) car->setSuspensionDistance(true, value);
}

void customizationPanel::SetSuspensionRear(float value) {
    if (auto car = vehicle::manager::activePlayerVehicle()) car->setSuspensionDistance(false, value);
}
