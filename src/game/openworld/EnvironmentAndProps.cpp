// The scenery switch between city and countryside, and the knock-down roadside props.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/openworld/DamageSystem.h"
#include "game/openworld/EnvironmentEnableTrigger.h"
#include "game/openworld/EnvironmentManager.h"
#include "game/openworld/EnvironmentTrigger.h"
#include "kits/vehicle/CarController.h"

using namespace hy;

// ---- EnvironmentManager --------------------------------------------------------------------------------

void EnvironmentManager::onEnable() {
    instance = this;
    // Settings of 3 and above count as high: they swap the plain props for the destructible ones
    // and let props be damaged.
    const bool high = prefs::getInt(PrefKeys::GL) > 2;
    auto gm = GameManager::instance;
    for (int i = 0; i < Props.count(); ++i) {
        setShown(Props[size_t(i)], !high);
        // The two lists are paired by index, and the destructible list may be the shorter one.
        if (i < PropsDestructable.count()) setShown(PropsDestructable[size_t(i)], high);
        if (gm) gm->canDamageProps = high;
    }
}

// Switches the scenery as a whole: 1 shows the city and hides the countryside, 0 does the reverse,
// and other values change nothing. The ambient sound objects follow the same choice.
void EnvironmentManager::ActivateBuidings(int value) {
    if (value != 0 && value != 1) return;
    const bool city = value == 1;
    for (auto& b : CountrySideBuildings) setShown(b, !city);
    // For these only the renderer is switched, so their objects stay active.
    for (auto& r : CountrySideMeshRenderes)
        if (r) r->setEnabled(!city);
    for (auto& b : CityBuildings) setShown(b, city);
    if (auto gm = GameManager::instance) {
        setShown(gm->CityAudio, city);
        setShown(gm->CountrySideAudio, !city);
    }
}

void EnvironmentManager::DisableTriggers() {
    for (auto& t : Triggers) setShown(t, false);
}

void EnvironmentManager::EnableTriggers() {
    for (auto& t : Triggers) setShown(t, true);
}

// Keeps the switch volumes off for one second. It is a routine, so the wait does not hold up the
// caller.
Routine EnvironmentManager::ResetTriggers() {
    DisableTriggers();
    co_await seconds(1);
    EnableTriggers();
}

namespace {
/// What crossing a switch volume asks for: 0 countryside, 1 city, -1 nothing. Both marks: countryside.
int sceneryOf(const EnvironmentTrigger& t) { return t.CountrySideTrigger ? 0 : t.CityTrigger ? 1 : -1; }
}  // namespace

// This component sits on the thing that moves, and the other collider carries the
// EnvironmentTrigger with the city or countryside mark.
void EnvironmentEnableTrigger::onTriggerEnter(Collider& other) {
    auto env = EnvironmentManager::instance;
    auto t = other.object().get<EnvironmentTrigger>();
    if (!env || !t) return;
    // While the stunt camera is active, only the component marked as belonging to it may switch
    // the scenery, so other movers cannot change what the camera shows.
    if (!isStuntCamera && env->StuntCameraActive) return;
    if (int v = sceneryOf(*t); v >= 0) env->ActivateBuidings(v);
}

// ---- Knock-down props ----------------------------------------------------------------------------------

namespace {
/// Whether something that touches a prop can knock it down: the player's vehicle, any body, or anything
/// under a car controller; never the character on foot.
bool canKnock(Object& o, const Ref<Rigidbody>& body) {
    auto gm = GameManager::instance;
    if (gm && gm->character) {
        // Walks up the parents so that any part of the character counts as the character. This
        // comes before the tests below, because a body on the character would otherwise pass them.
        for (Object* p = &o; p; p = p->parent().tryGet())
            if (p == gm->character.tryGet()) return false;
    }
    return o.hasTag(Tags::Player) || body || o.getInParent<vehicle::CarController>();
}
}  // namespace

void DamageSystem::onStart() {
    // The home pose is taken once, before the prop has been knocked about; Reset and the water
    // effect both rely on it.
    if (posed_) return;
    OrgPos = transform().position();
    OrgRot = transform().rotation();
    posed_ = true;
}

void DamageSystem::onEnable() {
    setShown(Children, true);
    for (auto& c : EnableColliders)
        if (c) c->setEnabled(false);
    isDamaged = false;
    for (auto& s : CrashSound)
        if (s) s->setEnabled(false);
}

// The body is added on the first hit and reused until Reset destroys it. Clearing isKinematic also
// releases a prop that DamageTrigger::onTriggerExit had frozen.
void DamageSystem::Hit() {
    if (!rb) {
        auto& body = object().add<Rigidbody>();
        body.mass = float(rbMass);
        body.interpolation = RigidbodyInterpolation::Interpolate;
        body.collisionDetectionMode = CollisionDetectionMode::Discrete;
        rb = Ref<Rigidbody>(body);
    }
    rb->isKinematic = false;
}

void DamageSystem::onCollisionEnter(const Collision& c) {
    auto gm = GameManager::instance;
    if (!gm || !gm->canDamageProps || !c.object) return;
    Object& other = *c.object;
    if (gm->character)
        for (Object* p = &other; p; p = p->parent().tryGet())
            if (p == gm->character.tryGet()) return;
    // Contact with static scenery such as the ground, which has neither the player tag nor a body,
    // does not count as damage.
    if (!other.hasTag(Tags::Player) && !c.rigidbody) return;
    // Sounds, water and the countdown start once per knock-down; further contacts skip this block
    // because isDamaged is set after it.
    if (!isDamaged) {
        for (auto& s : CrashSound)
            if (s) {
                // The sources are kept disabled between hits, so each must be enabled before it
                // plays.
                s->setEnabled(true);
                s->play();
            }
        if (auto hydrant = object().get<fireHydrantPS>()) {
            // The effect is made once and kept; later knock-downs move the same object back to the
            // home position and replay it.
            if (!PS && hydrant->FireHydrant) PS = instantiate(hydrant->FireHydrant, OrgPos, identityQuat()).ref();
            if (PS) {
                PS->transform().setPosition(OrgPos);
                PS->setActive(true);
                if (auto ps = PS->get<ParticleSystem>()) ps->play();
            }
        }
        start(DeactivateLater());
    }
    isDamaged = true;
    setShown(Trigger, false);
    for (auto& b : EnableColliders)
        if (b) b->setEnabled(true);
}

Routine DamageSystem::DeactivateLater() {
    co_await seconds(float(DeactiveAfterTime));
    // Only the visible parts are hidden. The prop's own object stays, so the hub's list can refer
    // to it and Reset can bring it back.
    setShown(Children, false);
    if (PS) {
        if (auto ps = PS->get<ParticleSystem>()) ps->stop();
        PS->setActive(false);
    }
    if (auto gm = GameManager::instance) gm->DamagedProps.add(objectRef());
}

// Undoes a knock-down. It removes the prop from DamagedProps itself, so a caller going through
// that list must allow for it shrinking during the call.
void DamageSystem::Reset() {
    if (auto gm = GameManager::instance) gm->DamagedProps.remove(objectRef());
    if (rb) {
        Object::destroy(rb.get());
        // Clearing the reference makes the next Hit add a new body instead of using the destroyed
        // one.
        rb.reset();
    }
    transform().setPose(OrgPos, OrgRot);
    setShown(Children, true);
    setShown(Trigger, true);
    isDamaged = false;
    for (auto& s : CrashSound)
        if (s) s->setEnabled(false);
}

// Lets the volume react only while props may be damaged. Without a hub the collider keeps its
// state.
void DamageTrigger::arm() {
    auto gm = GameManager::instance;
    if (boxCollider && gm) boxCollider->setEnabled(gm->canDamageProps);
}

void DamageTrigger::onEnable() {
    boxCollider = object().get<BoxCollider>();
    arm();
}

// Reads the flag a second time, because EnvironmentManager::onEnable, which sets it, may run after
// this object's onEnable.
void DamageTrigger::onStart() { arm(); }

void DamageTrigger::onTriggerEnter(Collider& other) {
    if (!canKnock(other.object(), other.attachedRigidbody())) return;
    if (Parent)
        if (auto ds = Parent->get<DamageSystem>()) ds->Hit();
}

void DamageTrigger::onTriggerExit(Collider& other) {
    if (!canKnock(other.object(), other.attachedRigidbody())) return;
    // Something that passed through the volume without damaging the prop leaves it held still
    // again, until the next entry calls Hit. After real damage the volume is already hidden.
    if (Parent)
        if (auto body = Parent->get<Rigidbody>()) body->isKinematic = true;
}
