/*
 * Holds the small components around the on-foot character: camera drag input, the get-in button,
 * inverse kinematics, and choosing or spawning the model. Camera drags write to named axes in a
 * registry, where other code reads them by name. The trigger and selection parts work through the
 * game and menu managers and do nothing with them when these are absent. The saved gender decides
 * which model is shown or spawned.
 */
#include "game/character/OnFootHelpers.h"

#include <functional>
#include <map>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Preferences.h"
#include "game/character/CharacterKeys.h"
#include "game/levels/EngineLinks.h"
#include "game/levels/GameManager.h"
#include "game/menu/MenuManager.h"

using namespace hy;

namespace {
// Created on first use. The map does not own its axes, so an axis must be unregistered before it
// is destroyed.
std::map<std::string, VirtualAxis*>& axes() {
    static std::map<std::string, VirtualAxis*> a;
    return a;
}
}  // namespace

// A later axis with the same name takes the place of the earlier one.
void VirtualAxis::registerAxis(VirtualAxis& a) { axes()[a.name] = &a; }

void VirtualAxis::unregisterAxis(VirtualAxis& a) {
    auto it = axes().find(a.name);
    // The pointer check keeps an axis that was already replaced from removing its successor.
    if (it != axes().end() && it->second == &a) axes().erase(it);
}

float VirtualAxis::read(const std::string& name) {
    auto it = axes().find(name);
    return it == axes().end() ? 0 : it->second->value;
}

// ---- CharacterCameraScript ----

void CharacterCameraScript::onEnable() {
    // Names must be set before registering, since they are the map's keys, and must not change
    // while enabled, or unregistering would miss the entry.
    if (HorizontalAxis.name.empty()) HorizontalAxis.name = "Camera X";
    if (VerticalAxis.name.empty()) VerticalAxis.name = "Camera Y";
    HorizontalAxis.value = VerticalAxis.value = 0;
    VirtualAxis::registerAxis(HorizontalAxis);
    VirtualAxis::registerAxis(VerticalAxis);
}

void CharacterCameraScript::onDisable() {
    VirtualAxis::unregisterAxis(HorizontalAxis);
    VirtualAxis::unregisterAxis(VerticalAxis);
}

void CharacterCameraScript::onDrag(const PointerEvent& e) {
    // A sensitivity of 0 or less uses the raw delta. Larger values slow the camera: a delta of 30
    // with sensitivity 10 gives 3.
    float k = sensitivity > 0 ? sensitivity : 1;
    HorizontalAxis.value = e.delta.x / k;
    VerticalAxis.value = e.delta.y / k;
    horizontalAxisValue = HorizontalAxis.value;
    ++dragEvents;
}

void CharacterCameraScript::onEndDrag(const PointerEvent&) {
    log::debug("End Drag ");
    // An axis holds its value until written again, so without this the last delta would be read
    // long after the drag.
    HorizontalAxis.value = VerticalAxis.value = 0;
}

// ---- GetinCharacter ----

void GetinCharacter::onTriggerEnter(Collider& other) {
    auto gm = GameManager::instance;
    // Compares object identity, so a collider on a child of the character does not count.
    if (!gm || !gm->character || &other.object() != gm->character.get() || !gm->GetinButton) return;
    if (!gm->GetinButton->activeSelf()) gm->GetinButton->setActive(true);
}

void GetinCharacter::onTriggerExit(Collider& other) {
    auto gm = GameManager::instance;
    // The same test as on entry, so other objects leaving the trigger do not hide the button.
    if (!gm || !gm->character || &other.object() != gm->character.get() || !gm->GetinButton) return;
    gm->GetinButton->setActive(false);
}

// ---- IKControl ----

void IKControl::onEnable() {
    animator = object().get<Animator>();
    if (animator) {
        // The animator keeps this callback, so it tests the reference on each call in case the
        // component has gone.
        Ref<IKControl> self(this);
        animator->onAnimatorIK = [self](Animator&) {
            if (auto* k = self.tryGet()) k->OnAnimatorIK();
        };
    }
}

void IKControl::OnAnimatorIK() {
    if (!animator) return;
    Animator& a = *animator;
    if (!ikActive) {
        // Clears all four goals whether or not they have a target, which releases limbs pinned
        // while IK was active.
        for (IKGoal g : {IKGoal::RightHand, IKGoal::LeftHand, IKGoal::RightFoot, IKGoal::LeftFoot}) {
            a.setIKPositionWeight(g, 0);
            a.setIKRotationWeight(g, 0);
        }
        a.setLookAtWeight(0);
        return;
    }
    if (lookObj) {
        a.setLookAtWeight(1);
        a.setLookAtPosition(lookObj->transform().position());
    }
    auto pin = [&](IKGoal g, const Ref<Object>& target) {
        // A goal without a target is skipped, so its weights stay as they were.
        if (!target) return;
        a.setIKPositionWeight(g, 1);
        a.setIKRotationWeight(g, 1);
        a.setIKPosition(g, target->transform().position());
        a.setIKRotation(g, target->transform().rotation());
    };
    pin(IKGoal::RightHand, rightHandObj);
    pin(IKGoal::RightFoot, rightfootObj);
    pin(IKGoal::LeftHand, LefttHandObj);
    pin(IKGoal::LeftFoot, leftfootObj);
}

// ---- SelectCharacter ----

void SelectCharacter::onEnable() {
    int gender = savedGender();
    // 1 shows the male model; every other value shows the female one.
    Ref<Object> shown = gender == 1 ? MaleCharacter : FeMaleCharacter;
    Ref<Object> hidden = gender == 1 ? FeMaleCharacter : MaleCharacter;
    if (shown) shown->setActive(true);
    if (hidden) hidden->setActive(false);
    // Set before the delayed call, which reads the selection back from the manager half a second
    // later.
    if (auto m = MenuManager::instance) m->SelectedCharacter = shown;
    invoke(&SelectCharacter::ChangeCharacterLayer, 0.5f);
}

void SelectCharacter::ChangeCharacterLayer() {
    if (auto m = MenuManager::instance)
        if (m->SelectedCharacter) Delay(m->SelectedCharacter.get());
}

void SelectCharacter::Delay(Object* transform) {
    if (!transform) return;
    const int layer = layers::named("Character");
    // Visits descendants at every depth; the root's own layer is left unchanged.
    std::function<void(Object&)> walk = [&](Object& o) {
        for (Object* c : o.children()) {
            c->layer = layer;
            walk(*c);
        }
    };
    walk(*transform);
}

// ---- SpawnSelectedCharacter ----

void SpawnSelectedCharacter::onStart() {
    int choice = testingvalue;
    // A testing value other than 0 overrides the saved gender.
    if (choice == 0) choice = savedGender();
    // With any other choice, a template already assigned to the component is used as it is.
    if (choice == 1 || choice == 2) {
        maleGender = choice == 1;
        modelTemplate = resources::loadTemplate(maleGender ? "Male_Combined_HP Variant" : "Female_Combined_HP Variant");
    }
    if (!modelTemplate) return;
    Object& o = instantiate(modelTemplate, &object());
    // Resets the pose relative to the parent, so the model stands exactly where this object is.
    o.transform().setLocalPose(Vec3(0), identityQuat());
    o.transform().setLocalScale(Vec3(1));
    links::animTakeAvatar(object(), o);
}

// ---- characterScript ----

void characterScript::onTriggerEnter(Collider&) { log::info("Character hit something"); }
void characterScript::onTriggerExit(Collider&) { log::info("Character hit something"); }
