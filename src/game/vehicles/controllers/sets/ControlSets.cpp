// The equipment control sets: what each hold button of the crane, excavator, light, camera, dumper,
// ambulance and mixer panels starts and stops.
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customizations.h"
#include "game/navigation/ObjectToDrawOnMap.h"
#include "game/openworld/AmbulanceScript.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/AssignLightControls.h"
#include "game/vehicles/controllers/C130Controller.h"
#include "game/vehicles/controllers/ExcavatorController.h"
#include "game/vehicles/controllers/LightManager.h"
#include "game/vehicles/controllers/MixerMobileController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/SirenController.h"
#include "game/vehicles/controllers/StretcherAnimationController.h"
#include "game/vehicles/controllers/excavator/ExcuvatorPartMove2.h"
#include "game/vehicles/controllers/excavator/ExcuvatorSandPart1Move.h"
#include "game/vehicles/controllers/excavator/ExcuvatorSandPart3.h"
#include "game/vehicles/controllers/sets/AssignAmbulanceControls.h"
#include "game/vehicles/controllers/sets/AssignC130Controls.h"
#include "game/vehicles/controllers/sets/AssignConcreteTruckControls.h"
#include "game/vehicles/controllers/sets/AssignCraneControls.h"
#include "game/vehicles/controllers/sets/AssignDumperTruckDropControls.h"
#include "game/vehicles/controllers/sets/AssignExcavatorControls.h"
#include "game/vehicles/controllers/sets/AssignFreeCamera.h"
#include "game/vehicles/controllers/sets/AssignGarbageTruck3Controls.h"
#include "game/vehicles/controllers/sets/AssignMovingCraneControls.h"
#include "game/vehicles/controllers/sets/AssignTowTruck3Controls.h"
#include "game/vehicles/controllers/sets/CraneControllerButtons.h"
#include "game/vehicles/controllers/towTruck3Controller.h"

using namespace hy;

// Disables the icon component without removing it. The sets here call this from `onStart` alone,
// so an icon enabled again later is not hidden the next time the panel is shown.
void ControlSetBase::hidePanelMapIcon() {
    if (auto icon = get<Tormund::Wayline::ObjectToDrawOnMap>()) icon->setEnabled(false);
}

// ---- Crane sets -----------------------------------------------------------------------------------

void AssignCraneControls::onEnable() {
    // This is the static of `AssignCraneControls`, even when the object is an
    // `AssignMovingCraneControls`, whose `onEnable` calls this one first.
    instance = this;
    // Runs at each showing, so the help button starts unclickable and without its hint whatever
    // state it was left in.
    if (Help_Auto_attach) Help_Auto_attach->interactable = false;
    setShown(Help_Auto_attach_Tut, false);
}

void AssignMovingCraneControls::onEnable() {
    // The base call resets the help button and fills `AssignCraneControls::instance`. This class
    // declares a static of the same name that hides the base's, so the line after it fills a
    // second, separate pointer. Both are needed: code may look the set up through either class.
    AssignCraneControls::onEnable();
    instance = this;
}

void AssignCraneControls::onStart() {
    bindCraneButtons();
    hidePanelMapIcon();
    if (Help_Auto_attach) {
        // `onClick` is not a press and release pair, so `AddEventTriggerListeners` does not fit
        // and the lifetime guard is written out here. Capturing a `Ref` instead of `this` makes a
        // click that comes after the set is gone do nothing.
        Ref<AssignCraneControls> self(this);
        Help_Auto_attach->onClick.add([self] {
            if (self) self.get()->HelpAutoAttachBtn();
        });
    }
}

void AssignCraneControls::onDisable() {
    // A motion started by a button that is still held must end with the panel, so the stop does
    // not wait for a release.
    if (auto crane = MobileCraneController::instance) crane->stopOperating();
    // Only the set that holds `instance` clears it. If set A is enabled and then set B, `instance`
    // is B, and disabling A afterwards leaves B in place.
    if (instance == this) instance = {};
}

void AssignCraneControls::HelpAutoAttachBtn() {
    log::debug("HelpAutoAttachBtn pressed");
    if (auto crane = MobileCraneController::instance) crane->HelpAutoAttachBtn();
}

// Shared by the crane sets and the crane lifter's set, each of which calls it from `onStart`.
// Listeners are appended, never replaced, so a second call would run each handler twice per press.
// Do not move the call to `onEnable`, which runs at every showing.
void CraneButtonSet::bindCraneButtons() {
    using S = CraneButtonSet;
    AddEventTriggerListeners<S>(Up1, &S::OnUp1Down, &S::OnUp1Up);
    AddEventTriggerListeners<S>(Down1, &S::OnDown1Down, &S::OnDown1Up);
    AddEventTriggerListeners<S>(Up2, &S::OnUp2Down, &S::OnUp2Up);
    AddEventTriggerListeners<S>(Down2, &S::OnDown2Down, &S::OnDown2Up);
    AddEventTriggerListeners<S>(Up3, &S::OnUp3Down, &S::OnUp3Up);
    AddEventTriggerListeners<S>(Down3, &S::OnDown3Down, &S::OnDown3Up);
    AddEventTriggerListeners<S>(Up4, &S::OnUp4Down, &S::OnUp4Up);
    AddEventTriggerListeners<S>(Down4, &S::OnDown4Down, &S::OnDown4Up);
    AddEventTriggerListeners<S>(Left, &S::OnLeftDown, &S::OnLeftUp);
    AddEventTriggerListeners<S>(Right, &S::OnRightDown, &S::OnRightUp);
}

// Sends the crane the code of the motion to start. The codes do not follow the button numbers:
// Left and Right send 1 and 2, Up2 and Down2 send 3 and 4, Up1 and Down1 send 5 and 6, Up4 and
// Down4 send 9 and 10. A code changed here must match what `startOperating` expects.
void CraneButtonSet::press(const char* name, int code) {
    log::debug("{} button pressed down.", name);
    if (auto crane = MobileCraneController::instance) crane->startOperating(code);
}

// The counterpart of `press`. It passes no code, so the crane is not told which button was let go;
// `name` serves the log only.
void CraneButtonSet::release(const char* name) {
    log::debug("{} button released.", name);
    if (auto crane = MobileCraneController::instance) crane->stopOperating();
}

// Frees the hook's body when the rope starts to move, in the sets whose `joltsHook` says so. It
// acts once per press and needs no counterpart at the release.
void CraneButtonSet::joltHook() {
    if (!joltsHook()) return;
    auto crane = MobileCraneController::instance;
    if (!crane || !crane->hookPartRb) return;
    // The order matters: the body ends up non-kinematic whatever it was before, while the reverse
    // order would leave it kinematic and out of reach of forces. The wake-up comes last so that a
    // body at rest is simulated again instead of staying asleep where it hung.
    crane->hookPartRb->isKinematic = true;
    crane->hookPartRb->isKinematic = false;
    crane->hookPartRb->wakeUp();
}

void CraneButtonSet::OnUp1Down(const PointerEvent*) { press("Up1", 5); }
void CraneButtonSet::OnUp1Up(const PointerEvent*) { release("Up1"); }
void CraneButtonSet::OnDown1Down(const PointerEvent*) { press("Down1", 6); }
void CraneButtonSet::OnDown1Up(const PointerEvent*) { release("Down1"); }
void CraneButtonSet::OnUp2Down(const PointerEvent*) { press("Up2", 3); }
void CraneButtonSet::OnUp2Up(const PointerEvent*) { release("Up2"); }
void CraneButtonSet::OnDown2Down(const PointerEvent*) { press("Down2", 4); }
void CraneButtonSet::OnDown2Up(const PointerEvent*) { release("Down2"); }
// Up3 and Down3 bypass the motion codes and use a start and stop pair of their own on the crane.
// Their releases must therefore call `StopCraneObject`, not `stopOperating` as the other buttons
// do.
void CraneButtonSet::OnUp3Down(const PointerEvent*) {
    pressed<MobileCraneController>("Up3", &MobileCraneController::CraneObjectUp);
}
void CraneButtonSet::OnUp3Up(const PointerEvent*) {
    released<MobileCraneController>("Up3", &MobileCraneController::StopCraneObject);
}
void CraneButtonSet::OnDown3Down(const PointerEvent*) {
    pressed<MobileCraneController>("Down3", &MobileCraneController::CraneObjectDown);
}
void CraneButtonSet::OnDown3Up(const PointerEvent*) {
    released<MobileCraneController>("Down3", &MobileCraneController::StopCraneObject);
}
void CraneButtonSet::OnUp4Down(const PointerEvent*) {
    // The rope motion is started first and the hook's body jolted after it. For a set that does
    // not jolt, `joltHook` returns at once and this is a plain press.
    press("Up4", 9);
    joltHook();
}
void CraneButtonSet::OnUp4Up(const PointerEvent*) { release("Up4"); }
void CraneButtonSet::OnDown4Down(const PointerEvent*) {
    press("Down4", 10);
    joltHook();
}
void CraneButtonSet::OnDown4Up(const PointerEvent*) { release("Down4"); }
void CraneButtonSet::OnLeftDown(const PointerEvent*) { press("Left", 1); }
void CraneButtonSet::OnLeftUp(const PointerEvent*) { release("Left"); }
void CraneButtonSet::OnRightDown(const PointerEvent*) { press("Right", 2); }
void CraneButtonSet::OnRightUp(const PointerEvent*) { release("Right"); }

// ---- Excavator set --------------------------------------------------------------------------------

void AssignExcavatorControls::onStart() {
    using S = AssignExcavatorControls;
    // The numbers name the parts: 1 is the boom, 2 the stick, 3 the bucket, while Left and Right
    // turn the body. Each press needs its release on the same part, because a part goes on turning
    // towards its limit for as long as its held flag is set.
    AddEventTriggerListeners<S>(Up1, &S::OnUp1Down, &S::OnUp1Up);
    AddEventTriggerListeners<S>(Down1, &S::OnDown1Down, &S::OnDown1Up);
    AddEventTriggerListeners<S>(Up2, &S::OnUp2Down, &S::OnUp2Up);
    AddEventTriggerListeners<S>(Down2, &S::OnDown2Down, &S::OnDown2Up);
    AddEventTriggerListeners<S>(Up3, &S::OnUp3Down, &S::OnUp3Up);
    AddEventTriggerListeners<S>(Down3, &S::OnDown3Down, &S::OnDown3Up);
    AddEventTriggerListeners<S>(Left, &S::OnLeftDown, &S::OnLeftUp);
    AddEventTriggerListeners<S>(Right, &S::OnRightDown, &S::OnRightUp);
    hidePanelMapIcon();
}

// Calls one method on the current part, or nothing when there is none. Unlike `pressed` and
// `released` it writes no log line. The do-while wrapper makes the expansion a single statement
// that takes the caller's semicolon and keeps `p` local.
#define HY_PART_CALL(Part, call)                \
    do {                                        \
        if (auto p = Part::instance) p->call(); \
    } while (0)

void AssignExcavatorControls::OnUp1Down(const PointerEvent*) { HY_PART_CALL(ExcuvatorSandPart1Move, UPBtnClickDown); }
void AssignExcavatorControls::OnUp1Up(const PointerEvent*) { HY_PART_CALL(ExcuvatorSandPart1Move, UPBtnClickUp); }
void AssignExcavatorControls::OnDown1Down(const PointerEvent*) {
    HY_PART_CALL(ExcuvatorSandPart1Move, DOWNBtnClickDown);
}
void AssignExcavatorControls::OnDown1Up(const PointerEvent*) { HY_PART_CALL(ExcuvatorSandPart1Move, DOWNBtnClickUp); }
void AssignExcavatorControls::OnUp2Down(const PointerEvent*) { HY_PART_CALL(ExcuvatorPartMove2, UPBtnClickDown); }
void AssignExcavatorControls::OnUp2Up(const PointerEvent*) { HY_PART_CALL(ExcuvatorPartMove2, UPBtnClickUp); }
void AssignExcavatorControls::OnDown2Down(const PointerEvent*) { HY_PART_CALL(ExcuvatorPartMove2, DOWNBtnClickDown); }
void AssignExcavatorControls::OnDown2Up(const PointerEvent*) { HY_PART_CALL(ExcuvatorPartMove2, DOWNBtnClickUp); }
// The bucket runs the other way round from the boom: its `UPBtnClick` pair turns it towards +x and
// its `DownBtnClick` pair towards -x. Its down methods are also spelled differently from the
// `DOWNBtnClick` ones of the other two parts, so the calls cannot be swapped by changing the class
// name alone.
void AssignExcavatorControls::OnUp3Down(const PointerEvent*) { HY_PART_CALL(ExcuvatorSandPart3, UPBtnClickDown); }
void AssignExcavatorControls::OnUp3Up(const PointerEvent*) { HY_PART_CALL(ExcuvatorSandPart3, UPBtnClickUp); }
void AssignExcavatorControls::OnDown3Down(const PointerEvent*) { HY_PART_CALL(ExcuvatorSandPart3, DownBtnClickDown); }
void AssignExcavatorControls::OnDown3Up(const PointerEvent*) { HY_PART_CALL(ExcuvatorSandPart3, DownBtnClickUp); }
// The body controller is reached through `Static` rather than `instance` and its start takes an
// argument, so neither the macro nor `pressed` fits. The sign picks the side, -1 for Left and 1
// for Right; both releases share one stop.
void AssignExcavatorControls::OnLeftDown(const PointerEvent*) {
    if (auto ex = ExcavatorController::Static) ex->rotateBtnClick(-1);
}
void AssignExcavatorControls::OnLeftUp(const PointerEvent*) {
    if (auto ex = ExcavatorController::Static) ex->pointerUpBtn();
}
void AssignExcavatorControls::OnRightDown(const PointerEvent*) {
    if (auto ex = ExcavatorController::Static) ex->rotateBtnClick(1);
}
void AssignExcavatorControls::OnRightUp(const PointerEvent*) {
    if (auto ex = ExcavatorController::Static) ex->pointerUpBtn();
}

#undef HY_PART_CALL

// ---- Emergency-light button -----------------------------------------------------------------------

void AssignLightControls::onStart() {
    // Set at the first frame, not at creation, so `instance` does not yet point to this object
    // before then.
    instance = this;
    counter += 1;
    AddEventTriggerListeners<AssignLightControls>(button, &AssignLightControls::OnbuttonDown,
                                                  &AssignLightControls::OnbuttonUp);
}

// `EmergencyLightsKey` chooses what the button works: 1 hands the press to the light bar, 0
// toggles the siren of the player's selected light set, and any other value does nothing.
void AssignLightControls::OnbuttonDown(const PointerEvent*) {
    auto gm = GameManager::instance;
    if (!gm) return;
    if (gm->EmergencyLightsKey == 1) {
        if (auto bar = LightManager::instance) bar->pressed();
        return;
    }
    if (gm->EmergencyLightsKey != 0 || !gm->Player) return;
    // The selected light set may be missing, out of range, or carry no siren: then there is nothing to do.
    auto look = gm->Player->get<Customizations>();
    // The negative test must come before the cast to `size_t`, which would turn -1 into a huge
    // index. With three light sets the indices 0 to 2 pass, and 3 returns here.
    if (!look || look->SelectedLights < 0 || look->SelectedLights >= look->Lights.count()) return;
    const auto& set = look->Lights[size_t(look->SelectedLights)];
    auto siren = set ? set->get<SirenController>() : Ref<SirenController>();
    if (!siren) return;
    // The visible icon is the on/off state; the siren itself is not asked. Code that shows or
    // hides `onButton` elsewhere therefore changes what the next press does. The two icons are
    // switched together so that just one of them shows.
    if (onButton && onButton->activeSelf()) {
        siren->StopSiren();
        setShown(onButton, false);
        setShown(offButton, true);
    } else {
        siren->PlaySiren();
        setShown(onButton, true);
        setShown(offButton, false);
    }
}

// ---- Orbit-camera drag area, dumper drop, crane sliders -------------------------------------------

void AssignFreeCamera::onStart() {
    // Bound to the drag events, not to press and release, so despite their names the handlers do
    // not run on the touch itself.
    AddDragListeners<AssignFreeCamera>(Drag, &AssignFreeCamera::OnDragDown, &AssignFreeCamera::OnDragUp);
}

// Runs for every drag movement, not once per drag, so `Click1` is repeated and `counter` is held
// at 0 for as long as the finger moves. The end of the drag sets it to 5.
void AssignFreeCamera::OnDragDown(const PointerEvent*) {
    if (auto cam = CameraRot::instance) {
        cam->Click1();
        cam->counter = 0;
    }
}

void AssignFreeCamera::OnDragUp(const PointerEvent*) {
    if (auto cam = CameraRot::instance) {
        cam->click2();
        cam->counter = 5;
    }
}

// The tipping animation is started by enabling the Animator on the truck's `Trolly`, so that
// Animator has to be disabled beforehand for the press to have an effect. With no player, truck,
// `Trolly` or Animator the press does nothing.
void AssignDumperTruckDropControls::DropStuff() {
    auto gm = GameManager::instance;
    if (!gm || !gm->Player) return;
    auto truck = gm->Player->get<TruckController>();
    if (!truck || !truck->Trolly) return;
    if (auto anim = truck->Trolly->get<Animator>()) anim->setEnabled(true);
}

void CraneControllerButtons::onStart() {
    // The list holds addresses so that the loop works on the members themselves; an unassigned
    // slider is skipped.
    for (auto* s : {&craneBodyRotate, &craneArmRotate, &craneBucketRotate})
        if (*s) (*s)->setValue(0.5f);
}

// ---- Cargo plane ramp and tow truck 3 --------------------------------------------------------------

void AssignC130Controls::onStart() {
    using S = AssignC130Controls;
    AddEventTriggerListeners<S>(Up, &S::OnUpDown, &S::OnUpUp);
    AddEventTriggerListeners<S>(Down, &S::OnDownDown, &S::OnDownUp);
    hidePanelMapIcon();
}
// Hiding the panel stops the ramp even if a button is still held.
void AssignC130Controls::onDisable() {
    if (auto ramp = C130Controller::instance) ramp->Stopoperating();
}
void AssignC130Controls::OnUpDown(const PointerEvent*) {
    log::debug("Up button pressed down.");
    if (auto ramp = C130Controller::instance) {
        // The ramp is driven by two flags instead of a start method. Each press writes both, so
        // they are never set together from here and the latest press wins: pressing Down while Up
        // is held leaves `moveup` false and `moveDown` true.
        ramp->moveup = true;
        ramp->moveDown = false;
    }
}
void AssignC130Controls::OnDownDown(const PointerEvent*) {
    log::debug("Down button pressed down.");
    if (auto ramp = C130Controller::instance) {
        ramp->moveup = false;
        ramp->moveDown = true;
    }
}
void AssignC130Controls::OnUpUp(const PointerEvent*) { released<C130Controller>("Up", &C130Controller::Stopoperating); }
void AssignC130Controls::OnDownUp(const PointerEvent*) {
    released<C130Controller>("Down", &C130Controller::Stopoperating);
}

void AssignTowTruck3Controls::onStart() {
    using S = AssignTowTruck3Controls;
    // Each button has its own release handler only so that the log can name it; both end in the
    // same `Stopoperating`.
    AddEventTriggerListeners<S>(Up1, &S::OnUp1Down, &S::OnUp1Up);
    AddEventTriggerListeners<S>(Down1, &S::OnDown1Down, &S::OnDown1Up);
    hidePanelMapIcon();
}
void AssignTowTruck3Controls::OnUp1Down(const PointerEvent*) {
    pressed<towTruck3Controller>("Up1", &towTruck3Controller::partMoveup);
}
void AssignTowTruck3Controls::OnDown1Down(const PointerEvent*) {
    pressed<towTruck3Controller>("Down1", &towTruck3Controller::partMoveDown);
}
void AssignTowTruck3Controls::OnUp1Up(const PointerEvent*) {
    released<towTruck3Controller>("Up1", &towTruck3Controller::Stopoperating);
}
void AssignTowTruck3Controls::OnDown1Up(const PointerEvent*) {
    released<towTruck3Controller>("Down1", &towTruck3Controller::Stopoperating);
}

// ---- Ambulance doors and stretcher, concrete mixer ------------------------------------------------

void AssignAmbulanceControls::onEnable() {
    // Shows or hides the whole object that carries the trigger, and skips a button that is not
    // assigned.
    auto shownAlone = [](const Ref<EventTrigger>& b, bool on) {
        if (b) setShown(b->objectRef(), on);
    };
    // Each showing starts the sequence over with door opening as the one button on offer. This
    // comes before the checks below, so the buttons are reset even when there is no player or
    // camera to place.
    shownAlone(Doorsopen, true);
    shownAlone(Doorsclose, false);
    shownAlone(StretcherOpen, false);
    shownAlone(StretcherClose, false);
    auto gm = GameManager::instance;
    if (!gm || !gm->Player || !gm->transitionCamera) return;
    auto ambulance = gm->Player->get<AmbulanceScript>();
    // The list is tested for being empty before its first entry is read, and that entry may itself
    // be unset; in either case the camera stays where it is.
    if (ambulance && !ambulance->CameraPos.empty() && ambulance->CameraPos[0]) {
        // The pose is copied once, when the panel is shown; nothing here makes the camera follow
        // the ambulance afterwards.
        const Transform& at = ambulance->CameraPos[0]->transform();
        gm->transitionCamera->transform().setPose(at.position(), at.rotation());
    }
}

void AssignAmbulanceControls::onStart() {
    instance = this;
    using S = AssignAmbulanceControls;
    // All four buttons share one release handler, since any release means the same thing: stop the
    // move in progress.
    AddEventTriggerListeners<S>(Doorsopen, &S::OnDoorOpenDown, &S::stopOperating);
    AddEventTriggerListeners<S>(Doorsclose, &S::OnDoorCloseDown, &S::stopOperating);
    AddEventTriggerListeners<S>(StretcherOpen, &S::OnStretcherOpenDown, &S::stopOperating);
    AddEventTriggerListeners<S>(StretcherClose, &S::OnStretcherCloseDown, &S::stopOperating);
    hidePanelMapIcon();
}

namespace {
/// The doors and stretcher of the ambulance being driven.
Ref<StretcherAnimationController> stretcher() {
    // Looked up afresh at every call instead of being cached, so the buttons follow a change of
    // player vehicle. The result is empty without a game manager or player, or when the vehicle
    // has no such controller.
    auto gm = GameManager::instance;
    return gm && gm->Player ? gm->Player->get<StretcherAnimationController>() : Ref<StretcherAnimationController>();
}
}  // namespace

void AssignAmbulanceControls::onDisable() {
    if (!GameManager::instance) return;
    // Freezes a move that is still playing when the panel is hidden.
    if (auto s = stretcher()) s->Stopoperating();
}

namespace {
/// Logs the button's press or release and runs `act` on the ambulance's doors and stretcher.
void onStretcher(const char* what, void (StretcherAnimationController::*act)()) {
    // The text is passed as an argument, not as the format string, so braces in it would be
    // printed as they are.
    log::debug("{}", what);
    if (auto s = stretcher()) (s.get()->*act)();
}
}  // namespace

void AssignAmbulanceControls::OnDoorOpenDown(const PointerEvent*) {
    onStretcher("Doorsopen button pressed down.", &StretcherAnimationController::openDoors);
}
void AssignAmbulanceControls::OnDoorCloseDown(const PointerEvent*) {
    onStretcher("Doorsclose button pressed down.", &StretcherAnimationController::CloseDoors);
}
void AssignAmbulanceControls::OnStretcherOpenDown(const PointerEvent*) {
    onStretcher("StretcherOpen button pressed down.", &StretcherAnimationController::OpenStretcher);
}
void AssignAmbulanceControls::OnStretcherCloseDown(const PointerEvent*) {
    onStretcher("StretcherClose button pressed down.", &StretcherAnimationController::CloseStretcher);
}
// Serves every button of the panel, which is why the logged text names none of them.
void AssignAmbulanceControls::stopOperating(const PointerEvent*) {
    onStretcher("Ambulance button released.", &StretcherAnimationController::Stopoperating);
}

void AssignConcreteTruckControls::onStart() {
    using S = AssignConcreteTruckControls;
    // The work is split between two elements: moving the slider `buttonS` starts the swing, and
    // letting go of `buttonE` stops it. The press of `buttonE` is only logged.
    AddEventTriggerListeners<S>(buttonE, &S::OnLeftDown, &S::OnLeftUp);
    hidePanelMapIcon();
    if (buttonS) {
        // Slider changes carry a float, which `AddEventTriggerListeners` cannot pass on, so the
        // listener is added by hand with the same guard against a set that is gone.
        Ref<S> self(this);
        buttonS->onValueChanged.add([self](float v) {
            if (self) self.get()->mixerRotate(v);
        });
    }
}

void AssignConcreteTruckControls::onDisable() {
    // Ends the swing with the panel, even when the handle has not been let go.
    if (auto b = MixerMobileButtons::instance) b->mixerBodyRotateStop();
}

void AssignConcreteTruckControls::OnLeftDown(const PointerEvent*) { log::debug("buttonE pressed down."); }

void AssignConcreteTruckControls::OnLeftUp(const PointerEvent*) {
    log::debug("buttonE released.");
    if (auto b = MixerMobileButtons::instance) b->mixerBodyRotateStop();
}

// The value is left unnamed because it is not forwarded: each change of the slider just tells the
// mixer to rotate.
void AssignConcreteTruckControls::mixerRotate(float) {
    if (auto b = MixerMobileButtons::instance) b->mixerBodyRotate();
}
