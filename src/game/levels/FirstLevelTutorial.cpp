// The first levels' hints: walking gesture, get-in hint, crane help timer and easy-parking countdown, and
// their small companions (parking choice, first-time camera, automatic press, gesture switches).
#include "game/levels/FirstLevelTutorial.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/tutorial/FirstTimeCamera.h"
#include "game/levels/tutorial/HighlightedScript.h"
#include "game/levels/tutorial/alwaysOnScript.h"
#include "game/levels/tutorial/autoPress.h"
#include "game/levels/tutorial/pauseGameTut.h"
#include "game/startup/StartupKeys.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "kits/camera/VirtualCamera.h"
#include "kits/tween/TweenAnimation.h"

using namespace hy;

namespace {
// Seconds before a hint, shared by the get-in hint and the crane help.
constexpr float kHintAfter = 50;

void setDrag(const Ref<Object>& vehicle, float drag) {
    if (!vehicle) return;
    if (auto rb = vehicle->get<Rigidbody>()) rb->drag = drag;
}

void placeAt(const Ref<Object>& o, const Ref<Object>& at) {
    if (o && at) o->transform().setPose(at->transform().position(), at->transform().rotation());
}

void aim(const Ref<Object>& cam, const Ref<Object>& target) {
    if (!cam) return;
    if (auto v = cam->get<cam::VirtualCamera>()) v->lookAt = target;
}
}  // namespace

// ---- The tutorial -----------------------------------------------------------------------------------

void FirstLevelTutorial::onEnable() {
    SendEventOnce = false;
    if (FirstTimeCharControlGesture) start(WalkingGesture());
    if (FirstTimeUserGetinVehicleTut) start(GetInVehicleHint());
    // This handle is kept so that the wait can be cancelled or restarted; the other two routines
    // are started without one.
    if (TowerCraneTut || MovingCraneTut) craneHelpRoutine = start(TCTutorialDelay());
}

void FirstLevelTutorial::onDisable() { CancelTowerCraneTutorial40s(); }

// Hides the walking controls briefly, then brings them back and shows the gesture 1.2 s after the
// start. If the controls are not active to begin with, nothing is shown. The manager is fetched
// again after each wait because the scene may have changed meanwhile.
Routine FirstLevelTutorial::WalkingGesture() {
    auto gm = GameManager::instance;
    if (!gm || !gm->charControls || !gm->charControls->activeSelf()) co_return;
    gm->charControls->setActive(false);
    co_await seconds(0.2f);
    gm = GameManager::instance;
    if (!gm) co_return;
    setShown(gm->charControls, true);
    co_await seconds(1);
    gm = GameManager::instance;
    if (gm) setShown(gm->WalkingGesture, true);
}

Routine FirstLevelTutorial::GetInVehicleHint() {
    if (auto level = object().get<LevelData>(); level && level->truckSpawnPoint) PS = level->truckSpawnPoint;
    co_await seconds(kHintAfter);
    auto gm = GameManager::instance;
    // The view flies over to the vehicle only for a driver standing about: one on the way to it, or at its
    // door, keeps the walking controls and the GET IN button, which the flight hides for seconds.
    for (;;) {
        if (!(gm = GameManager::instance) || !gm->Player || !gm->character) co_return;
        auto parts = gm->Player->get<CarComponents>();
        // A child under sitPoint counts as the seat being taken, so the hint ends for good.
        if (!parts || !parts->sitPoint || parts->sitPoint->childCount() > 0) co_return;
        if (!gm->charCamera || !gm->charCamera->activeInHierarchy()) co_return;
        auto body = gm->character->get<Rigidbody>();
        const Vec3 v = body ? body->velocity() : Vec3(0);
        // Compares squares to avoid a root, and leaves out vertical speed. Velocities of 0.2 along
        // both x and z give 0.08, below 0.09, and count as standing.
        const bool walking = v.x * v.x + v.z * v.z > 0.3f * 0.3f;
        const bool atTheDoor = gm->GetinButton && gm->GetinButton->activeInHierarchy();
        if (!walking && !atTheDoor) break;
        co_await seconds(0.5f);
    }

    // The focus cameras start from the walking camera's pose, so the view does not jump when they
    // take over.
    for (auto* cam : {&gm->FocusCameraLensvane, &gm->FocusCameraVirtual1, &gm->FocusCameraVirtual2})
        placeAt(*cam, gm->charCamera);
    aim(gm->FocusCameraVirtual1, gm->character);
    aim(gm->FocusCameraVirtual2, gm->Player);
    setShown(gm->FocusCameraLensvane, true);
    setShown(gm->FocusCameraVirtual1, true);
    setShown(gm->charCamera, false);
    setShown(gm->charControls, false);
    co_await seconds(0.2f);
    if (!(gm = GameManager::instance)) co_return;
    // Camera 1 looks at the character and camera 2 at the vehicle; bringing in the second later
    // lets the first establish the view.
    setShown(gm->FocusCameraVirtual2, true);
    co_await seconds(2);
    if (!(gm = GameManager::instance)) co_return;
    setShown(gm->MsgGetinTruck, true);
    co_await seconds(0.5f);
    // The spawn mark blinks three times; the camera turns back with the last.
    for (int i = 0; i < 6; ++i) {
        // Even steps hide the mark and odd ones show it, so after the six half-second steps it is
        // left visible.
        const bool on = i % 2 == 1;
        setShown(PS, on);
        if (i == 5)
            if (auto g = GameManager::instance) setShown(g->FocusCameraVirtual2, false);
        co_await seconds(0.5f);
    }
    co_await seconds(1.5f);
    if (!(gm = GameManager::instance)) co_return;
    setShown(gm->FocusCameraLensvane, false);
    setShown(gm->FocusCameraVirtual1, false);
    setShown(gm->FocusCameraVirtual2, false);
    setShown(gm->charCamera, true);
    setShown(gm->charControls, true);
}

// Starts the wait afresh; the old routine is stopped first, so two timers never run toward the
// same offer.
void FirstLevelTutorial::TowerCraneTutorial40s() {
    if (craneHelpRoutine) stopRoutine(craneHelpRoutine);
    craneHelpRoutine = start(TCTutorialDelay());
}

// Also runs from onDisable, so an offer already on screen is withdrawn along with a pending one.
// Clearing the handle keeps a later call from stopping a finished routine.
void FirstLevelTutorial::CancelTowerCraneTutorial40s() {
    if (craneHelpRoutine) stopRoutine(craneHelpRoutine);
    craneHelpRoutine = {};
    if (TowerCraneTut || MovingCraneTut) offerCraneHelp(false);
}

Routine FirstLevelTutorial::TCTutorialDelay() {
    if (!TowerCraneTut && !MovingCraneTut) co_await nextFrame();
    co_await seconds(kHintAfter);
    // The flags are read again after the wait, so a crane tutorial switched on or off meanwhile is
    // respected.
    if (!TowerCraneTut && !MovingCraneTut) co_return;
    offerCraneHelp(true);
}

// Each call takes one off the timer. From 3, the third call reaches zero, shows the button and
// cancels GameManager's own scheduled StartCountdown; calls after that return at once.
void FirstLevelTutorial::StartCountdown() {
    if (timer <= 0) return;
    timer -= 1;
    if (timer > 0) return;
    if (auto gm = GameManager::instance) {
        setShown(gm->easyParkingButton, true);
        gm->cancelInvoke(&GameManager::StartCountdown);
    }
}

// ---- The parking choice -----------------------------------------------------------------------------

void pauseGameTut::SlowDown() {
    // At 0.3, one second of game time lasts about 3.3 real seconds. The raised drag slows the
    // vehicle as well, and speedUp must undo both.
    time::setTimeScale(0.3f);
    if (auto gm = GameManager::instance) setDrag(gm->Player, 4);
}

// Sets fixed values rather than restoring saved ones, so any other time scale or drag in force
// before SlowDown is lost.
void pauseGameTut::speedUp() {
    time::setTimeScale(1);
    if (auto gm = GameManager::instance) setDrag(gm->Player, 0.01f);
}

void pauseGameTut::easyParking() {
    auto gm = GameManager::instance;
    if (gm) setDrag(gm->Player, 0.01f);
    if (gm) gm->easyParking();
    // Time scale is global and would stay slow after this object is hidden, so it is reset first.
    speedUp();
    object().setActive(false);
}

void pauseGameTut::AccurateParking() {
    if (auto gm = GameManager::instance) gm->AccurateParking();
    speedUp();
    object().setActive(false);
}

// ---- Companions -------------------------------------------------------------------------------------

void FirstTimeCamera::onStart() {
    // Only Disable writes the key here, so the camera is shown again on each start until Disable
    // has run.
    if (prefs::getInt(StartupKeys::FirstTimeCamera) != 0)
        object().setActive(false);
    else
        setShown(Camera, true);
}

void FirstTimeCamera::Disable() {
    prefs::setInt(StartupKeys::FirstTimeCamera, 1);
    object().setActive(false);
}

void autoPress::onStart() {
    auto gm = GameManager::instance;
    // A missing manager is treated like online play.
    if (gm && gm->SinglePlayer) return;
    // Online the button stays still and large.
    int removed = 0;
    for (auto& t : object().getAll<tween::TweenAnimation>())
        if (t && removed++ < 2) Object::destroy(t.get());
    transform().setLocalScale(Vec3(2.13f));
}

void autoPress::onEnable() { invoke(&autoPress::press, 4); }

void autoPress::press() {
    // Four seconds have passed since onEnable, so mode and visibility are checked now. The click
    // handlers are invoked directly, without touch input.
    auto gm = GameManager::instance;
    if (!gm || !gm->SinglePlayer || gm->openworld || !object().activeInHierarchy()) return;
    if (auto b = object().get<Button>()) b->onClick.invoke();
}

// Applied every frame, so it overrides whatever else shows or hides the gesture while this
// component is updating.
void alwaysOnScript::onUpdate() { setShown(Gesture, !alwaysOn); }

void HighlightedScript::onDisable() { setShown(Gesture, false); }
