/*
 * Connects the buttons and cards of the mode screen to MenuManager. onStart hands the screen's
 * objects to the menu, and after that most button methods pass straight through forward, which
 * looks up the current menu at each press. The button sounds and the drag-race difficulty bypass
 * the menu and go to AudioManager and the preference store.
 */
#include "game/menu/modeSelectionRef.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/AudioManager.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"

using namespace hy;

namespace {
// Runs the callable on the menu if there is one and otherwise does nothing, so a press without a
// menu has no effect. The menu is looked up per call and no pointer to it is kept.
template <class F>
void forward(F f) {
    if (auto* m = MenuManager::instance.tryGet()) f(*m);
}
}  // namespace

void modeSelectionRef::onStart() {
    auto* m = MenuManager::instance.tryGet();
    if (!m) return;
    m->ModeSelection = objectRef();
    log::info("ModeSelection {}", object().name);
    // Only cards that are set here replace the menu's own; a null one leaves the menu's reference
    // as it was.
    if (oilTankerMode) m->oilTankerMode = oilTankerMode;
    if (cargoDeliveryMode) m->cargoDeliveryMode = cargoDeliveryMode;
    if (TowTruckMode) m->TowTruckMode = TowTruckMode;
    if (garbageTruckMode) m->garbageTruckMode = garbageTruckMode;
    if (carTransporterMode) m->carTransporterMode = carTransporterMode;
    if (openWorldMode) m->openWorldMode = openWorldMode;
    if (HighlightedModeEffect) m->HighlightedModeEffect = HighlightedModeEffect;
    // Icon lists wired in the menu itself win.
    if (m->unLockedModeIcons.empty()) {
        // The unlocked list alone decides, and both lists are replaced together so that a slot
        // means the same mode in each.
        m->unLockedModeIcons = unLockedModeIcons;
        m->LockedModeIcons = LockedModeIcons;
    }
}

void modeSelectionRef::OilTankerMode() {
    forward([](MenuManager& m) { m.OilTankerMode(); });
}
void modeSelectionRef::CargoDeliveryMode() {
    forward([](MenuManager& m) { m.CargoDeliveryMode(); });
}
void modeSelectionRef::towTruckMode() {
    forward([](MenuManager& m) { m.towTruckMode(); });
}
void modeSelectionRef::garbagetruckMode() {
    forward([](MenuManager& m) { m.garbagetruckMode(); });
}
void modeSelectionRef::cartransporterMode() {
    forward([](MenuManager& m) { m.cartransporterMode(); });
}
void modeSelectionRef::OpenWorldMode() {
    forward([](MenuManager& m) { m.OpenWorldMode(); });
}
void modeSelectionRef::DragRaceMode() {
    forward([](MenuManager& m) { m.DragRaceMode(); });
}
void modeSelectionRef::activateMainMenu(int v) {
    forward([v](MenuManager& m) { m.activateMainMenu(v); });
}
void modeSelectionRef::garagePanelOpenWorld() {
    forward([](MenuManager& m) { m.garagePanelOpenWorld(); });
}
void modeSelectionRef::garagePanelOpenWorldMultiplayer() {
    forward([](MenuManager& m) { m.garagePanelOpenWorldMultiplayer(); });
}
void modeSelectionRef::garagePanelDragRacingMultiplayer() {
    forward([](MenuManager& m) { m.garagePanelDragRacingMultiplayer(); });
}
// Goes to the menu's career method, whose name differs from this one; the multiplayer button has
// its own method above.
void modeSelectionRef::garagePanelDragRacing() {
    forward([](MenuManager& m) { m.garagePanelDragRacingCareer(); });
}
// Plays through AudioManager directly, so it sounds even without a menu and stays silent without
// an AudioManager.
void modeSelectionRef::PositiveBtnClick() {
    if (auto a = AudioManager::instance) a->Play(MenuSounds::Positivebtn);
}
void modeSelectionRef::NegativeBtnClick() {
    if (auto a = AudioManager::instance) a->Play(MenuSounds::NegativeBtn);
}
// Written straight to the preferences, so the choice is kept even when no menu exists.
void modeSelectionRef::DragRaceDifficulty(int d) { prefs::setInt("DragRaceQuickMatchDifficulty", d); }
void modeSelectionRef::CheckInternetopenWorldMP() {
    forward([](MenuManager& m) { m.CheckInternetopenWorldMP(); });
}
void modeSelectionRef::MultiplayerRewardAdOW() {
    forward([](MenuManager& m) { m.MultiplayerRewardAdOW(); });
}
void modeSelectionRef::MultiplayerRewardAdDragRace() {
    forward([](MenuManager& m) { m.MultiplayerRewardAdDragRace(); });
}
void modeSelectionRef::CheckifOWMPUnlocked() {
    forward([](MenuManager& m) { m.CheckifOWMPUnlocked(); });
}
void modeSelectionRef::CheckifDragRaceMPUnlocked() {
    forward([](MenuManager& m) { m.CheckifDragRaceMPUnlocked(); });
}
