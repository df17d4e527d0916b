/*
 * Moves vehicle parts toward their limits in small steps and swaps a highlight material on and off
 * them. The PartMotion functions keep no state of their own; PartController holds pointers to a
 * derived controller's flags, renderers and stored materials. A step tests the limit, moves the
 * part, runs the limit callback and shows the highlight, and Stopoperating undoes the flags and
 * materials. Flags and renderers therefore have to be registered before a step or a stop can take
 * them into account.
 */
#include "game/vehicles/controllers/PartMotion.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

using namespace hy;

namespace PartMotion {

// The difference is taken around the circle: 359.995 against a limit of 0 is 0.005 degrees off,
// not 359.995.
bool atAngleLimit(float angle, float limit) { return std::fabs(deltaAngle(angle, limit)) <= kLimitTolerance; }

bool atSlideLimit(float position, float limit) { return std::fabs(position - limit) <= kLimitTolerance; }

Vec3 localAngles(const Transform& part) {
    // A part turned 120 degrees about x may read back as (60, 180, 180); the correction makes that
    // (120, 0, 0).
    Vec3 e = part.localEulerAngles();
    // (x, y, z) and (180 - x, y + 180, z + 180) are one rotation; keep the reading with y and z nearer 0.
    if (std::fabs(signedAngle(e.y)) > 90.f && std::fabs(signedAngle(e.z)) > 90.f)
        e = {wrap360(180.f - e.x), wrap360(e.y + 180.f), wrap360(e.z + 180.f)};
    return e;
}

float localAngle(const Transform& part, Axis axis) { return localAngles(part)[int(axis)]; }

namespace {

// The limit is tested before the move, so arrival is reported one step late. From 58 toward 60
// with a step of 3, the part lands on 60 with lastTurn true and atLimit false; the next step
// reports atLimit.
TurnOutcome turn(Transform& part, Axis axis, float limit, float step, Vec3 target) {
    const int a = int(axis);
    const float angle = localAngles(part)[a];
    TurnOutcome out;
    out.atLimit = atAngleLimit(angle, limit);
    if (out.atLimit) log::debug("reached Limit!!!");
    target[a] = limit;
    const Quat from = part.localRotation(), to = euler(target);
    const float rest = angleBetween(from, to);
    // A negative step is treated as 0, so the part holds still instead of turning away from its
    // target.
    part.setLocalRotation(rotateTowards(from, to, std::max(step, 0.f)));
    if (rest > 0.f && rest <= std::max(step, 0.f)) log::debug("endangle == parttomoveAngle");
    // At 355 with a limit of -5 this difference is 360, so lastTurn stays false although atLimit
    // is true.
    out.lastTurn = std::fabs(angle - limit) <= step;
    if (out.lastTurn)
        log::debug("<step");
    else
        log::debug(">step");
    return out;
}

}  // namespace

TurnOutcome turnToward(Transform& part, Axis axis, float limit, float step, OtherAxes other) {
    return turn(part, axis, limit, step, other == OtherAxes::Keep ? localAngles(part) : Vec3(0));
}

TurnOutcome turnToward(Transform& part, Axis axis, float limit, float step, const Transform& others) {
    return turn(part, axis, limit, step, localAngles(others));
}

bool slideToward(Transform& part, float yLimit, float zLimit, float step) {
    const Vec3 p = part.localPosition();
    const bool at = atSlideLimit(p.z, zLimit);
    // The comparison is exact, unlike the tolerant test above, so a part 0.005 short still closes
    // the gap. Once z matches, y is no longer corrected either.
    if (p.z != zLimit) part.setLocalPosition(moveTowards(p, Vec3(p.x, yLimit, zLimit), std::max(step, 0.f)));
    return at;
}

// The flag is cleared before the caller runs its limit step, so that step can set it again for a
// later round.
bool fireOnce(bool& flag, bool atLimit, bool keepFlag) {
    if (!atLimit || !flag) return false;
    if (!keepFlag) flag = false;
    return true;
}

float frameStep(float rate) { return rate * time::deltaTime(); }
float physicsStep(float rate) { return rate * time::fixedDeltaTime; }

void highlight(const Ref<Renderer>& target, const MaterialPtr& highlightMat, MaterialPtr* normal) {
    if (!target || !highlightMat) return;
    MaterialPtr current = target->sharedMaterial();
    // Steps call this repeatedly; without this return an empty `normal` could be filled with the
    // highlight itself.
    if (current == highlightMat) return;
    if (normal && !*normal) *normal = current;
    // The highlight material is shared, so its new texture appears on every object already wearing
    // it.
    if (current) highlightMat->setMainTexture(current->mainTexture());
    log::debug("Changing material of {}", target->object().name);
    target->setSharedMaterial(highlightMat);
}

void highlight(const List<Ref<Renderer>>& targets, const MaterialPtr& highlightMat, MaterialPtr* normal) {
    // All targets share one `normal`: the first material found is kept, and restore puts that one
    // on the whole list.
    for (const auto& t : targets) highlight(t, highlightMat, normal);
}

void restore(const Ref<Renderer>& target, const MaterialPtr& normal) {
    if (target && normal) target->setSharedMaterial(normal);
}

void restore(const List<Ref<Renderer>>& targets, const MaterialPtr& normal) {
    for (const auto& t : targets) restore(t, normal);
}

}  // namespace PartMotion

void PartController::Stopoperating() {
    for (bool* f : flags_) *f = false;
    // The slots point at the controller's fields, so this uses the renderers and materials those
    // hold now. A normal material that was never stored is skipped.
    for (const Slot& s : slots_) {
        if (s.one) PartMotion::restore(*s.one, *s.normal);
        if (s.many) PartMotion::restore(*s.many, *s.normal);
    }
    log::debug("Stopped operating");
}

namespace {

void show(const PartMotion::Highlight& h) {
    if (h.one) PartMotion::highlight(*h.one, h.material, h.normal);
    if (h.many) PartMotion::highlight(*h.many, h.material, h.normal);
}

}  // namespace

PartMotion::TurnOutcome PartController::turnStep(const PartMotion::Turn& t, const std::function<void()>& onLimit) {
    if (!t.part) return {};
    // Shown ahead of onLimit, so a Stopoperating call in there still takes the highlight off
    // again.
    if (t.highlightFirst) show(t.highlight);
    const auto out = t.others ? PartMotion::turnToward(*t.part, t.axis, t.limit, t.step, *t.others)
                              : PartMotion::turnToward(*t.part, t.axis, t.limit, t.step, t.other);
    if (onLimit && (t.once ? PartMotion::fireOnce(*t.once, out.atLimit) : out.atLimit)) onLimit();
    if (!t.highlightFirst && moving()) show(t.highlight);
    return out;
}

// There is no once-only flag here: onLimit runs on every step that starts at the limit, so a
// callback meant to run once must guard itself, for example with fireOnce.
bool PartController::slideStep(Transform& part, float yLimit, float zLimit, float step,
                               const PartMotion::Highlight& highlight, const std::function<void()>& onLimit) {
    const bool at = PartMotion::slideToward(part, yLimit, zLimit, step);
    if (at && onLimit) onLimit();
    show(highlight);
    return at;
}

// With no flags registered this is false, and turnStep then shows a highlight only when
// highlightFirst is set.
bool PartController::moving() const {
    for (const bool* f : flags_)
        if (*f) return true;
    return false;
}

void PartController::onDisable() {
    if (stopWhenDisabled) Stopoperating();
}

// Replaces any earlier set, so one call must name all the flags. They are kept as pointers and
// must live as long as the controller.
void PartController::motionFlags(std::initializer_list<bool*> flags) { flags_.assign(flags); }

// Stores addresses, not values: pass fields, never locals. The fields may be filled in after
// registration.
void PartController::restores(Ref<Renderer>& target, MaterialPtr& normal) {
    slots_.push_back({&target, nullptr, &normal});
}

void PartController::restores(List<Ref<Renderer>>& targets, MaterialPtr& normal) {
    slots_.push_back({nullptr, &targets, &normal});
}
