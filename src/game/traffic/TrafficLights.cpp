// A junction's signal heads taking turns, the zones that judge the player's crossing, and the HUD light.
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/openworld/DamageSystem.h"
#include "game/traffic/ActivationDecider.h"
#include "game/traffic/CurrentSignalScript.h"
#include "game/traffic/SignalGreenRed.h"
#include "game/traffic/TrafficJunction.h"
#include "game/traffic/TrafficLightUi.h"
#include "game/traffic/TrafficSignals.h"
#include "game/traffic/UiLightManager.h"
#include "game/traffic/trafficSignal.h"
#include "kits/traffic/TrafficSystem.h"

using namespace hy;

// ---- Signal heads -----------------------------------------------------------------------------------

void TrafficSignals::light(List<Ref<Object>>& lamps, bool on) {
    // Lamps are recoloured, not hidden; one without an object, a renderer or a material is passed
    // over.
    for (auto& lamp : lamps) {
        if (!lamp) continue;
        if (auto r = lamp->get<MeshRenderer>())
            if (auto m = r->material()) m->setColor(on ? original : fade);
    }
}

// Sets the complete red state whatever was lit before, so it serves both to initialise a head and
// to end its turn.
void TrafficSignals::RedON() {
    light(yellow, false);
    light(green, false);
    light(red, true);
    if (CS) CS->value = 0;
    setShown(trafficCollider, true);
    if (SGR) SGR->signalStatus = true;
}

// Leaves the red lamps, the traffic collider and the stop state alone, which lets yellow show
// together with red before green and by itself after it.
void TrafficSignals::YellowON() {
    light(yellow, true);
    if (CS) CS->value = 1;
}

void TrafficSignals::RedOFF() { light(red, false); }
void TrafficSignals::YellowOFF() { light(yellow, false); }

// Does not put out red or yellow; SignalHandler has done that by the time it calls this.
void TrafficSignals::GreenON() {
    light(green, true);
    if (CS) CS->value = 2;
    setShown(trafficCollider, false);
    if (SGR) SGR->signalStatus = false;
}

// The collider and the stop state return as soon as green ends, so the closing yellow already
// counts as stop.
void TrafficSignals::GreenOFF() {
    light(green, false);
    setShown(trafficCollider, true);
    if (SGR) SGR->signalStatus = true;
}

void TrafficSignals::PlayerCollidersFalse() { setShown(playerCollider, false); }
void TrafficSignals::PlayerCollidersTRUE() { setShown(playerCollider, true); }

// ---- Junction ---------------------------------------------------------------------------------------

namespace {
constexpr float kBoxLook = 0.2f;  // seconds between looks at the box while the next green waits for it
}

// Every head is set to red first, because SignalHandler touches only the head whose turn it is;
// the others must already stand at red.
void TrafficJunction::onStart() {
    for (auto& s : signals)
        if (s) s->RedON();
    start(SignalHandler());
}

// With a clearance of 2 and a clear box, a turn runs 1 s red, 0.5 s red and yellow, 0.5 s yellow,
// 4 s green and 0.5 s yellow, 6.5 s in all. An empty head entry uses up the same time with nothing
// lit.
Routine TrafficJunction::SignalHandler() {
    if (signals.count() == 0) co_return;
    if (i < 0 || i >= signals.count()) i = 0;
    // Held for the whole turn, so the steps after each wait act on the same head even if i is
    // changed meanwhile.
    Ref<TrafficSignals> head = signals[size_t(i)];
    if (head) head->RedON();
    // Red and yellow shows for the last second of the clearance, once the box is clear.
    co_await seconds(std::max(0.f, clearance - 1));
    // The deadline is fixed once and the box is looked at again after each wait. With a boxWait of
    // 0.5 and a box that stays occupied, the waits are about 0.2, 0.2 and 0.1 s, the last one
    // shortened to meet the deadline. A boxWait of 0 skips the loop.
    for (const double until = time::time() + boxWait; time::time() < until && box.occupied(traffic.tryGet());) {
        const float look = std::min(kBoxLook, float(until - time::time()));
        co_await seconds(look);
    }
    if (head) head->YellowON();
    co_await seconds(0.5f);
    if (head) head->RedOFF();
    co_await seconds(0.5f);
    if (head) {
        head->YellowOFF();
        head->GreenON();
    }
    co_await seconds(4);
    if (head) {
        head->GreenOFF();
        head->YellowON();
    }
    co_await seconds(0.5f);
    if (head) {
        head->YellowOFF();
        head->RedON();
    }
    // Wraps after the last head: three heads run 0, 1, 2, 0. The next turn is a new routine, and
    // this one ends.
    i = i + 1 >= signals.count() ? 0 : i + 1;
    start(SignalHandler());
}

Routine TrafficJunction::TempOFF() {
    for (auto& s : signals)
        if (s) s->PlayerCollidersFalse();
    co_await seconds(4);
    for (auto& s : signals)
        if (s) s->PlayerCollidersTRUE();
}

Routine TrafficJunction::WaitAndPrint(float waitTime) { co_await seconds(waitTime); }

// ---- Approach zones ---------------------------------------------------------------------------------

void ActivationDecider::onStart() {
    if (!Boardthree) return;
    for (int k = 0; k < offLights.count(); ++k) {
        setShown(offLights[size_t(k)], true);
        // The lists are paired by index and onlights may be the shorter one, hence the check.
        if (k < onlights.count()) setShown(onlights[size_t(k)], true);
    }
}

void trafficSignal::onEnable() { DS = object().get<DamageSystem>(); }

// One component serves as light zone, decider zone or exit zone, depending on its flags. Light
// zones record in the shared ActivationDecider which light was passed, a decider marks the
// approach as entered, and an exit gives the verdict from both.
void trafficSignal::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag(Tags::Player)) return;
    auto gm = GameManager::instance;
    if (!gm || !gm->ShowTrafficViolations || (DS && DS->isDamaged)) return;
    auto ad = activationDecider;
    bool anyLight = true;
    if (redLight) {
        setShown(gm->RedLight, true);
        setShown(gm->YellowLight, false);
        setShown(gm->GreenLight, false);
        // The two crossed flags are written as a pair, so the last light zone passed decides
        // alone.
        if (ad) ad->redCrossed = true, ad->greenCrossed = false;
    } else if (yellowLight || greenLight) {
        setShown(gm->RedLight, false);
        setShown(gm->YellowLight, yellowLight);
        setShown(gm->GreenLight, !yellowLight);
        // Yellow is recorded as green, so crossing on it is no violation. If both flags are set on
        // a zone, the HUD shows yellow.
        if (ad) ad->redCrossed = false, ad->greenCrossed = true;
    } else {
        anyLight = false;
    }
    if (anyLight && gm->Signal) gm->Signal->setBool("in", true);
    // Set before the exit test, so a zone that is both decider and exit gives its verdict on the
    // same entry.
    if (decider && ad) ad->entered = true;
    if (exit && ad && ad->entered) {
        if (ad->greenCrossed) {
            gm->smallWinSound();
            setShown(gm->greenLightFollowed, true);
            setShown(gm->redLightViolation, false);
        } else if (ad->redCrossed) {
            setShown(gm->greenLightFollowed, false);
            setShown(gm->redLightViolation, true);
        }
        if (gm->Signal) gm->Signal->setBool("in", false);
        // Ends this approach: another exit zone gives no verdict until a decider is entered again.
        ad->entered = false;
    }
}

void trafficSignal::onTriggerExit(Collider& other) {
    if (!decider || !other.object().hasTag(Tags::Player)) return;
    auto gm = GameManager::instance;
    if (!gm || !gm->ShowTrafficViolations) return;
    // Leaving the decider zone cancels the approach, so an exit zone has to be reached before that
    // to give a verdict.
    if (activationDecider) activationDecider->entered = false;
    setShown(gm->RedLight, false);
    setShown(gm->YellowLight, false);
    setShown(gm->GreenLight, false);
}

// ---- HUD light --------------------------------------------------------------------------------------

void UiLightManager::onEnable() { setShown(lightObj, true); }
void UiLightManager::onDisable() { setShown(lightObj, false); }

// Points the three managers at Nullobj, so that enabling or disabling one of them switches that
// placeholder object.
void TrafficLightUi::clear() {
    for (auto* m : {&UiRedTrig, &UiYellowTrig, &UiGreenTrig})
        if (*m) (*m)->lightObj = Nullobj;
}

void TrafficLightUi::onStart() { clear(); }

void TrafficLightUi::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag(Tags::Player)) return;
    auto gm = GameManager::instance;
    if (!gm) return;
    // Red is tested before yellow, and green is the fallback: it shows even when none of the three
    // triggers is active.
    auto activeTrig = [](const Ref<UiLightManager>& m) { return m && m->object().activeInHierarchy(); };
    if (activeTrig(UiRedTrig))
        setShown(gm->RedLight, true);
    else if (activeTrig(UiYellowTrig))
        setShown(gm->YellowLight, true);
    else
        setShown(gm->GreenLight, true);
}

void TrafficLightUi::onTriggerExit(Collider& other) {
    if (!other.object().hasTag(Tags::Player)) return;
    clear();
    // All three lights go off, since the active trigger may have changed after the entry that lit
    // one of them.
    if (auto gm = GameManager::instance) {
        setShown(gm->RedLight, false);
        setShown(gm->YellowLight, false);
        setShown(gm->GreenLight, false);
    }
}
