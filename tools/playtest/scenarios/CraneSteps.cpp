// The crane's controls worked as a player works them, for every play-through with a crane.
#include "playtest/scenarios/CraneSteps.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/levels/GameManager.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;
using hy::input::Key;

namespace playtest {

/// Holds one key until `done`, failing after `timeout` game seconds.
void holdKeyUntil(Autopilot& ap, Key k, const std::function<bool()>& done, double timeout, const char* what) {
    ap.holdKeyUntil(k, done, timeout, [what] {
        auto m = MobileCraneController::instance;
        return fmt::format(
            "the crane never got there: {} (won {}, lost {}, controls shown {} {} {} {}, code {}, moving {}, boom "
            "{:.1f}, "
            "telescope {:.2f} {:.2f} {:.2f})",
            what, hub() && hub()->win, hub() && isShownNow(hub()->LoseScreen),
            hub() && isShownNow(hub()->TMovingCraneControls), hub() && isShownNow(hub()->TowTruck2Controls),
            hub() && isShownNow(hub()->ControllerButtons), hub() && isShownNow(hub()->MainCanvas),
            m ? m->canvasButtonValue : -1, m && m->playerNeedsSomething, m && m->arm1 ? boomAngle(*m) : -1.f,
            m && m->arm2 ? m->arm2->transform().localPosition().x : -1.f,
            m && m->arm3 ? m->arm3->transform().localPosition().x : -1.f,
            m && m->arm4 ? m->arm4->transform().localPosition().x : -1.f);
    });
}

void swingTo(Autopilot& ap, const CraneView& c, Vec3 p) {
    for (int pass = 0; pass < 4 && std::abs(c.turnTo(p)) > 0.8f; ++pass) {
        const bool right = c.turnTo(p) > 0;
        holdKeyUntil(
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
void reachTo(Autopilot& ap, const CraneView& c, float r, float lowest, const std::function<bool()>& stop) {
    const MobileCraneController& m = *c.crane;
    if (m.upDownObject) {
        // A tower crane: the trolley runs out along the jib.
        for (int pass = 0; pass < 6 && std::abs(c.radius() - r) > 0.2f; ++pass) {
            const bool out = c.radius() < r;
            holdKeyUntil(
                ap, out ? Key::E : Key::Q, [&] { return out ? c.radius() >= r - 0.05f : c.radius() <= r + 0.05f; }, 30,
                "the trolley");
        }
        return;
    }
    auto stopped = [&] { return stop && stop(); };
    for (int pass = 0; pass < 6 && std::abs(c.radius() - r) > 0.2f && !stopped(); ++pass) {
        if (c.radius() < r) {
            if (boomAngle(m) > lowest + 0.5f)
                holdKeyUntil(
                    ap, Key::S, [&] { return c.radius() >= r - 0.05f || boomAngle(m) <= lowest || stopped(); }, 30,
                    "the boom down");
            else
                holdKeyUntil(
                    ap, Key::E, [&] { return c.radius() >= r - 0.05f || stopped(); }, 30, "the telescope out");
        } else {
            if (!telescopeIn(m))
                holdKeyUntil(
                    ap, Key::Q, [&] { return c.radius() <= r + 0.05f || telescopeIn(m) || stopped(); }, 30,
                    "the telescope in");
            else
                holdKeyUntil(
                    ap, Key::W, [&] { return c.radius() <= r + 0.05f || stopped(); }, 30, "the boom up");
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

/// Fails unless `what` at `p` is in the crane's view and clear of the screen's controls, as the player needs
/// to see the hook and what it goes to.
void mustSee(const char* what, Vec3 p) {
    Ref<Camera> view;
    for (auto& c : Camera::allCameras())
        if (!c->targetTexture && (!view || c->priority > view->priority)) view = c;
    if (!view) throw ScenarioFailure("no camera draws the crane's view");
    const Vec3 v = view->worldToViewportPoint(p);
    if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1)
        throw ScenarioFailure(fmt::format("{} is out of the view ({:.2f}, {:.2f})", what, v.x, v.y));
    const Vec2 at{v.x * float(screen::width()), v.y * float(screen::height())};
    if (auto control = ui::pressTargetAt(at))
        throw ScenarioFailure(
            fmt::format("{} is under the {} button at ({:.0f}, {:.0f})", what, control->name, at.x, at.y));
}

void liftOnto(Autopilot& ap, const CraneView& c, const Ref<Object>& load, const Ref<Object>& slot,
              const std::function<bool()>& done, const char* name, const std::function<bool()>& placed,
              float swingAngle, float carryAngle) {
    if (!c.crane || !c.crane->hook || !load || !slot) throw ScenarioFailure("no crane, load or place for it");
    auto hookUp = [&] { return c.crane->coilScript->ropeLength <= c.crane->coilScript->minRopeLength; };
    const Vec3 loadAt = load->transform().position();
    // The hook kept high on the way out, so that it takes the load only when let down onto it.
    holdKeyUntil(ap, Key::R, hookUp, 20, "the hook up");
    // The boom raised to `angle` at the least.
    auto boomUpTo = [&](float angle, const char* what) {
        if (boomAngle(*c.crane) < angle)
            holdKeyUntil(
                ap, Key::W, [&] { return boomAngle(*c.crane) >= angle; }, 30, what);
    };
    // Over `at`, with the hook come to rest, the hook and `what` in view: the hook let down until `down`.
    auto lowerOver = [&](Vec3 at, const std::string& picture, const char* what, const std::function<bool()>& down,
                         double timeout, const char* lowering) {
        swingTo(ap, c, at);
        settle(ap, c);
        ap.shot(picture);
        mustSee("the hook", c.hook());
        mustSee(what, at);
        holdKeyUntil(ap, Key::F, down, timeout, lowering);
    };
    boomUpTo(swingAngle, "the boom up to swing");
    const auto hooked = [&] { return load->parent() == c.crane->hook || done(); };
    swingTo(ap, c, loadAt);
    reachTo(ap, c, glm::length(CraneView::flat(loadAt - c.pivot())), swingAngle, hooked);
    if (done()) return;
    lowerOver(loadAt, fmt::format("over-the-{}", name), "the load", hooked, 25, "the hook down to the load");
    ap.shot(fmt::format("{}-on-the-hook", name));
    if (done()) return;
    holdKeyUntil(ap, Key::R, hookUp, 25, "the load up");
    // Carried high, clear of the truck, and let down once over its place.
    boomUpTo(carryAngle, "the boom up to carry");
    const Vec3 slotAt = slot->transform().position();
    swingTo(ap, c, slotAt);
    if (done()) return;
    const auto inPlace = [&] { return placed ? placed() : load->parent() != c.crane->hook; };
    const auto setDown = [&] { return inPlace() || done(); };
    reachTo(ap, c, glm::length(CraneView::flat(slotAt - c.pivot())), carryAngle, setDown);
    if (!setDown())
        lowerOver(slotAt, fmt::format("{}-over-its-place", name), "the load's place", setDown, 40,
                  "the load down on its place");
    ap.shot(fmt::format("{}-set-down", name));
}

}  // namespace playtest
