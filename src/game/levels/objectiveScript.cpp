/*
 * Plays the camera flight that opens a level and then hands over to driving, crane or CT3 play.
 * Enabling the object places the camera and model and starts CutScene, which waits, blanks the
 * screen for two seconds and then starts MoveToNextPoint, EnableText and EnableSkipButton side by
 * side. The flight ends by starting Disable, whose last step switches the object off, and
 * onDisable then restores the surroundings. Between the flight's end and Disable, startAnimation
 * lets onUpdate blink a material. The bodies of onAnimationComplete and OnEnd are here as well.
 */
#include "game/levels/objectiveScript.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/OilTankerScript.h"
#include "game/levels/OnEnd.h"
#include "game/levels/Show.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/levels/onAnimationComplete.h"
#include "game/openworld/EnvironmentManager.h"
#include "game/openworld/openWorldUI.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/MobileCraneController.h"

using namespace hy;

void objectiveScript::onEnable() {
    instance = this;
    auto env = EnvironmentManager::instance;
    if (env) env->StuntCameraActive = true;
    currentIndex = 0;
    start(CutScene());
    if (Model && startPos) {
        Object& m = instantiate(Model, startPos->transform().position(), startPos->transform().rotation());
        Model = m.ref();
    }
    auto gm = GameManager::instance;
    if (gm && gm->StuntCamera && Camera) {
        // The stunt camera becomes a child of Camera with a zero local pose, so moving Camera
        // alone carries it along the flight.
        gm->StuntCamera->setParent(Camera, false);
        gm->StuntCamera->transform().setLocalPose(Vec3(0), identityQuat());
        if (!targetPositions.empty() && targetPositions[0]) {
            const Transform& first = targetPositions[0]->transform();
            Camera->transform().setPose(first.position(), first.rotation());
        }
        if (gm->SinglePlayer && gm->TrafficTarget) {
            gm->TrafficTarget->setParent(Camera, false);
            gm->TrafficTarget->transform().setLocalPose(Vec3(0), identityQuat());
        }
    } else {
        start(EnableSkipButton());
    }
    if (gm && !gm->openworld && gm->LevelNumber && LevelManager::instance)
        gm->LevelNumber->text = std::to_string(LevelManager::instance->levelNumber);
    // Remembers which building set is showing, countryside as false and city as true, so that
    // onDisable can bring it back; with neither showing, the earlier value stays.
    if (env) {
        if (!env->CountrySideBuildings.empty() && isShown(env->CountrySideBuildings[0]))
            env->activebyDefault = false;
        else if (!env->CityBuildings.empty() && isShown(env->CityBuildings[0]))
            env->activebyDefault = true;
    }
}

Routine objectiveScript::CutScene() {
    co_await seconds(0.1f);
    auto level = LevelData::instance;
    if (!level) co_return;
    // CT3 waits one frame, a level with StartCutscene not at all and others 1.5 s; with the 0.1 s
    // before and the 2 s of blank screen, an ordinary level starts its flight after about 3.6 s.
    if (level->CT3)
        co_await nextFrame();
    else if (!level->StartCutscene)
        co_await seconds(1.5f);
    auto gm = GameManager::instance;
    if (gm) {
        setShown(gm->blankScreen, true);
        gm->emptyCanvas();
    }
    ActivateDeactivateOWPanels(false);
    if (gm) setShown(gm->directionArrows, false);
    co_await seconds(2);
    if (ConsAnim && ConstructionAnim) {
        ConstructionAnim->object().setActive(true);
        ConstructionAnim->setInt("value", AnimationValue);
    }
    // Read again because the manager may have changed during the two-second wait.
    gm = GameManager::instance;
    if (gm) {
        setShown(gm->updownBar, true);
        if (!gm->openworld) setShown(gm->LevelCanvas, true);
    }
    setShown(Camera, true);
    if (gm) {
        setShown(gm->StuntCamera, true);
        setShown(gm->blankScreen, false);
    }
    start(MoveToNextPoint());
    start(EnableText());
    start(EnableSkipButton());
}

Routine objectiveScript::EnableText() {
    co_await seconds(textactivatein);
    setShown(ObjectiveText, true);
    if (EnableSkipBtn && GameManager::instance) setShown(GameManager::instance->SkipButton, true);
}

Routine objectiveScript::EnableSkipButton() {
    co_await seconds(1);
    if (EnableSkipBtn && GameManager::instance) setShown(GameManager::instance->SkipButton, true);
}

Routine objectiveScript::MoveToNextPoint() {
    for (int i = currentIndex; i < targetPositions.count(); ++i) {
        currentIndex = i;
        // Missing entries count as 0, so the lists of times may be shorter than the list of
        // points.
        const float delay = i < delayTimes.count() ? delayTimes[size_t(i)] : 0.f;
        co_await seconds(delay);
        if (!Camera || !targetPositions[size_t(i)]) continue;
        const float duration = i < timeToReachTargets.count() ? timeToReachTargets[size_t(i)] : 0.f;
        float elapsed = 0;
        // The first leg starts at its own target, so the camera holds that position for the leg's
        // duration; later legs start wherever the camera stands.
        const Vec3 startPoint =
            i == 0 && targetPositions[0] ? targetPositions[0]->transform().position() : Camera->transform().position();
        while (elapsed < duration) {
            elapsed += time::deltaTime();
            const float t = clamp01(elapsed / duration);
            if (!Camera || !targetPositions[size_t(i)]) co_return;
            const Transform& target = targetPositions[size_t(i)]->transform();
            Transform& cam = Camera->transform();
            cam.setPosition(startPoint + (target.position() - startPoint) * t);
            // The model slides during the second leg only, in step with the camera.
            if (i == 1 && Model && startPos && endPos) {
                const Vec3 a = startPos->transform().position(), b = endPos->transform().position();
                Model->transform().setPosition(a + (b - a) * t);
            }
            // Blends from the current rotation, not the leg's first one, so the turn runs ahead of
            // the move: after frames at t = 0.1 and 0.2, 0.9 * 0.8 = 0.72 of the angle is left
            // instead of 0.8. The last frame has t = 1 and lands on the target.
            cam.setRotation(glm::slerp(cam.rotation(), target.rotation(), t));
            co_await nextFrame();
        }
    }
    currentIndex = targetPositions.count();
    // Runs on its own, so the oil tanker below can blink during the deactivatein seconds before
    // the end.
    start(Disable(deactivatein));
    if (EnableSkipBtn && GameManager::instance) setShown(GameManager::instance->SkipButton, false);
    if (oilTanker) {
        oilTanker->setSharedMaterial(oilTankerMat);
        startAnimation = true;
    }
}

void objectiveScript::onUpdate() {
    if (!startAnimation) return;
    animationtime += time::deltaTime();
    if (CylinderTex) {
        Color c = CylinderTex->color();
        // A sine of period 2/3 s moved into the range 0 to 1: alpha is 0.5 at the start, 1 after
        // 1/6 s and 0 after 1/2 s.
        c.a = 0.5f + 0.5f * std::sin(2 * kPi * animationtime / 0.6666667f);
        CylinderTex->setColor(c);
    }
}

Routine objectiveScript::Disable(float delay) {
    co_await seconds(delay);
    auto gm = GameManager::instance;
    auto level = LevelData::instance;
    setShown(ObjectiveText, false);
    if (gm) {
        setShown(gm->LevelCanvas, false);
        setShown(gm->blankScreen, false);
    }
    // Three ways on: crane levels get crane controls and the truck's child camera, CT3 levels
    // start their own sequence, and the rest return to driving. A crane flag wins if CT3 is set
    // too.
    if (level && (level->TowerCrane || level->movingCraneLifting)) {
        if (gm) {
            setShown(gm->truckControls, false);
            setShown(gm->ControllerButtons, true);
            setShown(level->TowerCrane ? gm->TCraneControls : gm->TMovingCraneControls, true);
        }
        Ref<TruckController> tc;
        if (MobileCraneController::instance)
            tc = MobileCraneController::instance->truckController;
        else if (gm && gm->Player)
            tc = gm->Player->get<TruckController>();
        if (tc) tc->EnableChildCamera();
        if (gm) setShown(gm->Minimap, false);
    } else if (level && level->CT3) {
        level->startCT3Sequence();
    } else if (gm) {
        gm->truckActive();
        if (gm->openworld) ActivateDeactivateOWPanels(true);
    }
    if (gm) {
        setShown(gm->updownBar, false);
        setShown(gm->SceneObjects, true);
    }
    startAnimation = false;
    if (oilTanker) oilTanker->setSharedMaterial(originalOilMat);
    if (EnableSkipBtn && gm) setShown(gm->SkipButton, false);
    if (level) setShown(level->GlowObject, false);
    if (gm) {
        gm->firstTimeinCar();
        setShown(gm->directionArrows, true);
    }
    // Comes last, since switching the object off triggers onDisable, which ends the environment's
    // stunt-camera state.
    object().setActive(false);
}

void objectiveScript::ActivateDeactivateOWPanels(bool value) {
    auto ui = openWorldUI::instance;
    if (ui && ui->MissionTypeNo == 16) setShown(ui->HighJumpMissionUI, value);
}

void objectiveScript::onDisable() {
    auto env = EnvironmentManager::instance;
    auto level = LevelData::instance;
    if (env) {
        // A level that flags only the city forces set 1; otherwise the choice saved in onEnable
        // decides.
        if (level && level->InstanciateCity && !level->InstanciateCountrySide)
            env->ActivateBuidings(1);
        else
            env->ActivateBuidings(env->activebyDefault ? 1 : 0);
    }
    if (auto tutorial = object().getInParent<FirstLevelTutorial>(); tutorial && MobileCraneController::instance) {
        tutorial->CancelTowerCraneTutorial40s();
        tutorial->TowerCraneTutorial40s();
    }
    if (env) {
        env->StuntCameraActive = false;
        env->DisableTriggers();
        env->EnableTriggers();
    }
}

void onAnimationComplete::disableObject() { object().setActive(false); }

void onAnimationComplete::ChangeLoadingScreen() {
    if (keepWhileTransitioning::instance) keepWhileTransitioning::instance->changeLoadingScreen();
}

void OnEnd::callOnEnd() { start(settle()); }

Routine OnEnd::settle() { co_await seconds(0.3f); }
