/*
 * Runs one level from the moment its object is enabled: it chooses a way to start, steps through
 * the destination list, keeps a countdown and passes the win on. onEnable resets the run state and
 * branches to the open-world or the ordinary start; some of those branches call NextDestination at
 * once, others return without it. The clock is a chain of one-second coroutines: a finished tick
 * raises startTimer, and onUpdate answers by starting the next one. Scene objects are reached
 * through GameManager::instance, which is tested for null before use.
 */
#include "game/levels/LevelData.h"

#include "game/menu/language/Translations.h"

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/levels/CraneObject.h"
#include "game/levels/EngineLinks.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/navigation/Navigator.h"
#include "game/openworld/PreLevelStart.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/VehicleKeys.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/carTransportArea.h"

using namespace hy;

namespace {
void hideCraneObject() {
    if (CraneObject::instance) CraneObject::instance->object().setActive(false);
}
}  // namespace

void LevelData::onEnable() {
    instance = this;
    DestinationCounter = 0;
    fireWon_ = false;
    clockPaused_ = false;
    clockEnded_ = false;
    tickPending_ = false;
    if (openWorld)
        startOpenWorldJob();
    else
        startLevel();
}

void LevelData::onDisable() {
    // Switches the crane object back on whichever start was used, undoing hideCraneObject.
    if (CraneObject::instance) CraneObject::instance->object().setActive(true);
}

void LevelData::startOpenWorldJob() {
    startTimer = false;
    firstTime = true;
    auto gm = GameManager::instance;
    if (gm) setShown(gm->TimePanel, false);
    auto hideFootControls = [&] {
        if (!gm) return;
        setShown(gm->GetoutButton, false);
        setShown(gm->charControls, false);
    };
    // No vehicle is requested on this path, and the first NextDestination call hides
    // truckSpawnPoint.
    if (PreLevelStart::instance) {
        NextDestination();
        hideFootControls();
        return;
    }
    setShown(truckSpawnPoint, true);
    if (TowerCrane || movingCraneLifting) {
        hideCraneObject();
        hideFootControls();
        NextDestination();
        return;
    }
    if (!gm) return;
    // The third argument is false here but true in spawnVehicle, so the two calls are not
    // interchangeable.
    if (overrideTruckChoice)
        gm->InstanciateTrucks(VehiclePrefab, false, false);
    else
        gm->InstanciateTrucks();
}

void LevelData::spawnVehicle() {
    auto gm = GameManager::instance;
    if (!gm) return;
    if (overrideTruckChoice)
        gm->InstanciateTrucks(VehiclePrefab, false, true);
    else
        gm->InstanciateTrucks();
}

// With a null vehicle, or one without a sitPoint, the character still takes the driving pose but
// keeps its present parent and position.
void LevelData::seatCharacter(const Obj& vehicle) {
    auto gm = GameManager::instance;
    if (!gm || !gm->character) return;
    Object& ch = *gm->character;
    if (auto drive = ch.get<DriveVehicle>()) drive->ComponentsStatus(false);
    // Straight into the seated pose at the wheel: nothing climbs in.
    Ref<Animator> anim = ch.get<Animator>();
    if (!anim) anim = ch.getInChildren<Animator>(true);
    if (anim) {
        anim->setBool(DriveAnim::DriveCar, true);
        anim->setFloat(DriveAnim::CarStatus, 4);
        anim->play(DriveAnim::DrivingState, 0);
    }
    if (!vehicle) return;
    auto parts = vehicle->get<CarComponents>();
    if (!parts || !parts->sitPoint) return;
    ch.setParent(parts->sitPoint, false);
    // Zeroing the local pose after parenting puts the character exactly on sitPoint.
    ch.transform().setLocalPose(Vec3(0), identityQuat());
}

namespace {

/// A level that starts at the wheel has nobody climb in, so the chase camera is moved to the vehicle's own
/// place here, as getting in would.
void chaseFromVehiclesPlace() {
    auto gm = GameManager::instance;
    if (!gm || !gm->Player) return;
    if (auto adjust = gm->Player->get<CameraAdjust>()) {
        adjust->setEnabled(true);
        adjust->start(adjust->AdjustCameraValues());
    }
}

}  // namespace

void LevelData::startLevel() {
    auto gm = GameManager::instance;
    if (gm && gm->LevelDescription) gm->LevelDescription->text = i18n::tr(LevelDescription);

    // The order of these tests decides the start. The crane flags win regardless of the character
    // flags; the next three starts need characterOutsideCar cleared, and it defaults to true. A
    // level with characterInsideCar and CT3 both set takes the seated start, and one with no
    // matching flag falls through to the on-foot start.
    if (TowerCrane || movingCraneLifting) {
        hideCraneObject();
        NextDestination();
        return;
    }
    if (!characterOutsideCar && characterInsideCar) {
        setShown(truckSpawnPoint, true);
        if (gm) {
            setShown(gm->character, true);
            gm->CharacterActive();
            // Set after CharacterActive so that these two states are the final ones.
            setShown(gm->charControls, false);
            setShown(gm->GetoutButton, true);
        }
        spawnVehicle();
        seatCharacter(Vehicle);
        return;
    }
    if (!characterOutsideCar && TruckwithTrailer) {
        setShown(truckSpawnPoint, true);
        spawnVehicle();
        chaseFromVehiclesPlace();
        if (gm && gm->Player) {
            setShown(gm->character, true);
            seatCharacter(gm->Player);
        }
        if (gm) {
            gm->truckActive();
            // Tests the manager's openworld flag, not this level's own openWorld.
            if (gm->openworld) NextDestination();
            setShown(gm->truckControls, false);
        }
        return;
    }
    if (!characterOutsideCar && CT3) {
        setShown(truckSpawnPoint, true);
        spawnVehicle();
        chaseFromVehiclesPlace();
        // Comes after the spawn because this first call hides truckSpawnPoint again.
        NextDestination();
        return;
    }
    // On foot.
    setShown(truckSpawnPoint, true);
    if (gm) {
        setShown(gm->charControls, true);
        setShown(gm->character, true);
        if (gm->character && charSpawnPoint)
            gm->character->transform().setPose(charSpawnPoint->transform().position(),
                                               charSpawnPoint->transform().rotation());
    }
    spawnVehicle();
    if (gm) gm->CharacterActive();
}

// DestinationCounter is the index of the next entry, not the current one. With three entries,
// calls one to three show entries 0, 1 and 2; a fourth hides entry 2 but keeps it in Destination,
// so navigation is still aimed at it.
void LevelData::NextDestination() {
    setShown(DestinationCounter > 0 ? Destination : truckSpawnPoint, false);
    if (DestinationCounter < DestinationLocations.count()) {
        Destination = DestinationLocations[size_t(DestinationCounter)];
        setShown(Destination, true);
    }
    // Tested before the increment, so the flags belong to the first, second and third call,
    // whatever the list's length.
    const bool delayed = (DestinationCounter == 0 && StartCutscene) || (DestinationCounter == 1 && MidCutscene) ||
                         (DestinationCounter == 2 && endCutScene);
    auto gm = GameManager::instance;
    if (delayed) {
        start(StartNavigationwithDelay());
    } else if (gm && Destination) {
        if (gm->LineRenderer) {
            startNavigation(Destination->transform());
        } else if (gm->GPS) {
            if (gm->navigator) gm->navigator->SetTargetPoint(Destination->transform().position());
            gm->NextDestination();
        }
    }
    ++DestinationCounter;
    start(playertoNormal());
}

bool LevelData::reachedLastDestination() const {
    // With three entries, a counter of 2 gives index 1 and a counter of 4 is capped to index 2. An
    // empty list gives -1, hence false.
    const int reached = std::min(DestinationCounter, DestinationLocations.count()) - 1;
    if (reached < 0 || !EndingPoint) return false;
    return DestinationLocations[size_t(reached)] == EndingPoint;
}

void LevelData::startNavigation(Transform& target) {
    auto gm = GameManager::instance;
    if (!gm) return;
    gm->NavEnd = target.object().ref();
    gm->StartNavigation = true;
}

Routine LevelData::StartNavigationwithDelay() {
    auto gm = GameManager::instance;
    if (gm && gm->GPS) co_await seconds(1);
    // Fetched again because the instance may have changed during the wait.
    gm = GameManager::instance;
    if (!gm) co_return;
    if (gm->LineRenderer) {
        if (Destination) startNavigation(Destination->transform());
    } else if (gm->GPS) {
        gm->NextDestination();
    }
}

// Started by each NextDestination call; it also releases the body that startCT3Sequence froze.
Routine LevelData::playertoNormal() {
    co_await seconds(0.2f);
    auto gm = GameManager::instance;
    if (gm && gm->Player)
        if (auto rb = gm->Player->get<Rigidbody>()) rb->isKinematic = false;
}

void LevelData::finishSequence() {
    auto gm = GameManager::instance;
    // With an end cut-scene no win is reported from here; EndAnimation only switches screens and
    // resumes the clock.
    if (endCutScene) {
        if (gm && gm->Player)
            if (auto rb = gm->Player->get<Rigidbody>()) rb->drag = 1;
        if (gm) gm->EndSequence();
        start(EndAnimation());
        return;
    }
    if (gm && gm->openworld) {
        if (openWorldMissionsManager::instance) openWorldMissionsManager::instance->LevelWon();
    } else if (gm) {
        start(gm->Win());
    }
}

Routine LevelData::EndAnimation() {
    co_await seconds(1);
    auto gm = GameManager::instance;
    if (!gm) co_return;
    setShown(gm->finishAnimationController, true);
    setShown(gm->endScreenfadeinOut, false);
    gm->emptyCanvas();
    // Shown after emptyCanvas, so whatever that call hides, this canvas and the time panel end up
    // visible.
    if (!openWorld) setShown(gm->LevelCanvas, true);
    if (timeAttack) {
        setShown(gm->TimePanel, true);
        resumeClock();
    }
}

void LevelData::startCT3Sequence() {
    auto gm = GameManager::instance;
    if (gm && gm->Player)
        if (auto rb = gm->Player->get<Rigidbody>()) rb->isKinematic = true;
    if (carTransportArea::instance) start(carTransportArea::instance->Delay());
}

void LevelData::smallWinSound() {
    if (GameManager::instance) GameManager::instance->smallWinSound();
}

// ---- The clock -----------------------------------------------------------------------------------

void LevelData::ShowTimer() {
    firstTime = false;
    auto gm = GameManager::instance;
    if (!gm || !gm->timeText) return;
    // 65 seconds reads "1 : 05" and 75 reads "1 : 15"; the extra zero keeps the seconds two digits
    // wide.
    const int minutes = timeSeconds / 60, secs = timeSeconds % 60;
    gm->timeText->text = fmt::format("{}{}{}", minutes, secs < 10 ? " : 0" : " : ", secs);
}

void LevelData::startTick() { start(TimeCountDown()); }

Routine LevelData::TimeCountDown() {
    // Marks a tick in flight so that neither onUpdate nor resumeClock starts a second chain, which
    // would count double.
    tickPending_ = true;
    startTimer = false;
    co_await seconds(1);
    tickPending_ = false;
    // A tick overtaken by endClock takes no second off; one overtaken by pauseClock still does,
    // but requests no successor.
    if (clockEnded_) co_return;
    timeSeconds -= 1;
    ShowTimer();
    // Running out does not set clockEnded_, so resumeClock can restart the count once timeSeconds
    // is above zero again.
    if (timeSeconds <= 0) {
        startTimer = false;
        if (auto gm = GameManager::instance) setShown(gm->ExtraTimePanel, true);
        time::setTimeScale(0.1f);
        co_return;
    }
    // Counting down from 180, this plays at 150, 120, 90, 60 and 30; zero has already returned
    // above.
    if (timeSeconds % 30 == 0 && AudioManager::instance) AudioManager::instance->Play(SoundNames::CountDown);
    // The next second is requested only while the clock runs; a paused clock waits for its resume.
    startTimer = !clockPaused_;
}

void LevelData::pauseClock() {
    clockPaused_ = true;
    startTimer = false;
}

void LevelData::resumeClock() {
    if (clockEnded_ || !timeAttack) return;
    clockPaused_ = false;
    // If a tick is still in flight after a short pause, none is started here: that tick finds
    // clockPaused_ cleared and carries the chain on.
    if (!tickPending_ && timeSeconds > 0) startTick();
}

void LevelData::endClock() {
    // Only onEnable clears this, so later resumeClock calls have no effect.
    clockEnded_ = true;
    startTimer = false;
}

void LevelData::onUpdate() {
    if (timeAttack && timeSeconds > 0 && startTimer && !tickPending_ && !clockPaused_ && !clockEnded_) startTick();

    // The counters stay equal on later frames, so fireWon_ keeps the win from being reported again
    // each frame. This route bypasses finishSequence, so endCutScene plays no part.
    if (FireTruck && !fireWon_ && toExtinguish == extinguishedCounter) {
        fireWon_ = true;
        auto gm = GameManager::instance;
        if (gm && gm->openworld) {
            if (openWorldMissionsManager::instance) openWorldMissionsManager::instance->LevelWon();
        } else if (gm) {
            start(gm->Win());
        }
    }
}
