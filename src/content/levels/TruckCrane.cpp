/*
 * Switches a truck's crane between its driving rest and free work. At rest the hook is kinematic
 * and a child of the boom's head; at work it is a dynamic body under the job's own object. onStart
 * notes where the head sits and hangs the hook up, so it has to run before putCraneAway, which
 * passes that position to the stowing routine. beginWork raises working_, and the stowing routine
 * reads that flag when it ends.
 */
#include "content/levels/TruckCrane.h"

#include <utility>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/crane/CranePickable.h"
#include "game/vehicles/controllers/crane/RopeControllerSimple.h"

namespace hy::content::levels {

void freeCraneHook(const Ref<Object>& hook, const Ref<Object>& parent, const Ref<Object>& truck) {
    if (!hook) return;
    hook->setParent(parent, true);
    Quat square = identityQuat();
    // The heading alone is taken: a truck pitched 5 degrees and turned 90 gives (0, 90, 0), so the
    // hook hangs upright on a slope too.
    if (truck) square = euler(0, truck->transform().eulerAngles().y, 0);
    hook->transform().setRotation(square);
    if (auto rb = hook->get<Rigidbody>()) {
        rb->setRotation(square);
        // With its rotation frozen the hook can swing but stays square, and a load parented to it
        // does too.
        rb->constraints = FreezeRotation;
        rb->isKinematic = false;
    }
}

void restCraneHook(const Ref<MobileCraneController>& crane, const Ref<Object>& hook, const Ref<Object>& tip) {
    if (!hook || !tip) return;
    // Physics lets go first, so that the head can carry the hook along as its child.
    if (auto rb = hook->get<Rigidbody>()) rb->isKinematic = true;
    hook->setParent(tip, false);
    hook->transform().setLocalPose({0, -1.8f, 0}, identityQuat());
    if (crane && crane->coilScript) {
        crane->coilScript->ropeLength = crane->coilScript->minRopeLength;
        crane->coilScript->UpdateSpring();
    }
}

Routine stowCrane(Ref<MobileCraneController> c, Ref<Object> tip, Vec3 tipRest, std::function<bool()> keepOn) {
    // Four seconds at 45 degrees a second cover 180 degrees, the longest way round for the slew.
    // In that time the boom can turn about 80 degrees and each section can slide about 8 units.
    for (float t = 0; t < 4 && c; t += time::deltaTime()) {
        const float dt = time::deltaTime();
        if (c->body) {
            Transform& b = c->body->transform();
            b.setLocalRotation(rotateTowards(b.localRotation(), euler(0, 90, 0), 45 * dt));
        }
        if (c->arm1) {
            Transform& a = c->arm1->transform();
            a.setLocalRotation(rotateTowards(a.localRotation(), euler(0, 0, 40), 20 * dt));
        }
        for (auto [arm, rest] : {std::pair{c->arm2, c->arm2BackwardLimit}, std::pair{c->arm3, c->arm3BackwardLimit},
                                 std::pair{c->arm4, c->arm4BackwardLimit}})
            if (arm) {
                Vec3 p = arm->transform().localPosition();
                p.x = moveTowards(p.x, rest, 2 * dt);
                arm->transform().setLocalPosition(p);
            }
        // The head's body is written too, so that it keeps up with the sections it sits on.
        if (tip) tip->transform().setLocalPose(tipRest, identityQuat());
        co_await nextFrame();
    }
    // Asked after the last step, so work begun during the stow counts; an empty `keepOn` means
    // off.
    if (c && !(keepOn && keepOn())) c->setEnabled(false);
}

void TruckCraneJob::onStart() {
    Ref<TruckCraneJob> self(this);
    for (size_t i = 0; i < loads.size(); ++i) {
        auto pick = loads[i] ? loads[i]->get<CranePickable>() : Ref<CranePickable>();
        if (!pick) continue;
        // The index is that of `loads`, also when entries without a CranePickable are skipped.
        // `self` is tested in case the job has gone by the time the event fires.
        pick->onPickup.add([self, i] {
            if (self) self->picked(i);
        });
        pick->onDrop.add([self, i] {
            if (self) self->start(self->dropped(i));
        });
    }
    if (tip) tipRest_ = tip->transform().localPosition();
    restCraneHook(crane, hook, tip);
}

void TruckCraneJob::beginWork(const Ref<Object>& load) {
    working_ = true;
    auto gm = GameManager::instance;
    crane->setEnabled(true);
    freeCraneHook(hook, object().ref(), gm ? gm->Player : Ref<Object>());
    if (auto pick = load ? load->get<CranePickable>() : Ref<CranePickable>()) pick->oneTimePickup = false;
    if (load) crane->Inititate(load->transform());
    if (gm) setShown(gm->GetoutButton, false);
}

void TruckCraneJob::putCraneAway() {
    restCraneHook(crane, hook, tip);
    Ref<TruckCraneJob> self(this);
    // working_ is not lowered here: it must be false by the end of the stow for the crane to
    // switch off.
    start(stowCrane(crane, tip, tipRest_, [self] { return self && self->working_; }));
}

Routine TruckCraneJob::hangUnderHook(size_t i) {
    co_await nextFrame();
    // Checked after the wait, as the load may have left the hook during that frame.
    if (i < loads.size() && loads[i] && hook && loads[i]->parent() == hook)
        loads[i]->transform().setLocalPose(Vec3(0), identityQuat());
}

}  // namespace hy::content::levels
