// The concrete mixer's pour and swing, and the ambulance's doors and stretcher.
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Slider.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/vehicles/controllers/MixerMobileController.h"
#include "game/vehicles/controllers/StretcherAnimationController.h"
#include "game/vehicles/controllers/sets/AssignAmbulanceControls.h"

using namespace hy;

// ---- Concrete mixer ---------------------------------------------------------------------------------

void MixerMobileController::AnimActive() {
    setShown(concreateParticle, true);
    // The Animator is looked up on this component's own object at each call; pipeParticleActive
    // switches the same one off.
    if (auto anim = object().get<Animator>()) anim->setEnabled(true);
}

void MixerMobileController::pipeParticleActive() {
    // The pipe's stream moves by a constant-motion piece of the job's scene where it has one; this game's
    // pours carry their own.
    setShown(concreateParticlePipe, true);
    if (auto anim = object().get<Animator>()) anim->setEnabled(false);
    // Without a GameManager the controls are left as they are, but the pipe's stream and the
    // trigger still show.
    if (auto gm = GameManager::instance) {
        setShown(gm->ControllerButtons, true);
        setShown(gm->CTControls, true);
    }
    setShown(triggerForfill, true);
}

void MixerMobileButtons::onStart() {
    instance = this;
    // 0.5 is the slider's neutral value, the one at which onUpdate does not turn the body.
    if (mixerUi) mixerUi->setValue(0.5f);
}

// Only the side of the slider counts, not the distance: 0.6 and 1.0 swing equally fast. At exactly
// 0.5 the old direction stays, which has no effect because onUpdate skips that value.
void MixerMobileButtons::mixerBodyRotate() {
    valueChangeBool = true;
    if (!mixerUi) return;
    if (mixerUi->value() > 0.5f) directionVal = 1;
    if (mixerUi->value() < 0.5f) directionVal = -1;
}

void MixerMobileButtons::mixerBodyRotateStop() {
    // Either the cleared flag or the centred slider is enough to stop the swing in onUpdate.
    valueChangeBool = false;
    if (mixerUi) mixerUi->setValue(0.5f);
}

void MixerMobileButtons::onUpdate() {
    if (!valueChangeBool || !mixerUi || mixerUi->value() == 0.5f) return;
    auto mixer = MixerMobileController::instance;
    if (!mixer || !mixer->mixerBodyGo) return;
    Transform& t = mixer->mixerBodyGo->transform();
    // Multiplying on the right turns the body about its own y axis, whatever its tilt. Half a
    // second off centre gives 7 degrees, and no limit ends the swing here.
    t.setRotation(t.rotation() * euler(0, float(directionVal) * 14 * time::deltaTime(), 0));
}

// ---- Ambulance doors and stretcher ------------------------------------------------------------------

void StretcherAnimationController::onEnable() {
    // The parent's Animator is searched for only while none is set, so an assigned one is kept.
    if (!_animator) _animator = object().getInParent<Animator>();
    if (_animator) {
        _animator->setEnabled(true);
        _animator->speed = 1;
    }
}

void StretcherAnimationController::onDisable() {
    if (_animator) _animator->setEnabled(false);
}

// Callers ask for a final state, not a movement, and none asks for an open stretcher behind closed
// doors. The speed is set back to 1 because Stopoperating may have left it at 0.
void StretcherAnimationController::play(bool doorsOpen, bool stretcherOpen) {
    if (!_animator) return;
    _animator->speed = 1;
    _animator->setBool("DoorsOpen", doorsOpen);
    _animator->setBool("StretcherOpen", stretcherOpen);
}

void StretcherAnimationController::openDoors() {
    log::debug("OpenDoors");
    play(true, false);
}
void StretcherAnimationController::OpenStretcher() { play(true, true); }
// The same state as openDoors asks for: doors open, stretcher in.
void StretcherAnimationController::CloseStretcher() { play(true, false); }
void StretcherAnimationController::CloseDoors() { play(false, false); }

void StretcherAnimationController::Stopoperating() {
    // Speed 0 freezes the current pose and leaves both bools as they were, so the next play call
    // carries on from there.
    if (_animator) _animator->speed = 0;
}

namespace {
/// Shows exactly the ambulance buttons asked for.
void showButtons(bool stretcherOpen, bool stretcherClose, bool doorsOpen, bool doorsClose) {
    // All four buttons are set on each call, so the one offered before disappears without the
    // caller having to know which it was. A button that is not assigned is skipped.
    auto set = AssignAmbulanceControls::instance;
    if (!set) return;
    auto show = [](const Ref<EventTrigger>& b, bool on) {
        if (b) setShown(b->objectRef(), on);
    };
    show(set->StretcherOpen, stretcherOpen);
    show(set->StretcherClose, stretcherClose);
    show(set->Doorsopen, doorsOpen);
    show(set->Doorsclose, doorsClose);
}
}  // namespace

// The buttons lead through a fixed order: open doors offer only opening the stretcher, and a
// closed stretcher offers only closing the doors.
void StretcherAnimationController::DoorsOpenDoneEvent() { showButtons(true, false, false, false); }
void StretcherAnimationController::StretcherCloseDoneEvent() { showButtons(false, false, false, true); }

void StretcherAnimationController::StretcherOpenDoneEvent() {
    // Hides every button, so no further step is offered from here.
    showButtons(false, false, false, false);
    // Taking the patient aboard belongs to the open world's ambulance job.
    notBuilt();
}

void StretcherAnimationController::DoorsCloseDoneEvent() {
    showButtons(false, false, false, false);
    // Driving on to the hospital belongs to the open world's ambulance job.
    notBuilt();
}
