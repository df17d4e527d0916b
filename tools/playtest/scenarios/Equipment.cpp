// The equipment levels of cargo delivery, from the menu to the win screen: the crane's swing, boom, reach
// and hook worked with the keys on their buttons.
#include <fmt/format.h>

#include <cmath>

#include "engine/input/Keys.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/excavator/SandHolderTrigger.h"
#include "game/levels/excavator/StoneHolderTrigger.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/vehicles/controllers/ExcavatorController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/crane/RopeControllerSimple.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using input::Key;
using playtest::Autopilot;
using playtest::ScenarioFailure;

using playtest::hub;
using playtest::isShownNow;

/// From the first scene through the driver's creation and the menu into cargo level `number`.
void menuToCargoLevel(Autopilot& ap, int number) {
    playtest::createDriver(ap);
    playtest::startCargoLevel(ap, number);
    ap.waitFor([&] { return playtest::levelPlaying() == number; }, 30, "the level");
}

// ---- The crane ------------------------------------------------------------------------------------

/// Reads the crane as the player sees it: where the boom points and how far out its head is.
struct CraneView {
    Ref<MobileCraneController> crane;

    Vec3 pivot() const { return crane->body->transform().position(); }
    Vec3 tip() const {
        return crane->hook ? crane->coilScript->whatTheRopeIsConnectedTo->transform().position() : Vec3(0);
    }
    Vec3 hook() const { return crane->hook->transform().position(); }
    static Vec2 flat(Vec3 v) { return {v.x, v.z}; }
    /// Degrees the boom must turn (positive: the way the right swing button turns it) to point at `p`.
    float turnTo(Vec3 p) const {
        Vec2 boom = glm::normalize(flat(tip() - pivot()));
        Vec2 want = glm::normalize(flat(p - pivot()));
        // Seen from above with z forward and x right, a positive turn goes from +z toward +x.
        float a = std::atan2(boom.x * want.y - boom.y * want.x, glm::dot(boom, want));
        return -glm::degrees(a);
    }
    float radius() const { return glm::length(flat(tip() - pivot())); }
    float hookSpeed() const {
        auto rb = crane->hook->get<Rigidbody>();
        return rb ? glm::length(rb->velocity()) : 0.f;
    }
};

/// Holds one key until `done`, failing after `timeout` game seconds.
void holdUntil(Autopilot& ap, Key k, const std::function<bool()>& done, double timeout, const char* what) {
    const double until = ap.gameSeconds() + timeout;
    ap.keyDown(k);
    while (!done()) {
        if (ap.gameSeconds() > until) {
            ap.keyUp(k);
            auto m = MobileCraneController::instance;
            throw ScenarioFailure(fmt::format(
                "the crane never got there: {} (won {}, lost {}, controls shown {} {} {} {}, code {}, moving {})", what,
                hub() && hub()->win, hub() && isShownNow(hub()->LoseScreen),
                hub() && isShownNow(hub()->TMovingCraneControls), hub() && hub()->TMovingCraneControls->activeSelf(),
                hub() && isShownNow(hub()->ControllerButtons), hub() && isShownNow(hub()->MainCanvas),
                m ? m->canvasButtonValue : -1, m && m->playerNeedsSomething));
        }
        ap.frame();
    }
    ap.keyUp(k);
    ap.frame();
}

void swingTo(Autopilot& ap, const CraneView& c, Vec3 p) {
    for (int pass = 0; pass < 4 && std::abs(c.turnTo(p)) > 0.8f; ++pass) {
        const bool right = c.turnTo(p) > 0;
        holdUntil(
            ap, right ? Key::D : Key::A, [&] { return right ? c.turnTo(p) <= 0.3f : c.turnTo(p) >= -0.3f; }, 40,
            "the swing");
    }
}

bool telescopeIn(const MobileCraneController& m) {
    return m.arm2->transform().localPosition().x <= m.arm2BackwardLimit + 0.001f &&
           m.arm3->transform().localPosition().x <= m.arm3BackwardLimit + 0.001f &&
           m.arm4->transform().localPosition().x <= m.arm4BackwardLimit + 0.001f;
}
float boomAngle(const MobileCraneController& m) { return m.arm1->transform().localEulerAngles().z; }

/// Brings the boom's head `r` out: lowers the boom to a working angle and runs the telescope out when the
/// boom alone does not reach, runs it in and raises the boom to come closer.
void reachTo(Autopilot& ap, const CraneView& c, float r, float lowest = 25) {
    const MobileCraneController& m = *c.crane;
    if (m.upDownObject) {
        // A tower crane: the trolley runs out along the jib.
        for (int pass = 0; pass < 6 && std::abs(c.radius() - r) > 0.2f; ++pass) {
            const bool out = c.radius() < r;
            holdUntil(
                ap, out ? Key::E : Key::Q, [&] { return out ? c.radius() >= r - 0.05f : c.radius() <= r + 0.05f; }, 30,
                "the trolley");
        }
        return;
    }
    for (int pass = 0; pass < 6 && std::abs(c.radius() - r) > 0.2f; ++pass) {
        if (c.radius() < r) {
            if (boomAngle(m) > lowest + 0.5f)
                holdUntil(
                    ap, Key::S, [&] { return c.radius() >= r - 0.05f || boomAngle(m) <= lowest; }, 30, "the boom down");
            else
                holdUntil(
                    ap, Key::E, [&] { return c.radius() >= r - 0.05f; }, 30, "the telescope out");
        } else {
            if (!telescopeIn(m))
                holdUntil(
                    ap, Key::Q, [&] { return c.radius() <= r + 0.05f || telescopeIn(m); }, 30, "the telescope in");
            else
                holdUntil(
                    ap, Key::W, [&] { return c.radius() <= r + 0.05f; }, 30, "the boom up");
        }
    }
}

/// Waits for the hook to hang still under the boom's head.
void settle(Autopilot& ap, const CraneView& c) {
    const double until = ap.gameSeconds() + 20;
    while (ap.gameSeconds() < until) {
        Vec2 off = CraneView::flat(c.hook() - c.tip());
        if (glm::length(off) < 0.3f && c.hookSpeed() < 0.2f) return;
        ap.frame();
    }
}

/// A crane level: each load in turn, hooked, lifted, swung over its slot and set down.
void craneLevel(Autopilot& ap, int number) {
    menuToCargoLevel(ap, number);
    ap.levelStarted();
    ap.wait(2);
    ap.shot("objective");
    const bool tower = LevelData::instance && LevelData::instance->TowerCrane;
    ap.waitFor([&] { return hub() && isShownNow(tower ? hub()->TCraneControls : hub()->TMovingCraneControls); }, 40,
               "the crane's controls");
    ap.wait(0.5);
    ap.shot("crane-controls");
    CraneView c{MobileCraneController::instance};
    if (!c.crane || !c.crane->hook) throw ScenarioFailure("the level has no crane");
    for (int i = 1;; ++i) {
        Ref<Object> load = LevelData::instance->object().findDeep("Load" + std::to_string(i));
        Ref<Object> slot = LevelData::instance->object().findDeep("Slot" + std::to_string(i));
        if (!load || !slot) {
            if (i == 1) throw ScenarioFailure("the level has no load or slot");
            break;
        }
        const Vec3 loadAt = load->transform().position();
        const Vec3 slotAt = slot->transform().position();
        const std::string n = std::to_string(i);

        // Over the container, down onto its ring.
        holdUntil(
            ap, Key::R, [&] { return c.crane->coilScript->ropeLength <= c.crane->coilScript->minRopeLength + 1.5f; },
            20, "the hook up");
        swingTo(ap, c, loadAt);
        reachTo(ap, c, glm::length(CraneView::flat(loadAt - c.pivot())));
        swingTo(ap, c, loadAt);
        settle(ap, c);
        ap.shot("over-load-" + n);
        holdUntil(
            ap, Key::F, [&] { return load->parent() == c.crane->hook; }, 25, "the hook down to the load");
        ap.shot("hooked-" + n);

        // Up and over to the slot.
        holdUntil(
            ap, Key::R, [&] { return c.crane->coilScript->ropeLength <= c.crane->coilScript->minRopeLength; }, 25,
            "the load up");
        if (c.crane->arm1 && boomAngle(*c.crane) < 45)
            holdUntil(
                ap, Key::W, [&] { return boomAngle(*c.crane) >= 45; }, 30, "the boom up to carry");
        swingTo(ap, c, slotAt);
        ap.shot("swinging-" + n);
        reachTo(ap, c, glm::length(CraneView::flat(slotAt - c.pivot())));
        swingTo(ap, c, slotAt);
        settle(ap, c);
        ap.shot("over-slot-" + n);
        holdUntil(
            ap, Key::F, [&] { return load->parent() != c.crane->hook; }, 25, "the load down on its slot");
        ap.shot("set-down-" + n);
    }
    ap.waitForText("LEVEL COMPLETE", 20);
    ap.wait(2);
    ap.shot("won");
}

// ---- The excavator ------------------------------------------------------------------------------

/// Turns the excavator's upper body until it faces `p`.
void swingBodyTo(Autopilot& ap, const Ref<Object>& upper, Vec3 p) {
    auto turn = [&] {
        Vec3 f = upper->transform().forward();
        Vec2 have = glm::normalize(Vec2(f.x, f.z));
        Vec3 d = p - upper->transform().position();
        Vec2 want = glm::normalize(Vec2(d.x, d.z));
        return -glm::degrees(std::atan2(have.x * want.y - have.y * want.x, glm::dot(have, want)));
    };
    for (int pass = 0; pass < 4 && std::abs(turn()) > 2; ++pass) {
        const bool right = turn() > 0;
        holdUntil(
            ap, right ? Key::D : Key::A, [&] { return right ? turn() <= 1 : turn() >= -1; }, 40, "the swing");
    }
}

void stoneLevel(Autopilot& ap, int number) {
    menuToCargoLevel(ap, number);
    ap.levelStarted();
    ap.wait(2);
    ap.shot("objective");
    ap.waitFor([] { return hub() && isShownNow(hub()->ExcavatorControls); }, 40, "the excavator's controls");
    ap.wait(0.5);
    ap.shot("excavator-controls");
    auto ex = ExcavatorController::Static;
    if (!ex) throw ScenarioFailure("the level has no excavator");
    Ref<Object> upper = ex->bodyExcavator;
    Ref<Object> pile = LevelData::instance->object().findDeep("StonePile");
    Ref<Object> skip = LevelData::instance->object().findDeep("Skip");
    if (!pile || !skip) throw ScenarioFailure("the level has no pile or skip");
    ap.wait(1.5);  // the stones settle on the pile
    for (int cycle = 1; cycle <= 8 && !(hub() && hub()->win); ++cycle) {
        const std::string n = std::to_string(cycle);
        swingBodyTo(ap, upper, pile->transform().position());
        ap.holdKey(Key::F, 1.2);  // bucket open
        ap.holdKey(Key::Q, 1.5);  // arm out
        auto holder = StoneHolderTrigger::instance;
        const double until = ap.gameSeconds() + 3;
        ap.keyDown(Key::S);  // boom down into the pile
        while (ap.gameSeconds() < until && holder && holder->canTrigger) ap.frame();
        ap.keyUp(Key::S);
        ap.shot("digging-" + n);
        ap.holdKey(Key::R, 1.4);  // curl the bucket in
        ap.holdKey(Key::W, 2.5);  // boom up
        ap.shot("loaded-" + n);
        swingBodyTo(ap, upper, skip->transform().position());
        ap.holdKey(Key::F, 1.6);  // tip it out
        ap.wait(2);
        ap.shot("tipped-" + n);
    }
    ap.waitForText("LEVEL COMPLETE", 20);
    ap.wait(2);
    ap.shot("won");
}

void sandLevel(Autopilot& ap, int number) {
    menuToCargoLevel(ap, number);
    ap.levelStarted();
    ap.wait(2);
    ap.shot("objective");
    ap.waitFor([] { return hub() && isShownNow(hub()->ExcavatorControls); }, 40, "the excavator's controls");
    ap.wait(0.5);
    ap.shot("excavator-controls");
    auto ex = ExcavatorController::Static;
    if (!ex) throw ScenarioFailure("the level has no excavator");
    Ref<Object> upper = ex->bodyExcavator;
    Ref<Object> pile = LevelData::instance->object().findDeep("SandPile");
    Ref<Object> skip = LevelData::instance->object().findDeep("Skip");
    Ref<Object> bucket = ex->object().findDeep("Bucket");
    if (!pile || !skip || !bucket) throw ScenarioFailure("the level has no pile, skip or bucket");
    auto bucketAngle = [&] { return signedAngle(bucket->transform().localEulerAngles().x); };
    for (int cycle = 1; cycle <= 6 && !(hub() && hub()->win); ++cycle) {
        const std::string n = std::to_string(cycle);
        auto holder = SandHolderTrigger::instance;
        swingBodyTo(ap, upper, pile->transform().position());
        // The bucket held level: back from tipped out, not curled past level.
        if (bucketAngle() < 2)
            holdUntil(
                ap, Key::R, [&] { return bucketAngle() >= 2; }, 5, "the bucket level");
        ap.holdKey(Key::Q, 1.5);  // arm out
        const double until = ap.gameSeconds() + 3;
        ap.keyDown(Key::S);  // boom down into the sand
        while (ap.gameSeconds() < until && holder && holder->canTrigger) ap.frame();
        ap.keyUp(Key::S);
        ap.shot("digging-" + n);
        ap.holdKey(Key::R, 1.2);  // curl the bucket in
        ap.holdKey(Key::W, 2.5);  // boom up
        swingBodyTo(ap, upper, skip->transform().position());
        ap.shot("loaded-" + n);
        ap.holdKey(Key::F, 1.6);  // tip it right out
        ap.wait(2.5);
        ap.shot("poured-" + n);
    }
    ap.waitForText("LEVEL COMPLETE", 20);
    ap.wait(2);
    ap.shot("won");
}

playtest::Scenario sand18("cargo/18", [](Autopilot& ap) { sandLevel(ap, 18); });
playtest::Scenario stones10("cargo/10", [](Autopilot& ap) { stoneLevel(ap, 10); });
playtest::Scenario crane6("cargo/6", [](Autopilot& ap) { craneLevel(ap, 6); });
playtest::Scenario tower12("cargo/12", [](Autopilot& ap) { craneLevel(ap, 12); });
playtest::Scenario crane15("cargo/15", [](Autopilot& ap) { craneLevel(ap, 15); });
playtest::Scenario tower20("cargo/20", [](Autopilot& ap) { craneLevel(ap, 20); });

}  // namespace
