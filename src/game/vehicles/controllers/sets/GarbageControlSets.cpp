// The garbage trucks' control sets: what each button of the sweeper and bin-lifter panels starts and stops.
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "game/vehicles/controllers/GarbageTruck1Controller.h"
#include "game/vehicles/controllers/GarbageTruck2Controller.h"
#include "game/vehicles/controllers/GarbageTruck4Controller.h"
#include "game/vehicles/controllers/sets/AssignGarbageTruck1Controls.h"
#include "game/vehicles/controllers/sets/AssignGarbageTruck2Controls.h"

using namespace hy;

// ---- Sweeper --------------------------------------------------------------------------------------------

void AssignGarbageTruck1Controls::onStart() {
    using S = AssignGarbageTruck1Controls;
    // Each listener pairs a button with a press handler and then a release handler. Up1 and Down1
    // share OnArmUp because Stopoperating takes no direction, so one release handler ends either
    // motion.
    AddEventTriggerListeners<S>(Up1, &S::OnUp1Down, &S::OnArmUp);
    AddEventTriggerListeners<S>(Down1, &S::OnDown1Down, &S::OnArmUp);
    // Here the handler names run opposite to the finger: onspinUp is the press and starts Spin,
    // while onspinDown is the release and calls Stopoperatingspin. Swapping them to suit their
    // names would start the spin on letting go.
    AddEventTriggerListeners<S>(spinbutton, &S::onspinUp, &S::onspinDown);
    hidePanelMapIcon();
}

// The spin and the arm have separate stop calls, so both are made here. Neither motion then
// depends on a button release arriving once the panel is disabled.
void AssignGarbageTruck1Controls::onDisable() {
    if (auto s = GarbageTruck1Controller::instance) {
        s->Stopoperatingspin();
        s->Stopoperating();
    }
}

void AssignGarbageTruck1Controls::OnUp1Down(const PointerEvent*) {
    pressed<GarbageTruck1Controller>("Up1", &GarbageTruck1Controller::partMoveup);
}
void AssignGarbageTruck1Controls::OnDown1Down(const PointerEvent*) {
    pressed<GarbageTruck1Controller>("Down1", &GarbageTruck1Controller::partMoveDown);
}
void AssignGarbageTruck1Controls::OnArmUp(const PointerEvent*) {
    if (auto s = GarbageTruck1Controller::instance) s->Stopoperating();
}
void AssignGarbageTruck1Controls::onspinUp(const PointerEvent*) {
    if (auto s = GarbageTruck1Controller::instance) s->Spin();
}
void AssignGarbageTruck1Controls::onspinDown(const PointerEvent*) {
    if (auto s = GarbageTruck1Controller::instance) s->Stopoperatingspin();
}

// ---- Bin lifters ----------------------------------------------------------------------------------------

void BinLifterButtonSet::onStart() {
    using S = BinLifterButtonSet;
    // The four motion buttons share stopOperating as their release, while attachBin and
    // releaseTrash have release handlers of their own.
    AddEventTriggerListeners<S>(Up1, &S::up1, &S::stopOperating);
    AddEventTriggerListeners<S>(Down1, &S::down1, &S::stopOperating);
    AddEventTriggerListeners<S>(Up2, &S::up2, &S::stopOperating);
    AddEventTriggerListeners<S>(Down2, &S::down2, &S::stopOperating);
    AddEventTriggerListeners<S>(attachBin, &S::OnattachBinDown, &S::OnattachBinup);
    AddEventTriggerListeners<S>(releaseTrash, &S::release, &S::OnreleaseTrashUp);
    hidePanelMapIcon();
}

// The lifter is asked for again at each press and not kept, so the press reaches whichever
// controller is current, and does nothing when there is none. Since lifter() picks the truck, the
// same handlers serve more than one.
void BinLifterButtonSet::OnUp1Down(const PointerEvent*) {
    if (auto* l = lifter()) l->partMoveup();
}
void BinLifterButtonSet::OnDown1Down(const PointerEvent*) {
    if (auto* l = lifter()) l->partMoveDown();
}
void BinLifterButtonSet::OnUp2Down(const PointerEvent*) {
    if (auto* l = lifter()) l->grabbingpartMoveup();
}
void BinLifterButtonSet::OnDown2Down(const PointerEvent*) {
    if (auto* l = lifter()) l->grabbingpartMoveDown();
}
void BinLifterButtonSet::OnattachBinDown(const PointerEvent*) {
    if (auto* l = lifter()) l->AttachTrashBin();
}
void BinLifterButtonSet::OnreleaseTrashDown(const PointerEvent*) {
    if (auto* l = lifter()) l->releaseTrash();
}
// The call doesn't say which button was let go: with Up1 and Up2 both held, lifting either finger
// makes the same Stopoperating call.
void BinLifterButtonSet::stopOperating(const PointerEvent*) {
    // A finger lifted after the panel has gone (the bin set down and the truck sent on) lets go of a button
    // that no longer shows: it must not stop the arm and the fork rising back to their stowed places.
    if (!object().activeInHierarchy()) return;
    if (auto* l = lifter()) l->Stopoperating();
}

// tryGet yields a plain pointer, null when no controller is registered, which is why callers test
// it. The return compiles only while the controller class derives from BinLifter.
BinLifter* AssignGarbageTruck2Controls::lifter() const { return GarbageTruck2Controller::instance.tryGet(); }
BinLifter* AssignGarbageTruck4Controls::lifter() const { return GarbageTruck4Controller::instance.tryGet(); }
BinLifter* AssignGarbageTruck2_dropControls::lifter() const { return GarbageTruck2Controller::instance.tryGet(); }

// This calls the controller directly, since stopOperating returns early once the object is
// inactive and would then stop nothing.
void AssignGarbageTruck2_dropControls::onDisable() {
    if (auto l = GarbageTruck2Controller::instance) l->Stopoperating();
}
// In the drop set the same buttons work the truck's rear: the first pair moves the back body and
// the second pair the back door.
void AssignGarbageTruck2_dropControls::OnUp1Down(const PointerEvent*) {
    if (auto l = GarbageTruck2Controller::instance) l->BackBodyup();
}
void AssignGarbageTruck2_dropControls::OnDown1Down(const PointerEvent*) {
    if (auto l = GarbageTruck2Controller::instance) l->BackBodyDown();
}
void AssignGarbageTruck2_dropControls::OnUp2Down(const PointerEvent*) {
    if (auto l = GarbageTruck2Controller::instance) l->BackDoorup();
}
void AssignGarbageTruck2_dropControls::OnDown2Down(const PointerEvent*) {
    if (auto l = GarbageTruck2Controller::instance) l->BackDoordown();
}
void AssignGarbageTruck2_dropControls::OnreleaseTrashDown(const PointerEvent*) {
    if (auto l = GarbageTruck2Controller::instance) l->releaseTrash_drop();
    // The set hides its own object after asking for the drop, and does so even when no controller
    // was found. A finger lifted from another button afterwards meets the inactive test in
    // stopOperating and changes nothing.
    object().setActive(false);
}
