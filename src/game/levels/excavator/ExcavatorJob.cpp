// The excavator jobs: stones scooped from a pile and dropped into an area, sand scooped and poured into a
// load, their counters, markers and HUD, and the animation hooks of the sand job.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/excavator/ExcavatorDestinationAssigner.h"
#include "game/levels/excavator/ExcavatorMission.h"
#include "game/levels/excavator/ExcavatorTrigger.h"
#include "game/levels/excavator/SandHeightFactor.h"
#include "game/levels/excavator/SandHolderTrigger.h"
#include "game/levels/excavator/SandPick.h"
#include "game/levels/excavator/SandTrigger.h"
#include "game/levels/excavator/SpawnStones.h"
#include "game/levels/excavator/StoneHolderTrigger.h"
#include "game/levels/excavator/animationEnd.h"
#include "game/levels/excavator/upMovement.h"
#include "game/levels/towArea.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/controllers/excavator/ExcuvatorSandPart3.h"

using namespace hy;

namespace {

const char* const kStonesTag = "Stones";
const char* const kSandTag = "Sand";

void smallWin() {
    if (auto gm = GameManager::instance) gm->smallWinSound();
}

/// Ends a job as won: through the open-world job manager, or the level's win on `host`.
void winJob(Component& host) {
    auto gm = GameManager::instance;
    if (gm && gm->openworld) {
        if (auto ow = openWorldMissionsManager::instance) ow->LevelWon();
    } else if (gm) {
        host.start(gm->Win());
    }
}

void setText(const Ref<Text>& t, std::string s) {
    if (t) t->text = std::move(s);
}

/// The box collider of `c`'s object, else its mesh collider.
Ref<Collider> boxOrMesh(const Component& c) {
    if (auto box = c.get<BoxCollider>()) return box;
    if (auto mesh = c.get<MeshCollider>()) return mesh;
    return {};
}

void setColliderOn(const Ref<Collider>& c, bool on) {
    if (c) c->setEnabled(on);
}

}  // namespace

// ---- Counters and markers -------------------------------------------------------------------------

void ExcavatorDestinationAssigner::showPile(bool pile) {
    // Each marker has its own size check, so a list with only the pile marker still works.
    if (ExcavatorPoints.size() > 0) setShown(ExcavatorPoints[0], pile);
    if (ExcavatorPoints.size() > 1) setShown(ExcavatorPoints[1], !pile);
}

void ExcavatorDestinationAssigner::win() {
    if (won_) return;
    won_ = true;
    winJob(*this);
}

void ExcavatorDestinationAssigner::loadTaken(int dropped, int total) {
    showPile(false);
    // Plays only for a scoop taken after the total is met: with a total of 3, a scoop at 2 loads
    // is silent and one at 3 sounds. The zero test keeps a job with a total of 0 silent on its
    // first scoop.
    if (dropped != 0 && dropped >= total) smallWin();
}

// With a total of 3, loads 1 and 2 bring the pile marker back with a sound, load 3 wins, and load
// 4 stops at the won_ test. After the win the markers stay as loadTaken left them.
void ExcavatorDestinationAssigner::loadDropped(int dropped, int total) {
    if (dropped < total) {
        showPile(true);
        smallWin();
        return;
    }
    if (won_) return;
    log::info("all stones Dropped");
    // The open world ends the job through its manager; a mission level wins as the stone job does.
    win();
}

void ExcavatorDestinationAssigner::nextDestination() { loadTaken(StonesCounter, totalStones); }

void ExcavatorDestinationAssigner::stoneDropped() {
    StonesCounter += 1;
    // Must be written before the HUD call below, because showValues reads the count from LevelData
    // and not from this counter.
    if (auto level = LevelData::instance) level->stonesDropped = StonesCounter;
    if (auto hud = ExcavatorMission::instance) hud->showValues();
    // The scoop closed the pile; a stone that lands opens it again.
    if (auto pile = StoneHolderTrigger::instance) pile->canTrigger = true;
    loadDropped(StonesCounter, totalStones);
}

void ExcavatorDestinationAssigner::nextSandDestination() { loadTaken(SandCounter, totalSand); }

// Works like stoneDropped but leaves the HUD alone: showValues would put the gauge back to 0%,
// while SandTrigger::onUpdate keeps it current during the pour.
void ExcavatorDestinationAssigner::sandDropped() {
    SandCounter += 1;
    if (auto level = LevelData::instance) level->sandDropped = SandCounter;
    if (auto pile = SandHolderTrigger::instance) pile->canTrigger = true;
    loadDropped(SandCounter, totalSand);
}

// ---- HUD ------------------------------------------------------------------------------------------

void ExcavatorMission::showValues() {
    auto level = LevelData::instance;
    if (level) {
        setText(stonesDropped, std::to_string(level->stonesDropped));
        setText(totalStones, std::to_string(level->totalStones));
    }
    setText(sandPercent, "0%");
    if (sandFillImage) sandFillImage->fillAmount = 0;
}

void ExcavatorMission::showSandValues() {
    if (auto level = LevelData::instance) setText(sandPercent, std::to_string(level->sandDropped) + " %");
}

void ExcavatorMission::ValuesProgress(float step) {
    // A duration of zero or less gives the end value at once and avoids the division. From 0 to
    // 100 over 1 second, a step of 0.25 writes 25.
    const float t = duration > 0 ? std::clamp(step / duration, 0.f, 1.f) : 1.f;
    const float v = float(startValue) + float(targetValue - startValue) * t;
    setText(sandPercent, std::to_string(int(std::nearbyint(v))));
}

void ExcavatorMission::onEnable() {
    // The job registers itself in its own onEnable, so it has to be enabled before this HUD;
    // otherwise both panels stay as they are.
    if (auto job = ExcavatorDestinationAssigner::instance) {
        setShown(SandPanel, job->SandMission);
        setShown(StonePanel, !job->SandMission);
    }
    showValues();
}

// ---- Stone job ------------------------------------------------------------------------------------

void ExcavatorTrigger::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag(kStonesTag)) return;
    if (auto job = ExcavatorDestinationAssigner::instance) job->stoneDropped();
}

void StoneHolderTrigger::onCreate() {
    instance = this;
    StonerespawnPos = transform().position() + Vec3(0, 2, 0);
}

void StoneHolderTrigger::onTriggerEnter(Collider& other) {
    log::debug("{}", other.object().name);
    // The search goes up through the parents, so a collider on a child part of the excavator
    // counts as its touch.
    if (other.object().getInParent<ExcuvatorSandPart3>()) {
        if (!canTrigger) return;
        // Closed at once, so further excavator colliders that enter during the same scoop do not
        // take another.
        canTrigger = false;
        smallWin();
        if (auto job = ExcavatorDestinationAssigner::instance) job->nextDestination();
        return;
    }
    if (!other.object().hasTag(kStonesTag) || !StoneResetTrigger) return;
    auto rb = other.object().get<Rigidbody>();
    if (!rb) return;
    // The stone is kinematic only while it is being moved; switched back, it falls onto the pile
    // from the respawn point.
    rb->isKinematic = true;
    other.object().transform().setPosition(StonerespawnPos);
    rb->isKinematic = false;
}

void SpawnStones::onEnable() { start(spawnRocks()); }

void SpawnStones::onUpdate() {
    if (!spawn) return;
    // Cleared before the routine starts, or every frame would start another set.
    spawn = false;
    start(spawnRocks());
}

Routine SpawnStones::spawnRocks() {
    co_await seconds(1);
    // The random pick below needs at least one template. An empty position or template only leaves
    // that one place without a stone.
    if (stones.size() == 0) co_return;
    for (size_t i = 0; i < positions.size(); ++i) {
        const auto& at = positions[i];
        if (!at) continue;
        const auto& kind = stones[size_t(random::range(0, int(stones.size())))];
        if (!kind) continue;
        instantiate(kind, at->transform().position(), at->transform().rotation());
    }
}

// ---- Sand job -------------------------------------------------------------------------------------

float SandPick::tilt() const { return ExcavatorHand ? ExcavatorHand->transform().localEulerAngles().x : 0.f; }

void SandPick::onStart() {
    instance = this;
    setShown(ExcavatorHandFilled, false);
    counterSand = 0;
}

Ref<Collider> SandHolderTrigger::collider() const { return boxOrMesh(*this); }

void SandHolderTrigger::DecreaseHeight() {
    auto f = SandHeightFactor::instance;
    if (!f) return;
    Vec3 p = transform().localPosition();
    p.y -= f->DecreaseBy;
    transform().setLocalPosition(p);
}

void SandHolderTrigger::onTriggerStay(Collider& other) {
    // Tested on every contact step rather than on entry, because the bucket may already be inside
    // the pile when it is curled in.
    if (!canTrigger || !other.object().getInParent<SandPick>()) return;
    auto pick = SandPick::instance;
    // The angle runs from 0 to 360, so 15 takes a scoop, while 350, which is 10 degrees the other
    // way, does not.
    if (!pick || pick->tilt() > 20) return;
    canTrigger = false;
    setShown(pick->ExcavatorHandFilled, true);
    // Pile and load colliders take turns: the scoop turns the pile off and the load on, and
    // SandTrigger::onUpdate swaps them back once the load has settled. This makes scoops and pours
    // alternate.
    setColliderOn(collider(), false);
    if (auto load = SandTrigger::instance) setColliderOn(load->collider(), true);
    DecreaseHeight();
    smallWin();
    if (auto job = ExcavatorDestinationAssigner::instance) job->nextSandDestination();
}

Ref<Collider> SandTrigger::collider() const { return boxOrMesh(*this); }

void SandTrigger::NextHeight() {
    if (!tempLoadObject || !LoadMaterial) return;
    Vec3 p = tempLoadObject->transform().localPosition();
    // Local heights of the two objects are mixed here and in onUpdate, so both need the same
    // parent frame.
    p.y = LoadMaterial->transform().localPosition().y + incrementby;
    tempLoadObject->transform().setLocalPosition(p);
}

void SandTrigger::onEnable() {
    StartLoading = false;
    if (LoadMaterial) {
        setShown(LoadMaterial, false);
        Vec3 p = LoadMaterial->transform().localPosition();
        p.y = -0.71f;
        LoadMaterial->transform().setLocalPosition(p);
        // Lines the target up with the surface on all axes, so that NextHeight leaves a purely
        // vertical path. With a rise of 0.2 the first target is -0.71 + 0.2 = -0.51.
        if (tempLoadObject) tempLoadObject->transform().setPosition(LoadMaterial->transform().position());
    }
    NextHeight();
}

void SandTrigger::onTriggerStay(Collider& other) {
    if (!other.object().hasTag(kSandTag)) return;
    auto pick = SandPick::instance;
    // 310 is a tilt of 50 degrees backwards and pours; 10 does not. Without a SandPick nothing
    // pours.
    const bool pouring = pick && pick->tilt() >= 300;
    if (pick) setShown(pick->DustEffect, pouring);
    // Rewritten on every contact step: tipping the bucket back halts the rise partway, and the
    // next pour goes on from there because the target has not moved.
    StartLoading = pouring;
}

void SandTrigger::onTriggerExit(Collider& other) {
    if (!other.object().hasTag(kSandTag)) return;
    if (auto pick = SandPick::instance) setShown(pick->DustEffect, false);
    // Contact steps end with the exit, so the pour has to be stopped here.
    StartLoading = false;
}

void SandTrigger::onUpdate() {
    if (!StartLoading || !LoadMaterial || !tempLoadObject) return;
    setShown(LoadMaterial, true);
    Transform& surface = LoadMaterial->transform();
    const Vec3 target = tempLoadObject->transform().localPosition();
    const Vec3 here = surface.localPosition();
    const float step = sandLoadSpeed * time::deltaTime();
    const Vec3 d = target - here;
    const float left = glm::length(d);
    // Lands exactly on the target when it is within one step, which also keeps a zero distance out
    // of the division. At 1.3 units per second and 0.02 s frames a step is 0.026, so a rise of 0.2
    // takes 8 frames.
    surface.setLocalPosition(left <= step ? target : here + d / left * step);

    const float y = surface.localPosition().y;
    // The scale spans two rises below lastPosition. With a rise of 0.2 and lastPosition 0, a
    // height of -0.4 reads 0%, -0.2 reads 50% and 0 reads 100%. A rise of 0 reads 100% instead of
    // dividing by zero.
    const float p = incrementby != 0 ? (2 * incrementby - (lastPosition - y)) / (2 * incrementby) * 100 : 100;
    if (auto hud = ExcavatorMission::instance) {
        if (hud->sandPercent) hud->sandPercent->text = fmt::format("{:.1f}%", p);
        if (hud->sandFillImage) hud->sandFillImage->fillAmount = p / 100;
    }
    auto pick = SandPick::instance;
    // The load has settled: the colliders swap back, the bucket empties and the load is counted.
    if (glm::length(target - surface.localPosition()) < 0.00001f) {
        setColliderOn(collider(), false);
        if (auto pile = SandHolderTrigger::instance) setColliderOn(pile->collider(), true);
        StartLoading = false;
        if (pick) {
            setShown(pick->ExcavatorHandFilled, false);
            setShown(pick->DustEffect, false);
        }
        if (auto job = ExcavatorDestinationAssigner::instance) job->sandDropped();
        // Measured from the surface's new height, so it must follow the arrival; called earlier,
        // it would set the target less than a full rise above the last one.
        NextHeight();
    } else if (pick) {
        setShown(pick->DustEffect, true);
    }
}

// ---- Animation hooks ------------------------------------------------------------------------------

void animationEnd::WinLevel() { winJob(*this); }

void animationEnd::SandFillAnimation() {
    auto area = towArea::instance;
    if (!area) return;
    // The holder is looked up on the tow area's own object; without an area or a holder the hook
    // does nothing.
    if (auto up = area->get<upMovement>()) setShown(up->sandFillAnimation, true);
}
