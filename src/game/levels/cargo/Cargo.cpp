// Trailer hook-up, cargo placement, the tanker-trailer model and the pallet job's point chain.
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/cargo/AttachTrailer.h"
#include "game/levels/cargo/DestinationPickupAssigner.h"
#include "game/levels/cargo/Load.h"
#include "game/levels/cargo/LoadCargo.h"
#include "game/levels/cargo/MockTrailerScript.h"
#include "game/levels/cargo/multiTralierCargo.h"
#include "game/levels/cargo/ontriggered.h"
#include "game/levels/finishAnimationController.h"
#include "game/menu/MenuManager.h"
#include "game/navigation/Navigator.h"
#include "game/openworld/PreLevelStart.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/Trailer.h"

using namespace hy;

namespace {
// Ends the level in the way the game mode needs: an open-world job is reported to the missions
// manager, while a normal level runs the Win routine on the host component. Without a GameManager
// nothing happens.
void winLevelOn(Component& host) {
    auto gm = GameManager::instance;
    if (!gm) return;
    if (gm->openworld) {
        if (openWorldMissionsManager::instance) openWorldMissionsManager::instance->LevelWon();
    } else {
        host.start(gm->Win());
    }
}

// Takes the player's vehicle out of the physics simulation or gives it back. The hook-ups below
// pass true, so the truck stands still while the coupling plays out.
void setPlayerKinematic(bool on) {
    auto gm = GameManager::instance;
    if (gm && gm->Player)
        if (auto rb = gm->Player->get<Rigidbody>()) rb->isKinematic = on;
}

void adjustPlayerCamera(Component& host) {
    auto gm = GameManager::instance;
    if (!gm || !gm->Player) return;
    if (auto adjust = gm->Player->get<CameraAdjust>()) host.start(adjust->AdjustCameraValues());
}

// Also false when no LevelData is running, so a hook-up then counts as a real one.
bool levelStartsCoupled() { return LevelData::instance && LevelData::instance->TruckwithTrailer; }
}  // namespace

// ---- Hook-up ---------------------------------------------------------------------------------------

void AttachTrailer::onStart() {
    // Drag races have no hook-ups, so the trigger is switched off before anything can meet it.
    if (MenuManager::DragRaceQuickMatch || MenuManager::DragRaceCareer)
        if (auto box = object().get<BoxCollider>()) box->setEnabled(false);
}

// Shared start of both tow-truck hook-ups. The attach point's box goes off so that the same point
// can't fire again, its first child is hidden, and the player is frozen before the caller starts
// delay3.
void AttachTrailer::commonHookUp(Object& other) {
    auto gm = GameManager::instance;
    if (gm) setShown(gm->reverseTrailerAttachAnim, false);
    if (auto box = other.get<BoxCollider>()) box->setEnabled(false);
    if (other.childCount() > 0) other.child(0)->setActive(false);
    setPlayerKinematic(true);
    if (gm) setShown(gm->ReverseTruck, false);
}

void AttachTrailer::onTriggerEnter(Collider& otherCollider) {
    Object& other = otherCollider.object();
    if (!other.hasTag(Tags::AttachTrailerPoint)) return;
    log::info("trailer Attached?");
    auto gm = GameManager::instance;
    auto tc = TruckController::instance;

    // Three cases are tried in order. A towTruck1 whose counterpart has no TrailerAttachPoint
    // falls through to the trailer case at the end, which needs an AttachTrailer on the other
    // side.
    if (tc && tc->towTruck3) {
        // A level that starts with the trailer coupled brings hitch and attach point together at
        // once; that contact must not count as the player's work.
        if (levelStartsCoupled()) return;
        commonHookUp(other);
        if (gm) setShown(gm->TowTruck3Controls, false);
        if (gm) gm->smallWinSound();
        start(tc->delay3(other.ref()));
        return;
    }
    if (tc && tc->towTruck1 && other.has<vehicle::TrailerAttachPoint>()) {
        if (levelStartsCoupled()) return;
        commonHookUp(other);
        adjustPlayerCamera(*this);
        // The body sits on a parent of the attach point. It is released to physics while the truck
        // itself has just been frozen.
        if (auto rb = other.getInParent<Rigidbody>()) rb->isKinematic = false;
        if (gm) {
            setShown(gm->TowTruck1Controls, false);
            setShown(gm->towVehicleUp, true);
            gm->smallWinSound();
        }
        log::info("Parent Set");
        start(tc->delay3(other.ref()));
        return;
    }
    if (other.has<AttachTrailer>()) {
        log::info("Other is attchTrailer");
        if (levelStartsCoupled()) return;
        if (gm) {
            setShown(gm->reverseTrailerAttachAnim, false);
            gm->smallWinSound();
        }
        setPlayerKinematic(true);
        if (gm) setShown(gm->ReverseTruck, false);
        adjustPlayerCamera(*this);
        // A look at the rig just coupled, while the praise shows.
        if (gm && gm->vktCamera) gm->vktCamera->showRig(2.5f);
        // Coupling is a swap: the trailer standing in the scene, parent of the attach point, is
        // hidden and the truck's own Trailer appears. Trailer2 joins it only on levels with
        // DoubleTrailers.
        setShown(other.parent(), false);
        if (tc) {
            setShown(tc->Trailer, true);
            if (LevelData::instance && LevelData::instance->DoubleTrailers) setShown(tc->Trailer2, true);
        }
        auto level = LevelData::instance;
        // The hook-up counts as reaching a destination, so it either wins the level or moves on to
        // the next one.
        if (level && level->reachedLastDestination())
            winLevelOn(*this);
        else if (level)
            level->NextDestination();
    }
}

void ontriggered::onUpdate() {
    // Polls each frame until the trailer reports that it is attached. Clearing temp then makes
    // every later frame return here.
    if (!temp) return;
    auto trailer = object().get<vehicle::Trailer>();
    if (!trailer || !trailer->attached()) return;
    log::info("TrailerAttached");
    if (trailerAttacher)
        if (auto box = trailerAttacher->get<BoxCollider>()) box->setEnabled(false);
    temp = false;
}

// ---- Cargo -----------------------------------------------------------------------------------------

namespace {
/// Items 0 and 1 go onto slots 0 and 1; item 2 onto slot 2 only when the list has exactly three items.
void placeCargo(const List<Ref<Object>>& items, const List<Ref<Object>>& slots) {
    // Four items place two, three place three and one places one. The loop also stops at the last
    // slot, so three items on two slots place two.
    const int n = items.count() == 3 ? 3 : std::min(items.count(), 2);
    for (int i = 0; i < n && i < slots.count(); ++i) {
        if (!items[size_t(i)] || !slots[size_t(i)]) continue;
        Object& item = instantiate(items[size_t(i)], slots[size_t(i)].get());
        // The slot is the parent, so a zero local pose puts the item exactly at the slot's
        // position and rotation.
        item.transform().setLocalPose(Vec3(0), identityQuat());
    }
}
}  // namespace

// The short delay gives the level time to register its LevelData before Delay reads it.
void LoadCargo::onEnable() { invoke(&LoadCargo::Delay, 0.1f); }

void LoadCargo::Delay() {
    if (auto level = LevelData::instance) {
        // A running level has the final say: if it isn't loaded, nothing is placed and the
        // open-world lookup below is not tried.
        if (!level->isloaded) return;
        if (level->customLoad) {
            log::info("Custom Load");
            placeCargo(level->Box, Pos);
        } else {
            log::info("!Custom Load");
            placeCargo(cargo, Pos);
        }
        auto gm = GameManager::instance;
        if (ChangeCameratoTrailer && gm && gm->truckCamera) {
            // SmoothFollow takes over the truck camera with the trailer target, and DrivingCamera
            // is switched off so that the two don't both steer it.
            if (auto follow = gm->truckCamera->get<SmoothFollow>()) {
                follow->target = targetforCamera;
                follow->distance = 15;
                follow->height = 3.5f;
                follow->setEnabled(true);
            }
            if (auto cam = gm->truckCamera->get<vehicle::DrivingCamera>()) cam->setEnabled(false);
        }
        return;
    }
    // Reached only when no LevelData is running. In the open world the load settings then come
    // from the level held by PreLevelStart, and the camera is left alone.
    auto gm = GameManager::instance;
    if (!gm || !gm->openworld || !PreLevelStart::instance || !PreLevelStart::instance->level) return;
    auto jobLevel = PreLevelStart::instance->level->get<LevelData>();
    if (!jobLevel || !jobLevel->isloaded) return;
    placeCargo(jobLevel->customLoad ? jobLevel->Box : cargo, Pos);
}

Routine Load::Delay() {
    co_await seconds(0.1f);
    auto level = LevelData::instance;
    auto gm = GameManager::instance;
    if (!level || !level->isloaded || !gm || !gm->Player) co_return;
    auto tc = gm->Player->get<TruckController>();
    if (!tc) co_return;
    // Items and slots are paired by index up to the shorter list: five objects and three slots
    // give three items. An empty entry skips its pair without shifting the later ones.
    for (int i = 0; i < objects.count() && i < tc->pos.count(); ++i) {
        Ref<Object> slot = tc->pos[size_t(i)];
        if (!slot || !objects[size_t(i)]) continue;
        instantiate(objects[size_t(i)], slot->transform().position(), slot->transform().rotation(), slot.get());
    }
}

void multiTralierCargo::onEnable() {
    auto level = LevelData::instance;
    if (!level || !level->loaded2Trailers) {
        log::info("not spawning");
        return;
    }
    log::info("spawming Now");
    for (int i = 0; i < level->cargofirstTrailer.count(); ++i) {
        log::info("spawming Now!!!!!!!!!!!!");
        // A cargo entry without a matching slot is skipped, so the cargo list may be longer than
        // BoxPos.
        if (i >= BoxPos.count() || !BoxPos[size_t(i)] || !level->cargofirstTrailer[size_t(i)]) continue;
        Object& item = instantiate(level->cargofirstTrailer[size_t(i)], BoxPos[size_t(i)].get());
        item.transform().setLocalPose(Vec3(0), identityQuat());
    }
}

void MockTrailerScript::onEnable() {
    if (MenuManager::oilTanker || MenuManager::openWorld) {
        log::info("oil Mode");
        Ref<finishAnimationController> finish;
        auto gm = GameManager::instance;
        if (gm && gm->finishAnimationController)
            finish = gm->finishAnimationController->get<finishAnimationController>();
        // The controller on the GameManager's object comes first; the global instance is the
        // fallback when that object is missing or lacks the component.
        if (!finish) finish = finishAnimationController::instance;
        if (!finish) return;
        // The saved index picks the prefab. An index outside the list, or an empty entry, leaves
        // the display trailer without a model.
        const int i = prefs::getInt(PrefKeys::currentTrailer);
        if (i < 0 || i >= finish->TrailerPrefab.count() || !finish->TrailerPrefab[size_t(i)]) return;
        Object& model =
            instantiate(finish->TrailerPrefab[size_t(i)], transform().position(), transform().rotation(), &object());
        // The finish controller gets the new instance, not the prefab, so it refers to the model
        // that stands in this scene.
        finish->TrailerModel = model.ref();
    } else if (MenuManager::cargoDelivery) {
        log::info("delivery Mode");
    }
}

// ---- Pallet job points -----------------------------------------------------------------------------

void DestinationPickupAssigner::onEnable() {
    instance = this;
    for (auto& p : points) setShown(p, false);
    if (points.count() > 1) setShown(points[1], true);
    // From here on PS is the copy, a child of this object, so nextDestination moves the copy and
    // leaves the template where it is.
    if (PS) PS = instantiate(PS, &object()).ref();
    nextDestination();
}

// Shows the point at counter and hides all others; the caller raises counter first. With four
// points, 0 shows the first one silently, 1 to 3 show the next with a sound, and 4 matches no
// point, so all are hidden and the level is won.
void DestinationPickupAssigner::nextDestination() {
    auto gm = GameManager::instance;
    const int n = points.count();
    if (counter != 0 && counter != n && gm) gm->smallWinSound();
    for (int i = 0; i < n; ++i) {
        Ref<Object> p = points[size_t(i)];
        if (!p) continue;
        if (i == counter) {
            log::info("{} active", p->name);
            p->setActive(true);
            // Route and marker are set together with the visible point, so all three lead the
            // player to the same place.
            if (gm && gm->navigator) gm->navigator->SetTargetPoint(p->transform().position());
            if (PS) PS->transform().setPosition(p->transform().position());
        } else {
            log::info("{} inactive", p->name);
            p->setActive(false);
        }
    }
    if (counter == n) {
        log::info("all Boxes Placed");
        // The raised drag slows the player's vehicle down as the win begins.
        if (gm && gm->Player)
            if (auto rb = gm->Player->get<Rigidbody>()) rb->drag = 4;
        winLevelOn(*this);
    }
}
