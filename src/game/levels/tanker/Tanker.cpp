// The oil tanker's filling scene at a stop and its finish cut-scene at the depot.
#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/finishAnimationController.h"
#include "game/levels/tanker/FillingTanker.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "kits/spline/SplineMesh.h"

using namespace hy;

namespace {
/// Oil level runs over half the cylinder texture at a tenth of it a second: five seconds.
constexpr float kFillRate = 0.1f;
constexpr float kFillEnd = 0.5f;
/// The pipe grows by this fraction of its length a second.
constexpr float kPipeRate = 0.35f;

// Gives an empty reference for a null object too, so callers need one test before they touch
// materials.
Ref<Renderer> rendererOf(const Ref<Object>& o) { return o ? o->get<Renderer>() : Ref<Renderer>(); }
}  // namespace

// ---- The filling scene at a stop --------------------------------------------------------------------

void FillingTanker::onStart() { instance = this; }

// Arms the fill: the flag, the start offset and the oil material in the second slot are set here,
// onUpdate then moves the texture, and Disable hands the level on when the run is over.
void FillingTanker::onEnable() {
    setShown(Camera, true);
    tempFill = true;
    if (auto r = rendererOf(tanker)) {
        auto mats = r->sharedMaterials();
        if (!mats.empty()) originalOilMat = mats[0];
        if (mats.size() > 1) {
            mats[1] = oilTankerMat;
            r->setSharedMaterials(mats);
            // Loading counts up from 0 to 0.5 and unloading counts down from 0.5 to 0, so the
            // start value depends on the direction.
            const float x = loadingGas ? 0.f : kFillEnd;
            if (CylinderTex) CylinderTex->setTextureOffset({x, 0});
            xOffset = x;
        }
    }
    if (auto gm = GameManager::instance) {
        gm->emptyCanvas();
        setShown(gm->LevelCanvas, true);
    }
}

void FillingTanker::onUpdate() {
    if (!tempFill) return;
    // A frame of 0.02 s moves the offset by 0.002, so the run of 0.5 takes 250 such frames.
    const float step = float(time::deltaTime()) * kFillRate;
    if (loadingGas) {
        xOffset += step;
        if (xOffset < kFillEnd) {
            // Loading writes the negated offset, running the texture from 0 towards -0.5. The step
            // that reaches the end is not written: it falls through to the finish below.
            if (CylinderTex) CylinderTex->setTextureOffset({-xOffset, 0});
            return;
        }
    } else {
        xOffset -= step;
        if (xOffset > 0) {
            if (CylinderTex) CylinderTex->setTextureOffset({xOffset, 0});
            return;
        }
    }
    // Cleared before Disable, so the hand-over happens once per enable even if this component
    // keeps getting updates.
    tempFill = false;
    Disable();
}

// Each reference is tested separately, so a missing manager, level or renderer skips its own step
// and the camera is still switched off at the end.
void FillingTanker::Disable() {
    if (auto gm = GameManager::instance) gm->truckActive();
    if (auto level = LevelData::instance) level->NextDestination();
    if (auto r = rendererOf(tanker)) {
        auto mats = r->sharedMaterials();
        if (!mats.empty() && originalOilMat) {
            mats[0] = originalOilMat;
            r->setSharedMaterials(mats);
        }
    }
    setShown(Camera, false);
}

// ---- The finish cut-scene ---------------------------------------------------------------------------

void finishAnimationController::onStart() {
    // The level's data replaces the scene's values before the sequence starts. From here control
    // runs through Delay, MoveToNextPoint and oilPipes, then onUpdate, which starts win.
    auto level = LevelData::instance;
    if (level) {
        startPos = level->starttarget;
        endPos = level->endTarget;
        loadingGas = level->LoadingGas;
        // This component's own list size is the limit: with three slots here and five points in
        // the level, the first three are copied. With fewer level points, the remaining slots keep
        // their scene values.
        for (int i = 0; i < CameraPos.count(); ++i) {
            if (i >= level->CameraPos.count()) break;
            CameraPos[size_t(i)] = level->CameraPos[size_t(i)];
            // The same point becomes both camera start and flight target. When entry 0 comes from
            // the level, the first leg therefore begins and ends at one position and just turns
            // the camera.
            if (i < targetPositions.count()) targetPositions[size_t(i)] = level->CameraPos[size_t(i)];
        }
        for (int i = 0; i < delayTimes.count() && i < level->delayCamera.count(); ++i)
            delayTimes[size_t(i)] = level->delayCamera[size_t(i)];
    }
    if (Camera && CameraPos.count() > 0 && CameraPos[0])
        Camera->transform().setPosition(CameraPos[0]->transform().position());
    start(Delay());
}

Routine finishAnimationController::Delay() {
    co_await nextFrame();
    const int vehicle = prefs::getInt(PrefKeys::currentVehicle);
    // An index outside the list, an empty prefab slot or no start point leaves no new model; the
    // camera flight still runs, as the truck's move tests TruckModel itself.
    if (vehicle >= 0 && vehicle < TruckPrefab.count() && TruckPrefab[size_t(vehicle)] && startPos) {
        Object& model = instantiate(TruckPrefab[size_t(vehicle)], startPos->transform().position(),
                                    startPos->transform().rotation());
        TruckModel = model.ref();
    }
    setShown(Camera, true);
    auto gm = GameManager::instance;
    if (gm) setShown(gm->Player, false);
    auto level = LevelData::instance;
    if (level) {
        setShown(level->Destination, false);
        // A level without its own spline keeps the one set in the scene.
        if (level->refinery1Spline) refinery1Spline = level->refinery1Spline;
    }
    start(MoveToNextPoint());
}

// Flies one leg per target: wait, move, then report the finished leg to oilPipes. Missing delay or
// duration entries count as 0, so the lists may be shorter than the targets.
Routine finishAnimationController::MoveToNextPoint() {
    for (int i = currentIndex; i < targetPositions.count(); ++i) {
        const float wait = i < delayTimes.count() ? delayTimes[size_t(i)] : 0.f;
        co_await seconds(wait);
        const float duration = i < timeToReachTargets.count() ? timeToReachTargets[size_t(i)] : 0.f;
        Ref<Object> target = targetPositions[size_t(i)];
        // A missing camera point ends the fly-through there: the later stages never come.
        if (!Camera || !target) co_return;
        // Taken once per leg, so the position moves linearly from a fixed start. Later legs start
        // wherever the camera stands.
        const Vec3 from = i == 0 && CameraPos.count() > 0 && CameraPos[0] ? CameraPos[0]->transform().position()
                                                                          : Camera->transform().position();
        float elapsed = 0;
        // The body runs before its exit test, so a leg with duration 0 still lands on its target,
        // in a single pass.
        do {
            elapsed += float(time::deltaTime());
            // At 0.5 s of a 2 s leg, t is 0.25. The test for a positive duration avoids a division
            // by zero.
            const float t = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
            // Tested again on each pass because the objects may have gone during the frame wait.
            if (!Camera || !target) break;
            Camera->transform().setPosition(from + (target->transform().position() - from) * t);
            // The truck drives during the second leg alone and shares its t, so it arrives
            // together with the camera.
            if (i == 1 && TruckModel && startPos && endPos) {
                const Vec3 a = startPos->transform().position(), b = endPos->transform().position();
                TruckModel->transform().setPosition(a + (b - a) * t);
            }
            // This starts from the current rotation, not a stored one, so the turn runs ahead of
            // the move: after passes with t at 0.1 and 0.2 it has covered 1 - 0.9 * 0.8 = 0.28.
            Camera->transform().setRotation(
                glm::slerp(Camera->transform().rotation(), target->transform().rotation(), t));
            if (elapsed >= duration) break;
            co_await nextFrame();
        } while (true);
        // Stages count from 1: the leg with index 2 reports 3, and index 3 reports 4.
        currentIndex = i + 1;
        oilPipes(float(currentIndex));
    }
}

// Stage 3 starts the pipe and stage 4 the fill; other stages do nothing. As the win follows the
// fill, the sequence needs at least four targets to finish.
void finishAnimationController::oilPipes(float step) {
    const int s = int(step);
    if (s == 3) {
        splineStart = true;
    } else if (s == 4) {
        if (auto r = rendererOf(TrailerModel)) {
            auto mats = r->sharedMaterials();
            if (mats.size() >= 2) {
                mats[1] = oilTankerMat;
                r->setSharedMaterials(mats);
            }
        }
        const float x = loadingGas ? 0.f : kFillEnd;
        if (CylinderTex) CylinderTex->setTextureOffset({x, 0});
        xOffset = x;
        tempFill = true;
    }
}

// Pipe and fill advance independently, so they can overlap if the fourth leg is short.
void finishAnimationController::onUpdate() {
    const float dt = float(time::deltaTime());
    if (tempFill) {
        bool done;
        if (loadingGas) {
            xOffset += dt * kFillRate;
            done = xOffset >= kFillEnd;
            if (!done && CylinderTex) CylinderTex->setTextureOffset({-xOffset, 0});
        } else {
            xOffset -= dt * kFillRate;
            done = xOffset <= 0;
            if (!done && CylinderTex) CylinderTex->setTextureOffset({xOffset, 0});
        }
        if (done) {
            // Cleared first, so win is started once per fill.
            tempFill = false;
            start(win());
        }
    }
    if (splineStart) {
        tempSplinevalue += dt * kPipeRate;
        // The clip end is capped at 1 while the counter may pass it. At 0.35 a second the pipe is
        // complete after about 2.9 s, and the full range is written before the flag drops.
        if (refinery1Spline) refinery1Spline->setClipRange(0, std::min(1.f, tempSplinevalue));
        if (tempSplinevalue > 1) splineStart = false;
    }
}

Routine finishAnimationController::win() {
    co_await seconds(tempDelay);
    auto gm = GameManager::instance;
    // Looked up after the delay, since the manager may have changed or gone in the meantime.
    if (!gm) co_return;
    gm->emptyCanvas();
    gm->LevelCompleteSound();
    if (auto level = LevelData::instance) level->endCutScene = false;
    if (gm->openworld) {
        if (openWorldMissionsManager::instance) openWorldMissionsManager::instance->LevelWon();
    } else {
        start(gm->Win());
    }
}
