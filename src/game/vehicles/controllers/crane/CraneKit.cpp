// The crane kit: the operation base, the loads, the crane controller, its rope and the rope's curve.
#include <algorithm>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/crane/ContainerPos.h"
#include "game/levels/crane/LineRendererArrow.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/crane/BezierCurve.h"
#include "game/vehicles/controllers/crane/CS_Controller.h"
#include "game/vehicles/controllers/crane/CS_Pickable.h"
#include "game/vehicles/controllers/crane/CranePickable.h"
#include "game/vehicles/controllers/crane/RopeControllerSimple.h"

using namespace hy;

namespace {
// Runs a crane job from the start of an operation to the setting down of its load. Starting the
// job shows its objects and sets isInitiated; from then on the button number in canvasButtonValue
// decides which part the physics step moves, until stopOperating. A load's trigger meets the claw
// and later a slot, changes its own parent each time and reports to the controller found above the
// claw, which raises the scene events. The rope turns its length, which the buttons also change,
// into joint settings, and draws a curve between its two ends each frame.
const char* const kCraneHookTag = "craneHook";
const char* const kOutlineProperty = "_Outline";
}  // namespace

// ---- CS_Controller --------------------------------------------------------------------------------

void CS_Controller::ObjectDropped(CS_Pickable&) { onDropObject(); }
void CS_Controller::ObjectPicked(CS_Pickable&) { onPickupObject(); }

// An object in both lists ends up as toClose asks, because that loop runs last: hidden during the
// operation, shown after it.
void CS_Controller::showOperation(bool running) {
    for (auto& o : toOpen) setShown(o, running);
    for (auto& o : toClose) setShown(o, !running);
    if (controllerCanvas) controllerCanvas->setEnabled(running);
}

void CS_Controller::Inititate() {
    showOperation(true);
    onStartOperation();
}

// The inner Inititate is virtual, so a derived controller's own start runs from here. toPickup is
// set first because such a start may read it, as the mobile crane does to aim its arrow.
void CS_Controller::Inititate(Transform& toPick) {
    toPickup = toPick.object().ref();
    Inititate();
}

void CS_Controller::CompleteTask() {
    showOperation(false);
    onCompleteOperation();
}

// ---- CS_Pickable, CranePickable -------------------------------------------------------------------

void CS_Pickable::PickedUp(Collider& other) {
    // The controller is looked up from the claw, so a load works with whichever crane touches it.
    // With no controller above the claw the load is still lifted, and only the notice is left out.
    controller = other.object().getInParent<CS_Controller>();
    oneTimePickup = true;
    onPickup();
    // The load hangs on the claw before the controller hears of it, because the mobile crane's
    // ObjectPicked moves it on to the hook and must have the last word on its parent.
    object().setParent(&other.object(), true);
    if (controller) controller->ObjectPicked(*this);
}

void CS_Pickable::Dropped(Collider& other) {
    onDrop();
    auto slot = other.object().getInParent<ContainerPos>();
    auto level = LevelData::instance;
    // With a drop animation the load itself disappears, whether or not a slot was found, and the
    // slot's sequence is shown in its place. Otherwise the load becomes a child of containerpos
    // with a zero local pose; if there is no containerpos it keeps its present parent.
    if (level && level->craneDropAnimation) {
        if (slot) setShown(slot->animationSequence, true);
        object().setActive(false);
    } else if (slot && slot->containerpos) {
        object().setParent(slot->containerpos, true);
        transform().setLocalPose(Vec3(0), Quat(1, 0, 0, 0));
    }
    if (controller) controller->ObjectDropped(*this);
}

void CranePickable::PickedUp(Collider& other) { CS_Pickable::PickedUp(other); }

void CranePickable::Dropped(Collider& other) {
    // The base goes first because it changes the parent and zeroes the local pose. The placement
    // values are relative to the new parent and would be wiped if they were set earlier.
    CS_Pickable::Dropped(other);
    transform().setLocalEulerAngles(RotationPlacement);
    transform().setLocalPosition(OffsetPlacement);
}

void CranePickable::onEnteredTrigger(Collider& other) {
    // Once oneTimePickup is set, a further touch of the claw falls through to the slot test. An
    // empty tag switches its own test off.
    if (!tagOfClaw.empty() && other.object().hasTag(tagOfClaw) && !oneTimePickup)
        PickedUp(other);
    else if (!tagOfDestination.empty() && other.object().hasTag(tagOfDestination))
        Dropped(other);
}

// ---- MobileCraneController ------------------------------------------------------------------------

void MobileCraneController::onCreate() {
    // The value goes onto the shared highlight material itself, so each part that is given this
    // material later carries it.
    if (materialToBeChangeWith) materialToBeChangeWith->setFloat(kOutlineProperty, 0.05f);
}

void MobileCraneController::onEnable() {
    instance = this;
    TargetCounter = 0;
    // onDisable makes the opposite switch. The two must stay mirror images, or leaving the crane
    // would keep its camera on.
    if (auto gm = GameManager::instance) {
        setShown(gm->freeLookCamera, true);
        setShown(gm->VKTDrag, false);
    }
    if (hook) {
        hookPart = hook;
        if (auto rb = hook->get<Rigidbody>()) hookPartRb = rb;
    }
}

void MobileCraneController::onDisable() {
    instance = {};
    if (auto gm = GameManager::instance) {
        setShown(gm->freeLookCamera, false);
        setShown(gm->VKTDrag, true);
    }
}

void MobileCraneController::onStart() {
    playerNeedsSomething = false;
    feetLiftSound = get<AudioSource>();
    coilScript = Object::findOfType<RopeControllerSimple>();
    // ChangeTarget counts an empty target too, so TargetCounter rises by one here whether or not
    // target1 is set.
    ChangeTarget(target1 ? &target1->transform() : nullptr);
}

void MobileCraneController::startOperating(int val) {
    // The previous part must get its material back while canvasButtonValue still names it, and
    // before changeMaterialToNew saves the current material. Otherwise a press during another
    // press would save the highlight as the part's normal material. The list is emptied only here,
    // so this also runs after a finished press, where it just repeats the restore.
    if (!materialsChangedList.empty()) {
        changeMaterialToOld();
        materialsChangedList.clear();
    }
    materialsChangedList.push_back(val);
    canvasButtonValue = val;
    playerNeedsSomething = true;
    if ((val == 7 || val == 8) && feetLiftSound) feetLiftSound->play();
    changeMaterialToNew();
}

void MobileCraneController::stopOperating() {
    changeMaterialToOld();
    playerNeedsSomething = false;
    // Each button is recorded once, in order of first release: releasing 3, 7 and 3 again leaves
    // 3, 7.
    if (std::find(CanvasbuttonsPressed.begin(), CanvasbuttonsPressed.end(), canvasButtonValue) ==
        CanvasbuttonsPressed.end())
        CanvasbuttonsPressed.push_back(canvasButtonValue);
    if (canvasButtonValue == 7) onFeetDown();
    // Raising the feet is reported only if feet1 is above 0.4 in local height at the release, so a
    // short tap from lower down reports nothing. Lowering is reported at any release of button 7.
    if (canvasButtonValue == 8 && feet1 && feet1->transform().localPosition().y > 0.4f) onFeetUp();
}

void MobileCraneController::CraneObjectUp() {
    towerCraneMoveUp = true;
    towerCraneMoveDown = false;
}
void MobileCraneController::CraneObjectDown() {
    towerCraneMoveUp = false;
    towerCraneMoveDown = true;
}
void MobileCraneController::StopCraneObject() { towerCraneMoveUp = towerCraneMoveDown = false; }

// The answer follows canvasButtonValue, so it changes as soon as that does. Buttons 9 and 10 move
// the rope and give an empty list. An arm or foot may come back as an empty reference, which is
// why callers test each entry.
std::vector<Ref<Object>> MobileCraneController::highlighted() const {
    switch (canvasButtonValue) {
        case 1:
        case 2:
            if (body && body->get<Renderer>()) return {body};
            return {};
        case 3:
        case 4:
            return arm1_duplicate ? std::vector<Ref<Object>>{arm1, arm1_duplicate} : std::vector<Ref<Object>>{arm1};
        case 5:
        case 6:
            return arm4_duplicate ? std::vector<Ref<Object>>{arm4, arm4_duplicate} : std::vector<Ref<Object>>{arm4};
        case 7:
        case 8:
            return {feet1, feet2};
        default:
            return {};
    }
}

void MobileCraneController::changeMaterialToNew() {
    auto meshes = highlighted();
    if (meshes.empty() || !materialToBeChangeWith) return;
    auto first = meshes.front() ? meshes.front()->get<Renderer>() : Ref<Renderer>();
    if (!first) return;
    // Only the first mesh's material is kept, and changeMaterialToOld gives it to the whole pair,
    // so both parts of a pair need the same normal material. Its texture is copied to the
    // highlight material so that the part keeps its own texture while highlighted.
    tempMaterial = first->sharedMaterial();
    if (tempMaterial) materialToBeChangeWith->setMainTexture(tempMaterial->mainTexture());
    for (auto& m : meshes)
        if (m)
            if (auto r = m->get<Renderer>()) r->setSharedMaterial(materialToBeChangeWith);
}

void MobileCraneController::changeMaterialToOld() {
    auto meshes = highlighted();
    if (canvasButtonValue == 4) log::debug("arm1.");
    if (canvasButtonValue == 6) log::debug("arm4.");
    if (!tempMaterial) return;
    for (auto& m : meshes)
        if (m)
            if (auto r = m->get<Renderer>()) r->setSharedMaterial(tempMaterial);
}

void MobileCraneController::onFixedUpdate() {
    if (!isInitiated || !playerNeedsSomething) return;
    const float dt = time::fixedDeltaTime;
    // The sign of step and the value of out must agree, since out only picks the side of the limit
    // that is tested. The step is a distance per physics step, not scaled by dt. The test comes
    // before the move, so at 1.95 with a limit of 2 and a step of 0.1, x ends at 2.05.
    auto slideX = [](const Ref<Object>& o, float step, float limit, bool out) {
        if (!o) return;
        Vec3 p = o->transform().localPosition();
        if (out ? p.x < limit : p.x > limit) {
            p.x += step;
            o->transform().setLocalPosition(p);
        }
    };
    auto moveFeet = [&](float dy) {
        // Callers measure feet1 alone against the limit and both feet move by the same amount, so
        // they are level only if they started level.
        for (auto* f : {&feet1, &feet2})
            if (*f) {
                Vec3 p = (*f)->transform().localPosition();
                p.y += dy;
                (*f)->transform().setLocalPosition(p);
            }
    };
    switch (canvasButtonValue) {
        case 1:
            if (body) body->transform().rotate(Vec3(0, -bodyTorqueValue * dt, 0));
            break;
        case 2:
            if (body) body->transform().rotate(Vec3(0, bodyTorqueValue * dt, 0));
            break;
        case 3:
            if (arm1 && arm1->transform().localEulerAngles().z < arm1UpLimit)
                arm1->transform().rotate(Vec3(0, 0, arm1TorqueValue * dt));
            break;
        case 4:
            if (arm1 && arm1->transform().localEulerAngles().z > arm1DownLimit)
                arm1->transform().rotate(Vec3(0, 0, -arm1TorqueValue * dt));
            break;
        case 5:
            // The sections slide together, each to its own limit: one that reaches its end stops
            // while the others go on.
            slideX(arm2, arm4AddForceValue, arm2ForwardLimit, true);
            slideX(arm3, arm4AddForceValue, arm3ForwardLimit, true);
            slideX(arm4, arm4AddForceValue, arm4ForwardLimit, true);
            break;
        case 6:
            slideX(arm2, -arm4AddForceValue, arm2BackwardLimit, false);
            slideX(arm3, -arm4AddForceValue, arm3BackwardLimit, false);
            slideX(arm4, -arm4AddForceValue, arm4BackwardLimit, false);
            break;
        case 7:
            if (feet1 && feet1->transform().localPosition().y > feetDownLimit) moveFeet(-0.01f);
            break;
        case 8:
            if (feet1 && feet1->transform().localPosition().y < feetUpLimit) moveFeet(0.1f);
            break;
        case 9:
            if (coilScript) {
                coilScript->ropeLength += 2 * dt;
                // The joint learns the new length only through this call; changing ropeLength
                // alone would alter neither its reach nor its stiffness.
                coilScript->UpdateSpring();
            }
            break;
        case 10:
            if (coilScript) {
                // The length is tested before it is cut. From 1.03, with a minimum of 1 and a dt
                // of 0.02, one step gives 0.99 and the next puts it back to 1.
                if (coilScript->ropeLength <= coilScript->minRopeLength)
                    coilScript->ropeLength = coilScript->minRopeLength;
                else
                    coilScript->ropeLength -= 2 * dt;
                coilScript->UpdateSpring();
            }
            break;
        default:
            break;
    }
}

void MobileCraneController::onUpdate() {
    // This lift runs on its own two flags and needs neither isInitiated nor a pressed button.
    // CraneObjectUp and CraneObjectDown clear each other's flag, so the object is not driven both
    // ways in one frame.
    if (!upDownObject) return;
    const float step = upDownRate * time::deltaTime();
    Vec3 p = upDownObject->transform().localPosition();
    if (towerCraneMoveDown && p.y >= downlimitValue) {
        p.y -= step;
        upDownObject->transform().setLocalPosition(p);
    }
    if (towerCraneMoveUp && p.y <= uplimitValue) {
        p.y += step;
        upDownObject->transform().setLocalPosition(p);
    }
}

void MobileCraneController::ChangeTarget(Transform* target) {
    TargetCounter += 1;
    if (rendererArrow && target) rendererArrow->startDrawing(*target);
}

void MobileCraneController::HelpAutoAttachBtn() {
    if (_FirstLevelTutorial) _FirstLevelTutorial->DoAttachNow();
}

void MobileCraneController::Complete() {
    auto gm = GameManager::instance;
    // In the open world the win goes to the missions manager alone; Win is not started there, even
    // when no manager exists.
    if (gm && gm->openworld) {
        if (auto ow = openWorldMissionsManager::instance) ow->LevelWon();
    } else if (gm) {
        start(gm->Win());
    }
}

void MobileCraneController::resetCrane() {
    // Cleared before the loop starts, so that onFixedUpdate stops driving the same arms that the
    // loop folds back.
    playerNeedsSomething = false;
    start(resetCraneLoop());
}

Routine MobileCraneController::resetCraneLoop() {
    bool boomDone = false, done2 = false, done3 = false, done4 = false;
    for (;;) {
        // Boom and sections fold at the same time. A missing part counts as done at once;
        // otherwise the loop would wait for it without end.
        if (arm1 && arm1->transform().localEulerAngles().z > arm1DownLimit)
            arm1->transform().rotate(Vec3(0, 0, -arm1TorqueValue * time::deltaTime()));
        else
            boomDone = true;
        auto back = [&](const Ref<Object>& o, float limit, bool& done) {
            if (o && o->transform().localPosition().x > limit) {
                Vec3 p = o->transform().localPosition();
                p.x -= arm4AddForceValue;
                o->transform().setLocalPosition(p);
            } else {
                done = true;
            }
        };
        back(arm2, arm2BackwardLimit, done2);
        back(arm3, arm3BackwardLimit, done3);
        back(arm4, arm4BackwardLimit, done4);
        // Taken before the wait, so the loop lasts one more frame after the last part is home. The
        // wait spreads the motion over frames; without it the whole fold would happen within one.
        const bool all = boomDone && done2 && done3 && done4;
        co_await nextFrame();
        if (all) break;
    }
    co_await nextFrame();
}

void MobileCraneController::Inititate() {
    CS_Controller::Inititate();
    // The base start does not set this flag, and it raises onStartOperation first, so on a first
    // start the listeners still see it false. From here on the buttons move the crane.
    isInitiated = true;
    if (toPickup && rendererArrow) rendererArrow->startDrawing(toPickup->transform());
}

void MobileCraneController::Inititate(Transform& toPick) {
    toPickup = toPick.object().ref();
    Inititate();
}

void MobileCraneController::CompleteTask() {
    // The arrow is stopped before onCompleteOperation is raised, so a listener that aims it at a
    // new target does not have it switched off again.
    if (rendererArrow) rendererArrow->stopDrawing();
    CS_Controller::CompleteTask();
}

void MobileCraneController::ObjectPicked(CS_Pickable& load) {
    // This replaces the base version, so it raises the event itself, before the load moves.
    // Without a hook the load stays on the claw that touched it.
    onPickupObject();
    if (!hook) return;
    load.object().setParent(hook, true);
    load.transform().setLocalPosition(Vec3(0));
    load.transform().setLocalEulerAngles(Vec3(0));
}

void MobileCraneController::ObjectDropped(CS_Pickable&) {
    onDropObject();
    invoke(&MobileCraneController::FixTag, 1);
}

void MobileCraneController::FixTag() {
    if (hook) hook->tag = kCraneHookTag;
}

// ---- RopeControllerSimple -------------------------------------------------------------------------

void RopeControllerSimple::onStart() {
    if (whatTheRopeIsConnectedTo) springJoint = whatTheRopeIsConnectedTo->get<SpringJoint>();
    lineRenderer = get<LineRenderer>();
    UpdateSpring();
    // The hook's body takes loadMass once, here, while UpdateSpring reads it at each call.
    // Changing loadMass later therefore alters the joint but not the body.
    if (whatIsHangingFromTheRope)
        if (auto rb = whatIsHangingFromTheRope->get<Rigidbody>()) rb->mass = loadMass;
}

void RopeControllerSimple::UpdateSpring() {
    // Rope mass is length times cross-section (radius 0.02 m) times density. At 5 m that is about
    // 48.7 kg; with a 100 kg load the weight is about 1459 N. Dividing by 0.01 gives a spring of
    // about 145,900 N/m, which that weight stretches by 1 cm.
    const float ropeMass = ropeLength * std::numbers::pi_v<float> * 0.02f * 0.02f * 7750.f;
    const float force = (ropeMass + loadMass) * 9.81f;
    const float k = force / 0.01f;
    if (!springJoint) return;
    springJoint->spring = k;
    springJoint->damper = 0.8f * k;
    springJoint->maxDistance = ropeLength;
}

void RopeControllerSimple::UpdateWinch() {
    float length = ropeLength;
    if (input::key(input::Key::O) && ropeLength < maxRopeLength)
        length = ropeLength + winchSpeed * time::deltaTime();
    else if (input::key(input::Key::I) && ropeLength > minRopeLength)
        length = ropeLength - winchSpeed * time::deltaTime();
    else
        return;
    // Keeps the last step inside the range: 19.99 m plus 0.04 m is cut to 20 m.
    ropeLength = std::clamp(length, minRopeLength, maxRopeLength);
    UpdateSpring();
}

void RopeControllerSimple::onUpdate() {
    UpdateWinch();
    DisplayRope();
}

void RopeControllerSimple::DisplayRope() {
    if (!lineRenderer || !whatTheRopeIsConnectedTo || !whatIsHangingFromTheRope) return;
    lineRenderer->setWidth(ropeWidthForDisplay, ropeWidthForDisplay);
    const Transform& top = whatTheRopeIsConnectedTo->transform();
    const Transform& end = whatIsHangingFromTheRope->transform();
    Vec3 A = top.position(), D = end.position();
    float d = glm::distance(A, D);
    // The inner control points lie on the up axes of the two ends, so the rope leaves each end
    // along that axis. For ends 10 m apart, B is 1 m below the top and C is 5 m above the hook.
    Vec3 B = A + top.up() * (-0.1f * d);
    Vec3 C = D + end.up() * (0.5f * d);
    BezierCurve::GetBezierCurve(A, B, C, D, allRopeSections);
    lineRenderer->setPositions(allRopeSections);
}

// ---- BezierCurve ----------------------------------------------------------------------------------

void BezierCurve::GetBezierCurve(Vec3 A, Vec3 B, Vec3 C, Vec3 D, std::vector<Vec3>& allRopeSections) {
    allRopeSections.clear();
    for (float t = 0; t <= 1; t += 0.1f) allRopeSections.push_back(DeCasteljausAlgorithm(A, B, C, D, t));
    // Added by hand so that the rope ends exactly on the hook. A step with which t reached 1
    // exactly would put this point in twice.
    allRopeSections.push_back(D);
}

Vec3 BezierCurve::DeCasteljausAlgorithm(Vec3 A, Vec3 B, Vec3 C, Vec3 D, float t) {
    const float u = 1 - t;
    // Three rounds of blending bring four points down to one. For the values 0, 1, 2, 3 at t = 0.5
    // the rounds give 0.5, 1.5, 2.5, then 1, 2, then 1.5.
    Vec3 Q0 = u * A + t * B, Q1 = u * B + t * C, Q2 = u * C + t * D;
    Vec3 R0 = u * Q0 + t * Q1, R1 = u * Q1 + t * Q2;
    return u * R0 + t * R1;
}
