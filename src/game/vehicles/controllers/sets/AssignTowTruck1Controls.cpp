/*
 * Binds the two arm buttons at the first frame and forwards each press and release to whichever
 * `TowTruck1Controller` is the current `instance`, or to nothing when there is none.
 */
#include "game/vehicles/controllers/sets/AssignTowTruck1Controls.h"

#include "engine/core/Log.h"
#include "game/vehicles/controllers/TowTruck1Controller.h"

using namespace hy;

void AssignTowTruck1Controls::onStart() {
    using S = AssignTowTruck1Controls;
    AddEventTriggerListeners<S>(Up1, &S::OnUp1Down, &S::OnUp1Up);
    AddEventTriggerListeners<S>(Down1, &S::OnDown1Down, &S::OnDown1Up);
    hidePanelMapIcon();
}
void AssignTowTruck1Controls::onDisable() {
    // Stops the arm when the panel is hidden under a finger, without waiting for the button's
    // release.
    if (auto arm = TowTruck1Controller::instance) arm->Stopoperating();
}
void AssignTowTruck1Controls::OnUp1Down(const PointerEvent*) {
    pressed<TowTruck1Controller>("Up1", &TowTruck1Controller::partMoveup);
}
void AssignTowTruck1Controls::OnDown1Down(const PointerEvent*) {
    pressed<TowTruck1Controller>("Down1", &TowTruck1Controller::partMoveDown);
}
void AssignTowTruck1Controls::OnUp1Up(const PointerEvent*) {
    released<TowTruck1Controller>("Up1", &TowTruck1Controller::Stopoperating);
}
void AssignTowTruck1Controls::OnDown1Up(const PointerEvent*) {
    released<TowTruck1Controller>("Down1", &TowTruck1Controller::Stopoperating);
}
