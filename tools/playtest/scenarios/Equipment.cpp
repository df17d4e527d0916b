// The equipment levels of cargo delivery, from the menu to the win screen: the crane's swing, boom, reach
// and hook, the excavator's arm and the forklift's forks worked with the keys on their buttons.
#include <fmt/format.h>

#include <cmath>
#include <functional>

#include "engine/input/Keys.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/excavator/SandHolderTrigger.h"
#include "game/levels/excavator/StoneHolderTrigger.h"
#include "game/levels/fire/Fire.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/vehicles/controllers/ExcavatorController.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/crane/RopeControllerSimple.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/CraneSteps.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using input::Key;
using playtest::Autopilot;
using playtest::boomAngle;
using playtest::CraneView;
using playtest::holdKeyUntil;
using playtest::reachTo;
using playtest::ScenarioFailure;
using playtest::settle;
using playtest::swingTo;

using playtest::hub;
using playtest::isShownNow;

/// From the first scene through the driver's creation and the menu into cargo level `number`.
void menuToCargoLevel(Autopilot& ap, int number) {
    playtest::createDriver(ap);
    playtest::startCargoLevel(ap, number);
    ap.waitFor([&] { return playtest::levelPlaying() == number; }, 30, "the level");
}

/// Into cargo level `number` and past the objective's fly-over, until the equipment's controls show.
void toTheControls(Autopilot& ap, int number, const std::function<bool()>& shown, const char* what,
                   const char* picture) {
    menuToCargoLevel(ap, number);
    ap.levelStarted();
    ap.wait(2);
    ap.shot("objective");
    ap.waitFor(shown, 40, what);
    ap.wait(0.5);
    ap.shot(picture);
}

/// Into cargo level `number` on foot, into the cab of its vehicle, and on until `shown` holds once the
/// objective's fly-over has handed over to driving.
void intoTheCab(Autopilot& ap, int number, const std::function<bool()>& shown, const char* what, const char* picture) {
    menuToCargoLevel(ap, number);
    ap.levelStarted();
    ap.waitFor([] { return hub() && isShownNow(hub()->character) && hub()->Player; }, 30, "the driver on foot");
    ap.wait(1.5);
    playtest::walkToVehicleAndGetIn(ap);
    playtest::waitForDriving(ap);
    ap.waitFor(shown, 10, what);
    ap.wait(4);  // the objective's fly-over
    ap.shot(picture);
}

/// The win screen, and a picture of it.
void won(Autopilot& ap) {
    ap.waitForText("LEVEL COMPLETE", 20);
    ap.wait(2);
    ap.shot("won");
}

// ---- The crane ------------------------------------------------------------------------------------

/// A crane level: each load in turn, hooked, lifted, swung over its slot and set down.
void craneLevel(Autopilot& ap, int number) {
    toTheControls(
        ap, number,
        [] {
            const bool tower = LevelData::instance && LevelData::instance->TowerCrane;
            return hub() && isShownNow(tower ? hub()->TCraneControls : hub()->TMovingCraneControls);
        },
        "the crane's controls", "crane-controls");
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
        holdKeyUntil(
            ap, Key::R, [&] { return c.crane->coilScript->ropeLength <= c.crane->coilScript->minRopeLength + 1.5f; },
            20, "the hook up");
        swingTo(ap, c, loadAt);
        reachTo(ap, c, glm::length(CraneView::flat(loadAt - c.pivot())));
        swingTo(ap, c, loadAt);
        settle(ap, c);
        ap.shot("over-load-" + n);
        holdKeyUntil(
            ap, Key::F, [&] { return load->parent() == c.crane->hook; }, 25, "the hook down to the load");
        ap.shot("hooked-" + n);

        // Up and over to the slot.
        holdKeyUntil(
            ap, Key::R, [&] { return c.crane->coilScript->ropeLength <= c.crane->coilScript->minRopeLength; }, 25,
            "the load up");
        if (c.crane->arm1 && boomAngle(*c.crane) < 45)
            holdKeyUntil(
                ap, Key::W, [&] { return boomAngle(*c.crane) >= 45; }, 30, "the boom up to carry");
        swingTo(ap, c, slotAt);
        ap.shot("swinging-" + n);
        reachTo(ap, c, glm::length(CraneView::flat(slotAt - c.pivot())));
        swingTo(ap, c, slotAt);
        settle(ap, c);
        ap.shot("over-slot-" + n);
        holdKeyUntil(
            ap, Key::F, [&] { return load->parent() != c.crane->hook; }, 25, "the load down on its slot");
        ap.shot("set-down-" + n);
    }
    won(ap);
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
        holdKeyUntil(
            ap, right ? Key::D : Key::A, [&] { return right ? turn() <= 1 : turn() >= -1; }, 40, "the swing");
    }
}

/// What an excavator level digs: the machine's upper body, the pile and the skip.
struct DigSite {
    Ref<Object> upper, pile, skip;
};

/// Opens level `number` at the excavator's controls and finds the pile named `pile` and the skip.
DigSite toTheExcavator(Autopilot& ap, int number, const char* pile) {
    toTheControls(
        ap, number, [] { return hub() && isShownNow(hub()->ExcavatorControls); }, "the excavator's controls",
        "excavator-controls");
    auto ex = ExcavatorController::Static;
    if (!ex) throw ScenarioFailure("the level has no excavator");
    DigSite site{ex->bodyExcavator, LevelData::instance->object().findDeep(pile),
                 LevelData::instance->object().findDeep("Skip")};
    if (!site.pile || !site.skip) throw ScenarioFailure("the level has no pile or skip");
    return site;
}

/// Lowers the boom into the pile until the bucket holds something (`empty` stops holding) or for 3 s at
/// the most, then curls the bucket in for `curl` s and lifts the boom out.
void scoop(Autopilot& ap, const std::function<bool()>& empty, double curl, const std::string& n) {
    const double until = ap.gameSeconds() + 3;
    ap.keyDown(Key::S);  // boom down into the pile
    while (ap.gameSeconds() < until && empty()) ap.frame();
    ap.keyUp(Key::S);
    ap.shot("digging-" + n);
    ap.holdKey(Key::R, curl);  // curl the bucket in
    ap.holdKey(Key::W, 2.5);   // boom up
}

void stoneLevel(Autopilot& ap, int number) {
    const DigSite site = toTheExcavator(ap, number, "StonePile");
    ap.wait(1.5);  // the stones settle on the pile
    for (int cycle = 1; cycle <= 8 && !(hub() && hub()->win); ++cycle) {
        const std::string n = std::to_string(cycle);
        swingBodyTo(ap, site.upper, site.pile->transform().position());
        ap.holdKey(Key::F, 1.2);  // bucket open
        ap.holdKey(Key::Q, 1.5);  // arm out
        auto holder = StoneHolderTrigger::instance;
        scoop(
            ap, [&] { return holder && holder->canTrigger; }, 1.4, n);
        ap.shot("loaded-" + n);
        swingBodyTo(ap, site.upper, site.skip->transform().position());
        ap.holdKey(Key::F, 1.6);  // tip it out
        ap.wait(2);
        ap.shot("tipped-" + n);
    }
    won(ap);
}

void sandLevel(Autopilot& ap, int number) {
    const DigSite site = toTheExcavator(ap, number, "SandPile");
    Ref<Object> bucket = ExcavatorController::Static->object().findDeep("Bucket");
    if (!bucket) throw ScenarioFailure("the excavator has no bucket");
    auto bucketAngle = [&] { return signedAngle(bucket->transform().localEulerAngles().x); };
    for (int cycle = 1; cycle <= 6 && !(hub() && hub()->win); ++cycle) {
        const std::string n = std::to_string(cycle);
        auto holder = SandHolderTrigger::instance;
        swingBodyTo(ap, site.upper, site.pile->transform().position());
        // The bucket held level: back from tipped out, not curled past level.
        if (bucketAngle() < 2)
            holdKeyUntil(
                ap, Key::R, [&] { return bucketAngle() >= 2; }, 5, "the bucket level");
        ap.holdKey(Key::Q, 1.5);  // arm out
        scoop(
            ap, [&] { return holder && holder->canTrigger; }, 1.2, n);
        swingBodyTo(ap, site.upper, site.skip->transform().position());
        ap.shot("loaded-" + n);
        ap.holdKey(Key::F, 1.6);  // tip it right out
        ap.wait(2.5);
        ap.shot("poured-" + n);
    }
    won(ap);
}

// ---- The forklift -------------------------------------------------------------------------------

/// Rolls slowly along a work zone's axis, steering for a point ahead on it, until `done`.
void creepAlong(Autopilot& ap, Vec3 through, Vec3 axisDir, const std::function<bool()>& done, double timeout,
                const char* what) {
    Ref<Object> truck = hub()->Player;
    axisDir.y = 0;
    axisDir = glm::normalize(axisDir);
    const double until = ap.gameSeconds() + timeout;
    bool workShot = false;
    while (!done()) {
        if (!workShot && glm::dot(truck->transform().position() - through, axisDir) > -0.2f) {
            workShot = true;
            ap.shot("at-work");
        }
        if (ap.gameSeconds() > until) {
            for (auto k : {Key::W, Key::S, Key::A, Key::D}) ap.keyUp(k);
            throw ScenarioFailure(fmt::format("the forklift never got there: {}", what));
        }
        Vec3 pos = truck->transform().position();
        pos.y = 0;
        through.y = 0;
        const float along = glm::dot(pos - through, axisDir);
        if (along > 4) {
            for (auto k : {Key::W, Key::S, Key::A, Key::D}) ap.keyUp(k);
            if (getenv("PLAYTEST_DEBUG"))
                if (auto lift = LifterController::liftcon; lift && lift->ForkTrigger) {
                    Vec3 f = lift->ForkTrigger->transform().position();
                    fmt::print("DEBUG fork tips at {} {} {}, vehicle at {} {} {}\n", f.x, f.y, f.z, pos.x,
                               truck->transform().position().y, pos.z);
                }
            throw ScenarioFailure(fmt::format("the forklift went past: {}", what));
        }
        const Vec3 aim = through + axisDir * (along + 3.f);
        Vec3 fwd = truck->transform().forward();
        fwd.y = 0;
        const float angle = signedAngle(fwd, aim - pos, axis::up);
        ap.steerKeys(angle, 2);
        const float speed = playtest::speedOf(truck);
        ap.pedals(speed<0.9f, speed> 1.6f);
        ap.frame();
    }
    for (auto k : {Key::W, Key::A, Key::D}) ap.keyUp(k);
    ap.keyDown(Key::S);
    ap.wait(0.4);
    ap.keyUp(Key::S);
}

void backAway(Autopilot& ap, double seconds);

/// Drives to a point at working pace; when something blocks the way (a rack's upright, a pallet), backs off
/// and tries again, as a driver would.
void driveNear(Autopilot& ap, Vec3 target, float radius) {
    for (int attempt = 0;; ++attempt) {
        try {
            ap.driveTo(hub()->Player, target, radius, 25, 4);
            return;
        } catch (ScenarioFailure&) {
            if (attempt >= 3) throw;
            for (auto k : {Key::W, Key::A, Key::D}) ap.keyUp(k);
            backAway(ap, 2.5);
        }
    }
}

/// Drives to a work zone's lane, lines up behind it and creeps in along it until `done`.
void intoWorkZone(Autopilot& ap, const Ref<Object>& point, const std::function<bool()>& done, const char* what) {
    Ref<Object> zone = point->findChild("WorkZone");
    if (!zone) throw ScenarioFailure("a point has no work zone");
    const Vec3 stand = zone->transform().position();
    const Vec3 fwd = zone->transform().forward();
    const Transform& t = hub()->Player->transform();
    // Round to the lane's mouth when coming from ahead of it.
    if (glm::dot(t.position() - stand, fwd) > -4) {
        const Vec3 side = glm::normalize(Vec3(fwd.z, 0, -fwd.x));
        const float s = glm::dot(t.position() - stand, side) >= 0 ? 1.f : -1.f;
        driveNear(ap, stand - fwd * 5.f + side * (s * 6.f), 3);
    }
    driveNear(ap, stand - fwd * 9.f, 2.5f);
    creepAlong(ap, stand, fwd, done, 30, what);
}

void holdForks(Autopilot& ap, Key k, const std::function<bool()>& done, double timeout, const char* what) {
    ap.holdKeyUntil(k, done, timeout, [what] { return fmt::format("the forks never got there: {}", what); });
}

void backAway(Autopilot& ap, double seconds) {
    ap.keyDown(Key::S);
    ap.wait(seconds);
    ap.keyUp(Key::S);
    ap.wait(0.8);
}

void forkliftLevel(Autopilot& ap, int number, void (*detour)(Autopilot&) = nullptr) {
    intoTheCab(
        ap, number, [] { return hub() && isShownNow(hub()->ForkliftControls); }, "the fork controls", "fork-controls");
    if (detour) detour(ap);
    auto lift = LifterController::liftcon;
    if (!lift || !lift->fork) throw ScenarioFailure("the level has no forklift");
    auto carriageY = [&] { return lift->fork->transform().localPosition().y; };
    Object& lo = LevelData::instance->object();
    for (int i = 1;; ++i) {
        const std::string n = std::to_string(i);
        Ref<Object> pallet = lo.findDeep("Pallet" + n);
        Ref<Object> pick = lo.findDeep("PickUp" + n), set = lo.findDeep("SetDown" + n);
        if (!pallet || !pick || !set) {
            if (i == 1) throw ScenarioFailure("the level has no pallet");
            break;
        }
        Ref<Object> drop = set->findDeep("Drop" + n);
        // Forks down, then in under the pallet until it rides on them.
        if (carriageY() > lift->minDownLimit + 0.01f)
            holdForks(
                ap, Key::F, [&] { return carriageY() <= lift->minDownLimit + 0.01f; }, 10, "down");
        intoWorkZone(
            ap, pick, [&] { return !lift->canCarry; }, "under the pallet");
        ap.shot("lifted-" + n);
        const float carry = std::max(0.3f, drop->transform().position().y + 0.12f);
        holdForks(
            ap, Key::R, [&] { return carriageY() >= carry; }, 10, "up to carry");
        ap.shot("carrying-" + n);
        backAway(ap, 2.5);
        intoWorkZone(
            ap, set, [&] { return lift->canCarry; }, "the pallet onto its place");
        ap.shot("set-down-" + n);
        if (hub()->win) break;
        backAway(ap, 3.5);
    }
    won(ap);
}

// ---- The fire truck -----------------------------------------------------------------------------

/// Drives up to a fire, stops short of it facing it, and holds the water on it until it is out.
void putOut(Autopilot& ap, const Ref<Object>& burning, int n) {
    auto fire = burning->get<Fire>();
    if (!fire) throw ScenarioFailure("a fire has no strength");
    const Vec3 at = burning->transform().position();
    for (int attempt = 0; attempt < 4 && fire->currentIntensity >= 0; ++attempt) {
        Vec3 from = hub()->Player->transform().position() - at;
        from.y = 0;
        const Vec3 dir = glm::normalize(from);
        if (glm::length(from) > 28) driveNear(ap, at + dir * 24.f, 4);
        try {
            // Straight at the fire, stopping short: the engine ends facing it.
            ap.driveTo(hub()->Player, at, 14, 25, 4);
        } catch (ScenarioFailure&) {
            backAway(ap, 2);
            continue;
        }
        ap.keyDown(Key::S);
        ap.waitFor([] { return playtest::speedOf(hub()->Player) < 0.3f; }, 8, "the engine to stop");
        ap.keyUp(Key::S);
        ap.keyDown(Key::G);
        ap.wait(1.2);
        ap.shot("spraying-" + std::to_string(n));
        if (getenv("PLAYTEST_DEBUG"))
            if (auto jet = hub()->particleSystem) {
                Vec3 p = jet->transform().position(), f = jet->transform().forward();
                fmt::print("DEBUG jet {} particles at {} {} {} toward {} {} {}, playing {}\n", jet->particleCount(),
                           p.x, p.y, p.z, f.x, f.y, f.z, jet->isPlaying());
            }
        const double until = ap.gameSeconds() + 12;
        while (fire->currentIntensity >= 0 && ap.gameSeconds() < until) ap.frame();
        ap.keyUp(Key::G);
    }
    if (fire->currentIntensity >= 0) throw ScenarioFailure(fmt::format("fire {} was never put out", n));
    ap.shot("out-" + std::to_string(n));
    // Back off from the wreck for room to turn to the next one.
    backAway(ap, 2.5);
}

void fireLevel(Autopilot& ap, int number) {
    intoTheCab(
        ap, number, [] { return hub() && isShownNow(hub()->WaterCannonButton); }, "the water button", "water-button");
    Object& lo = LevelData::instance->object();
    for (int i = 1;; ++i) {
        Ref<Object> burning = lo.findDeep("Fire" + std::to_string(i));
        if (!burning) {
            if (i == 1) throw ScenarioFailure("the level has no fire");
            break;
        }
        putOut(ap, burning, i);
    }
    won(ap);
}

playtest::Scenario fire13("cargo/13", [](Autopilot& ap) { fireLevel(ap, 13); });
playtest::Scenario fire21("cargo/21", [](Autopilot& ap) { fireLevel(ap, 21); });
playtest::Scenario fork8("cargo/8", [](Autopilot& ap) { forkliftLevel(ap, 8); });

/// Off the quay into the harbour: the forklift is driven straight on over the edge and sinks; it is put back
/// by itself on the quay where it last drove clear, backs up to where the work begins, and the level is then
/// played to its win.
void intoTheHarbour(Autopilot& ap) {
    Ref<Object> lift = hub()->Player;
    const Vec3 start = lift->transform().position();
    const Vec3 water{start.x, 0, -600};
    bool sank = false;
    ap.waitFor(
        [&] {
            Vec3 fwd = lift->transform().forward(), to = water - lift->transform().position();
            fwd.y = to.y = 0;
            const float angle = signedAngle(fwd, to, axis::up);
            ap.steerKeys(angle, 3);
            ap.keyDown(Key::W);
            if (!sank && lift->transform().position().y < -1) {
                sank = true;
                ap.shot("in-the-water");
            }
            return sank;
        },
        60, "the forklift to go over the quay's edge into the water");
    for (auto k : {Key::W, Key::A, Key::D}) ap.keyUp(k);
    ap.waitFor(
        [&] {
            const Transform& t = lift->transform();
            return t.position().y > -0.5f && t.position().z > -558 && t.up().y > 0.95f &&
                   playtest::speedOf(lift) < 0.5f;
        },
        5, "the forklift to be back on the quay");
    ap.shot("back-on-the-quay");
    // Straight back up the quay to where the work begins.
    ap.keyDown(Key::S);
    ap.waitFor([&] { return lift->transform().position().z > start.z - 1; }, 40, "the forklift back at its start");
    ap.keyUp(Key::S);
    ap.wait(1.5);
}

playtest::Scenario harbour("road/harbour", [](Autopilot& ap) { forkliftLevel(ap, 8, intoTheHarbour); });
playtest::Scenario fork17("cargo/17", [](Autopilot& ap) { forkliftLevel(ap, 17); });
playtest::Scenario sand18("cargo/18", [](Autopilot& ap) { sandLevel(ap, 18); });
playtest::Scenario stones10("cargo/10", [](Autopilot& ap) { stoneLevel(ap, 10); });
playtest::Scenario crane6("cargo/6", [](Autopilot& ap) { craneLevel(ap, 6); });
playtest::Scenario tower12("cargo/12", [](Autopilot& ap) { craneLevel(ap, 12); });
playtest::Scenario crane15("cargo/15", [](Autopilot& ap) { craneLevel(ap, 15); });
playtest::Scenario tower20("cargo/20", [](Autopilot& ap) { craneLevel(ap, 20); });

}  // namespace
