/*
 * Reads a vehicle's stored colour, wheels, windows, lights and decal from the preferences, applies
 * them to its model and sets the garage panel's buttons and tabs to suit. onEnable stores the
 * defaults the first time an ID is seen and then calls DefaultCustomizations, which restores the
 * look through setWheels, setLights and showDecal. Those three change the model and the fields but
 * write no preferences. For vehicles with decals a delayed call then passes the camera positions
 * to the garage camera.
 */
#include "game/menu/Customizations.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "game/levels/GameManager.h"
#include "game/menu/CameraRot.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/customizationPanel.h"
#include "game/menu/truckStats.h"
#include "game/openworld/PlayerTrafficSwitch.h"

using namespace hy;

// For ID 3 and the suffix "Wheels" the key is "Vehicle3Wheels". Changing an ID or this form cuts
// the vehicle off from the choices already stored.
std::string Customizations::key(const char* suffix) const { return "Vehicle" + std::to_string(ID) + suffix; }

namespace {
void setTabInteractable(int entry, bool on) {
    auto p = customizationPanel::instance;
    // A missing panel or one with too few buttons is passed over, so vehicles can be enabled where
    // there is no garage.
    if (!p || entry >= p->unSelectedCustomizationButtons.count()) return;
    if (auto o = p->unSelectedCustomizationButtons[size_t(entry)])
        if (auto b = o->getInChildren<Button>(true)) b->interactable = on;
}
bool dragMode() { return MenuManager::DragRaceQuickMatch || MenuManager::DragRaceCareer; }
}  // namespace

void Customizations::onEnable() {
    instance = Ref<Customizations>(this);
    // While a GameManager exists the vehicle is set up only once; without one each enable applies
    // the stored choices again. The instance is set before this test, so it changes even when the
    // rest is skipped.
    if ((GameManager::instance && CustomizedOnce) || object().has<PlayerTrafficSwitch>()) return;
    CustomizedOnce = true;
    if (auto s = hy::scenes::active(); s && s->name == "MainMenu") AssignCameraViewPos();
    // Zero marks a vehicle not yet set up. The defaults must be stored before
    // DefaultCustomizations runs, because it takes the choices from the preferences and not from
    // the fields.
    if (prefs::getInt(key("FirstCustomization")) == 0) {
        prefs::setInt(key("FirstCustomization"), 1);
        SelectedLights = lightsunlockedDefault;
        prefs::setInt(key("Lights"), lightsunlockedDefault);
        WheelSelectionNumber = wheelsunlockedDefault;
        prefs::setInt(key("Wheels"), wheelsunlockedDefault);
        if (hasDecals) {
            prefs::setInt(key("SelectedTextureCustomizations"), 1);
            prefs::setInt(key("Decals"), 1);
        }
    }
    DefaultCustomizations();
    setTabInteractable(4, hasDecals);
}

void Customizations::DefaultCustomizations() {
    auto panel = customizationPanel::instance;
    auto body = _truckStats ? _truckStats->ChangeableMainBody : std::vector<MaterialPtr>{};
    if (BodyColorCustomization) {
        int c = prefs::getInt(key("Color"));
        // A stored 1 for the texture choice means that a decal is worn, and the body is then left
        // to the decal step further down. A colour index outside BodyColors changes nothing.
        if (prefs::getInt(key("SelectedTextureCustomizations")) == 0 && c >= 0 && c < int(BodyColors.size())) {
            for (auto& m : body) {
                if (!m) continue;
                if (hasDecals) {
                    m->setColor(Color(1, 1, 1, 1));
                    // Puts the first texture back, so that a decal worn earlier does not stay on
                    // the painted body.
                    if (!Decals.empty()) m->setMainTexture(Decals[0]);
                }
                m->setColor(BodyColors[size_t(c)]);
            }
        }
        if (panel) {
            auto showObj = [](const Ref<Object>& o, bool on) {
                if (o) o->setActive(on);
            };
            // Both buttons go off first, so they stay hidden when none of the three garage flags
            // is set.
            showObj(panel->customizeButton, false);
            showObj(panel->upgradeButton, false);
            if (panel->MainMenuGarage) {
                showObj(panel->customizeButton, true);
                showObj(panel->upgradeButton, dragMode());
            } else if (panel->OpenWorldGarage) {
                showObj(panel->customizeButton, true);
                showObj(panel->upgradeButton, dragMode());
                showObj(panel->DriveNow, true);
                prefs::setInt(MenuKeys::OpenWorldVehicleSelected, ID);
            } else if (panel->OtherWorldGarage) {
                showObj(panel->customizeButton, dragMode());
                showObj(panel->upgradeButton, dragMode());
                showObj(panel->DriveNow, true);
            }
        }
    } else if (panel && (panel->MainMenuGarage || panel->OtherWorldGarage)) {
        if (panel->customizeButton) panel->customizeButton->setActive(false);
        if (panel->upgradeButton) panel->upgradeButton->setActive(false);
        if (panel->DriveNow) panel->DriveNow->setActive(panel->OtherWorldGarage);
    }
    if (WheelCustomization) {
        wheelindex = prefs::getInt(key("Wheels"));
        setWheels(wheelindex);
        setTabInteractable(1, true);
    } else if (MenuManager::instance) {
        wheelindex = prefs::getInt(key("Wheels"));
        setTabInteractable(1, false);
    }
    if (WindowColorCustomization) {
        int w = prefs::getInt(key("Window"));
        if (w >= 0 && w < int(WindowColors.size()) && _truckStats)
            for (auto& m : _truckStats->ChangeableWindows)
                if (m) m->setColor(WindowColors[size_t(w)]);
        setTabInteractable(2, true);
    } else {
        setTabInteractable(2, false);
    }
    if (LightCustomization) {
        SelectedLights = prefs::getInt(key("Lights"));
        setLights(SelectedLights);
        setTabInteractable(3, true);
    } else {
        setTabInteractable(3, false);
    }
    if (hasDecals) {
        int d = prefs::getInt(key("Decals"));
        // A decal needs both the texture choice and a valid index; with 5 decals that is 0 to 4.
        // Otherwise -1 hides all decal objects.
        bool decal = prefs::getInt(key("SelectedTextureCustomizations")) == 1 && d >= 0 && d < int(Decals.size());
        showDecal(decal ? d : -1);
        if (decal)
            for (auto& m : body)
                if (m) {
                    m->setColor(Color(1, 1, 1, 1));
                    m->setMainTexture(Decals[size_t(d)]);
                }
        invoke(&Customizations::Delay, 0.1f);
    }
}

void Customizations::showDecal(int value) {
    for (int i = 0; i < DecalObjects.count(); ++i)
        if (DecalObjects[size_t(i)]) DecalObjects[size_t(i)]->setActive(i == value);
}

void Customizations::setWheels(int value) {
    WheelSelectionNumber = value;
    // From here wheelindex is the running slot number for mount, counting the left anchors and
    // then the right ones. Two of each give slots 0 and 1, then 2 and 3. It no longer holds the
    // stored choice after this.
    wheelindex = 0;
    if (value < 0 || value >= wheelSelection.count() || !wheelSelection[size_t(value)]) return;
    size_t anchors = wheelsL.size() + wheelsR.size();
    // The list only grows, so wheels mounted earlier stay listed and mount can destroy them.
    if (selectedWheels.size() < anchors) selectedWheels.resize(anchors);
    auto mount = [&](const Ref<Object>& anchor, bool right) {
        // The old wheel goes even when the anchor is empty. Without this the old and new wheels
        // would sit on the vehicle together.
        if (selectedWheels[size_t(wheelindex)]) Object::destroy(selectedWheels[size_t(wheelindex)]);
        selectedWheels[size_t(wheelindex)] = {};
        if (anchor) {
            Object& w = instantiate(wheelSelection[size_t(value)], anchor.get());
            w.transform().setLocalPosition({0, 0, 0});
            float yaw = w.transform().localEulerAngles().y;
            // The wheel keeps its own yaw, and its other two angles become zero. On the right it
            // gets a half turn, so a yaw of 90 becomes 270.
            w.transform().setLocalEulerAngles({0, right ? yaw + 180 : yaw, 0});
            selectedWheels[size_t(wheelindex)] = w.ref();
        }
        ++wheelindex;
    };
    for (auto& a : wheelsL) mount(a, false);
    for (auto& a : wheelsR) mount(a, true);
}

void Customizations::setLights(int value) {
    SelectedLights = value;
    // Switching off each set other than the chosen one keeps at most one active. A value outside
    // the list turns them all off.
    for (int i = 0; i < Lights.count(); ++i)
        if (Lights[size_t(i)]) Lights[size_t(i)]->setActive(i == value);
}

void Customizations::AssignCameraViewPos() {
    auto rot = MenuManager::instance && MenuManager::instance->Camera ? MenuManager::instance->Camera->get<CameraRot>()
                                                                      : Ref<CameraRot>();
    if (!rot) return;
    for (int i = 0; i < CameraPos.count(); ++i) {
        if (!CameraPos[size_t(i)]) continue;
        // The list grows only as far as the last filled position needs. Empty positions are
        // skipped, so a view already in that place stays.
        if (rot->Views.count() <= i) rot->Views.resize(size_t(i) + 1);
        rot->Views[size_t(i)] = CameraPos[size_t(i)];
    }
}

void Customizations::Delay() {
    auto rot = CameraRot::instance;
    if (!BodyColorCustomization || !rot) return;
    for (int i = 0; i < rot->Views.count(); ++i) {
        // The loop follows the length of Views, so positions beyond it are not added here, unlike
        // in AssignCameraViewPos.
        if (i < CameraPos.count() && CameraPos[size_t(i)]) {
            rot->Views[size_t(i)] = CameraPos[size_t(i)];
            rot->MoveCameraTween(CameraPos[size_t(i)]);
        }
        if (MenuManager::instance && MenuManager::instance->Camera)
            if (auto c = MenuManager::instance->Camera->get<CameraRot>()) c->counter = 0;
    }
}
