// The car-transport area: parking the transporter, the hand-over from the transporter to each car and
// back, and the end of the level.
#include "game/vehicles/controllers/carTransportArea.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/levels/helpers/SpawnOnEnable.h"
#include "game/levels/triggers/LoadingCar.h"
#include "game/navigation/Navigator.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/C130Controller.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "game/vehicles/controllers/carTransporter2Controller.h"
#include "game/vehicles/controllers/carTransporter3Controller.h"
#include "game/vehicles/controllers/carTransporterCarPos.h"
#include "game/vehicles/controllers/carTransporterFlatBedController.h"
#include "game/vehicles/controllers/carTransporterRampView.h"
#include "game/vehicles/controllers/sets/AssigncarTransporterControls.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleManager.h"

using namespace hy;

namespace {

Ref<GameManager> hub() { return GameManager::instance; }

// Gives an empty reference when the object is missing, so callers test the result once instead of
// checking object and body separately.
Ref<Rigidbody> bodyOf(const Ref<Object>& o) { return o ? o->get<Rigidbody>() : Ref<Rigidbody>(); }

// Does nothing when the object or its `T` component is missing, so callers can pass empty
// references and vehicles that lack the component.
template <class T>
void enable(const Ref<Object>& o, bool on) {
    if (!o) return;
    if (auto c = o->get<T>()) c->setEnabled(on);
}

/// The marker of a deck slot: its first child.
void showSlotMarker(int index, bool on) {
    auto slots = carTransporterCarPos::instance;
    // The range test has to come before the cast to `size_t`, where a negative index would turn
    // into a huge one.
    if (!slots || index < 0 || index >= slots->Carpos.count()) return;
    const Ref<Object>& slot = slots->Carpos[size_t(index)];
    if (slot && slot->childCount() > 0) slot->child(0)->setActive(on);
}

Ref<Object> slotAt(int index) {
    auto slots = carTransporterCarPos::instance;
    if (!slots || index < 0 || index >= slots->Carpos.count()) return {};
    return slots->Carpos[size_t(index)];
}

// A bounds-checked read: an index outside the list gives an empty reference instead of failing.
// Callers rely on this when they pass computed indices such as `n - 1`, which is -1 for a count of
// 0.
template <class L>
Ref<Object> at(const L& list, int index) {
    if (index < 0 || index >= list.count()) return {};
    return list[size_t(index)];
}

/// The child camera of the vehicle that carries a transporter controller.
template <class C>
Ref<Object> childCameraOf(const Ref<C>& controller) {
    if (!controller) return {};
    auto tc = controller->object().template get<TruckController>();
    return tc ? tc->childCamera : Ref<Object>();
}

/// The plane's ramp camera: the camera holder's first child.
Ref<Object> planeCamera(const Ref<Object>& holder) {
    if (!holder || holder->childCount() == 0) return {};
    return holder->child(0);
}

void showButton(const Ref<EventTrigger>& button, bool on) {
    if (button) button->object().setActive(on);
}

// Hides the sets of all three kinds without asking which one is in use, so the caller needs no
// kind test.
void hideTransporterSets(GameManager& gm) {
    setShown(gm.CT1Controls, false);
    setShown(gm.CT2Controls, false);
    setShown(gm.CT3Controls, false);
}

// Leaves `ControllerButtons` untouched; `Delay` and `ActivateTruckControls` show them again
// themselves after calling this.
void drivingOff(GameManager& gm) {
    // The parked transporter stays where it stands while its deck is worked.
    setShown(gm.GetoutButton, false);
    setShown(gm.ResetButton, false);
    setShown(gm.truckControls, false);
    setShown(gm.truckCamera, false);
    if (gm.cameraComponent) gm.cameraComponent->setEnabled(false);
}

void drivingOn(GameManager& gm) {
    // The cars of the job are driven, not left: no getting out of them; an overturned one can be righted.
    setShown(gm.GetoutButton, false);
    setShown(gm.ResetButton, true);
    setShown(gm.truckControls, true);
    setShown(gm.ControllerButtons, true);
    setShown(gm.truckCamera, true);
    if (gm.cameraComponent) gm.cameraComponent->setEnabled(true);
}

}  // namespace

void carTransportArea::onEnable() {
    instance = this;
    // The arrows wait until the first car is handed over.
    refreshArrows(-1);
}

void carTransportArea::onStart() {
    if (loading) {
        // The length of `CarstoLoad` sets how many cars are made, so the list must already have
        // one entry per car. An index without a prefab or a start position is skipped and its
        // entry stays as it was.
        for (int i = 0; i < CarstoLoad.count(); ++i) {
            Ref<Object> tpl = at(carsPrefab, i), start = at(CarsStartPos, i);
            if (!tpl || !start) continue;
            CarstoLoad[size_t(i)] =
                instantiate(tpl, start->transform().position(), start->transform().rotation()).ref();
        }
        return;
    }
    // Each model is made as a child of its deck slot, so it sits on the transporter's deck.
    // Entries without a template or slot are skipped.
    for (int i = CarstoUnLoadmodels.count() - 1; i >= 0; --i) {
        Ref<Object> tpl = at(Carmodels, i), slot = slotAt(i);
        if (!tpl || !slot) continue;
        CarstoUnLoadmodels[size_t(i)] = instantiate(tpl, slot.get()).ref();
    }
    // Counts list entries, including skipped ones. The count also serves as the index of the next
    // car to drive off: with 3 entries, `UnLoadCars` starts with car 2.
    unloadedcars = CarstoUnLoadmodels.count();
}

void carTransportArea::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag(Tags::Player)) return;
    log::debug("Player Entered");
    if (auto box = object().get<BoxCollider>()) {
        if (!box->enabled()) return;
        // The box doubles as the once-only guard: when another collider of the player enters, it
        // finds the box off and returns above, so the parking routine is not started twice.
        box->setEnabled(false);
    }
    start(Delay());
}

// Runs in three phases: the screen goes blank and the transporter is braked; after 1 s it is
// frozen, placed and its part controller switched on; after another 1.5 s the view returns. The
// jump to `TruckPos` thus happens behind the blank screen.
Routine carTransportArea::Delay() {
    log::debug("inside Delay");
    auto gm = hub();
    if (!gm) co_return;
    setShown(gm->blankScreen, true);
    if (auto spawner = object().get<SpawnOnEnable>()) setShown(spawner->spawnedObject, false);
    if (auto rb = bodyOf(gm->Player)) rb->drag = 4;
    co_await seconds(1);
    log::debug("After 1s");
    // The manager is fetched anew after the wait, since it may have gone in the meantime.
    gm = hub();
    if (!gm) co_return;
    Ref<Object> truck = gm->Player;
    if (auto rb = bodyOf(truck)) {
        // Frozen before it is placed, so that physics forces do not push it off the parking pose.
        rb->isKinematic = true;
        rb->drag = 4;
        rb->setVelocity(Vec3(0));
        rb->setAngularVelocity(Vec3(0));
    }
    if (truck && TruckPos) {
        log::debug("to position");
        truck->transform().setPose(TruckPos->transform().position(), TruckPos->transform().rotation());
    }
    if (finalPointNavigation && gm->navigator)
        gm->navigator->SetTargetPoint(finalPointNavigation->transform().position());
    // Both lambdas capture locals by reference and are called before the next wait, while `gm` and
    // `truck` still hold the values checked above.
    auto parkControls = [&] {
        drivingOff(*gm);
        log::debug("truckControls off");
        if (auto rb = bodyOf(truck)) {
            rb->isKinematic = true;
            // Replaces the braking drag of 4 set earlier in this routine.
            rb->drag = 0.01f;
        }
    };
    auto showChildCamera = [&] {
        if (!truck) return;
        if (auto tc = truck->get<TruckController>()) setShown(tc->childCamera, true);
    };
    // The kinds are tested in the order CT1, CT3, CT2 and the first match wins. `CT1` defaults to
    // true, so an area of another kind must have it switched off.
    if (CT1) {
        parkControls();
        enable<carTransporterFlatBedController>(truck, true);
        showChildCamera();
        setShown(gm->ControllerButtons, true);
        setShown(gm->CT1Controls, true);
    } else if (CT3) {
        setShown(gm->Minimap, false);
        parkControls();
        enable<carTransporter3Controller>(truck, true);
        showChildCamera();
        setShown(gm->ControllerButtons, true);
        setShown(gm->CT3Controls, true);
        // When three or more cars are to be unloaded, the dock's Up button starts hidden;
        // `EnableNextCartoUnLoad` shows it once the car with index 2 is parked.
        if (!loading && CarstoUnLoadmodels.count() >= 3)
            if (auto set = AssigncarTransporter3Controls::instance) showButton(set->Up, false);
    } else if (CT2) {
        setShown(gm->Minimap, false);
        parkControls();
        enable<carTransporter2Controller>(truck, true);
        showChildCamera();
        setShown(gm->ControllerButtons, true);
        setShown(gm->CT2Controls, true);
    }
    co_await seconds(1.5f);
    log::debug("return to reset");
    if (auto g = hub()) setShown(g->blankScreen, false);
    temp = true;
}

// Works on whatever `gm->Player` is now, so it must run before `registerCar`, which overwrites
// that reference with the new car.
void carTransportArea::releasePlayerVehicle() {
    auto gm = hub();
    if (!gm || !gm->Player) return;
    enable<vehicle::CarController>(gm->Player, false);
    enable<CameraAdjust>(gm->Player, false);
}

void carTransportArea::registerCar(const Ref<Object>& car) {
    auto gm = hub();
    if (!gm || !car) return;
    auto controller = car->get<vehicle::CarController>();
    if (controller) controller->setEnabled(true);
    gm->Player = car;
    if (controller) vehicle::manager::registerPlayerVehicle(*controller, true, true);
    // Undoes a parked state: the low drag and the non-kinematic body let the car be driven.
    if (auto rb = bodyOf(car)) {
        rb->drag = 0.01f;
        rb->isKinematic = false;
    }
}

// Tries the CT3 controller first, then CT2. A flat bed has no entry here, so the result can be
// empty.
Ref<Object> carTransportArea::transporterCamera() const {
    if (auto cam = childCameraOf(carTransporter3Controller::instance)) return cam;
    return childCameraOf(carTransporter2Controller::instance);
}

Routine carTransportArea::LoadCars() {
    log::debug("Loading Cars");
    auto gm = hub();
    if (!gm) co_return;
    hideTransporterSets(*gm);
    vehicle::manager::deregisterPlayerVehicle();
    co_await seconds(0.5f);
    gm = hub();
    if (!gm) co_return;
    // While the plane's ramp is pending, this call shows only the ramp camera and controls and
    // hands over no car. A later call with `tempbuttonToPress` off goes on to the first car.
    if (CameraParent && tempbuttonToPress) {
        log::debug("CameraParent ON");
        setShown(planeCamera(CameraParent), true);
        setShown(gm->C130Controls, true);
        co_return;
    }
    log::debug("LoadingNow");
    drivingOn(*gm);
    setShown(transporterCamera(), false);
    releasePlayerVehicle();
    if (auto rb = bodyOf(gm->Player)) rb->drag = 4;
    // `loadedcars` is also the index of the next car: with 0 on the deck, car 0 is taken and slot
    // 0 marked.
    Ref<Object> car = at(CarstoLoad, loadedcars);
    registerCar(car);
    showSlotMarker(loadedcars, true);
    enable<CameraAdjust>(car, true);
    enable<LoadingCar>(car, true);
    refreshArrows(loadedcars);
    setShown(planeCamera(CameraParent), false);
}

// Expects `loadedcars` to count the car that has just arrived; nothing here raises it. With `n` =
// 1, car 0 is hidden, its static model appears in slot 0, and car 1 is next.
void carTransportArea::EnableNextCartoLoad() {
    const int n = loadedcars;
    auto gm = hub();
    if (Ref<Object> tpl = at(Carmodels, n - 1), slot = slotAt(n - 1); tpl && slot) {
        Object& model = instantiate(tpl, slot.get());
        model.transform().setLocalPose(Vec3(0), identityQuat());
    }
    setShown(at(CarstoLoad, n - 1), false);
    setShown(at(arrowsPos, n - 1), false);
    // After the second car the deck is worked again before any further car. This test precedes the
    // count test, so a level with exactly two cars also leaves here.
    if (n == 2) {
        // Flipping the flag changes what `firstHalf` reports to the deck work, so it is done
        // before the transporter's controls come back.
        upAtFirst = !upAtFirst;
        log::debug("upatfirst == {}", upAtFirst);
        ActivateTruckControls();
        return;
    }
    if (n != CarstoLoad.count()) {
        showSlotMarker(n, true);
        Ref<Object> car = at(CarstoLoad, n);
        enable<vehicle::CarController>(car, true);
        enable<CameraAdjust>(car, true);
        enable<LoadingCar>(car, true);
        refreshArrows(n);
        registerCar(car);
        return;
    }
    if (CT3) {
        ActivateTruckControls();
        if (auto set = AssigncarTransporter3Controls::instance) {
            showButton(set->rotateUp, true);
            showButton(set->Down, false);
        }
    } else if (CT2) {
        upAtFirst = !upAtFirst;
        log::debug("upatfirst == {}", upAtFirst);
        ActivateTruckControls();
    }
    (void)gm;
}

// Shows the camera, button set and controller of a CT3 or CT2 transporter. For a flat bed it only
// ends the driving and freezes the player's body.
void carTransportArea::ActivateTruckControls() {
    auto gm = hub();
    if (!gm) return;
    if (CT3)
        setShown(childCameraOf(carTransporter3Controller::instance), true);
    else if (CT2)
        setShown(childCameraOf(carTransporter2Controller::instance), true);
    drivingOff(*gm);
    setShown(gm->ControllerButtons, true);
    // In a loading or unloading sequence `gm->Player` is the car driven last, so it is that car
    // which is frozen here, not the transporter.
    if (auto rb = bodyOf(gm->Player)) rb->isKinematic = true;
    if (CT3) {
        setShown(gm->CT3Controls, true);
        if (auto ct = carTransporter3Controller::instance) ct->setEnabled(true);
    } else if (CT2) {
        setShown(gm->CT2Controls, true);
        if (auto ct = carTransporter2Controller::instance) ct->setEnabled(true);
    }
}

void carTransportArea::makeUnloadCar(int index, bool enableScripts) {
    Ref<Object> tpl = at(carsPrefab, index), slot = slotAt(index);
    if (!tpl || !slot) return;
    Object& car = instantiate(tpl, slot.get());
    car.transform().setLocalPose(Vec3(0), identityQuat());
    // The zero local pose means the slot's place only while the slot is the parent, so the car is
    // detached after it is set.
    car.setParent(nullptr, true);
    if (index >= 0 && index < CarstoUnLoadZOR.count())
        CarstoUnLoadZOR[size_t(index)] = car.ref();
    else
        log::error("no place for unloaded car {}", index);
    // The static model gives way to the drivable car; `EnableNextCartoUnLoad` shows it again at
    // the parking spot.
    setShown(at(CarstoUnLoadmodels, index), false);
    registerCar(car.ref());
    setShown(at(UnloadPositions, index), true);
    refreshArrows(index);
    if (enableScripts) {
        enable<CameraAdjust>(car.ref(), true);
        enable<LoadingCar>(car.ref(), true);
    }
}

Routine carTransportArea::UnLoadCars() {
    co_await seconds(0.5f);
    auto gm = hub();
    if (!gm) co_return;
    log::debug("instanciating unloaded cars");
    drivingOn(*gm);
    setShown(transporterCamera(), false);
    releasePlayerVehicle();
    if (auto rb = bodyOf(gm->Player)) rb->isKinematic = true;
    // Cars leave from the highest index down: with `unloadedcars` = 3, car 2 goes first. The count
    // itself is not lowered here.
    makeUnloadCar(unloadedcars - 1, true);
}

// Expects `unloadedcars` to be lowered already for the car just parked, so `n` is that car's own
// index and `n - 1` the next one. With three cars, the first arrival gives `n` = 2.
void carTransportArea::EnableNextCartoUnLoad() {
    const int n = unloadedcars;
    setShown(at(UnloadPositions, n), false);
    setShown(at(arrowsPos, n), false);
    if (n == 0) {
        // The last car stays where it was parked.
        winLevel(*this);
        return;
    }
    // With car 2 off, the dock must move before the cars below index 2 can follow, so control
    // returns to the transporter instead of the next car.
    if (n == 2) {
        upAtFirst = true;
        ActivateTruckControls();
        if (auto set = AssigncarTransporter3Controls::instance) {
            showButton(set->rotateDown, false);
            showButton(set->Up, true);
        }
        if (auto ct = carTransporter3Controller::instance) {
            auto cam = childCameraOf(ct);
            if (auto follow = cam ? cam->get<SmoothFollow>() : Ref<SmoothFollow>(); follow && ct->DockTargetforCamera)
                follow->target = ct->DockTargetforCamera;
        }
        // Lifts the freeze that `ActivateTruckControls` has just put on the player's body, so it
        // has to come after that call.
        if (auto gm = hub())
            if (auto rb = bodyOf(gm->Player)) rb->isKinematic = false;
    } else {
        makeUnloadCar(n - 1, false);
    }
    // The parked car is replaced by its model.
    Ref<Object> model = at(CarstoUnLoadmodels, n), spot = at(UnloadPositions, n);
    if (model && spot) {
        // The model is still a child of its deck slot; it is detached first so that it no longer
        // moves with the transporter.
        model->setParent(nullptr, true);
        model->transform().setPose(spot->transform().position(), spot->transform().rotation());
        model->setActive(true);
    }
    setShown(at(CarstoUnLoadZOR, n), false);
}

bool carTransportArea::carsDone() const { return loading ? loadedcars >= CarstoLoad.count() : unloadedcars <= 0; }

void carTransportArea::winLevel(Component& host) {
    // The flag is set before anything else happens, so repeated calls cannot win twice. Outside
    // the open world, the win routine is started on `host`, the component passed in by the caller.
    if (won_) return;
    won_ = true;
    auto gm = hub();
    if (gm && gm->openworld) {
        if (auto jobs = openWorldMissionsManager::instance) jobs->LevelWon();
    } else if (gm) {
        // The win switches the driving camera off: an unload ends on the view of the car just parked.
        if (!loading && gm->truckCamera)
            if (auto slots = carTransporterCarPos::instance)
                if (auto view = slots->object().get<carTransporterRampView>()) view->holdView(*gm->truckCamera);
        host.start(gm->Win());
    }
}

void carTransportArea::refreshArrows(int index) {
    // Shows at most one arrow: with three arrows, index 1 gives off, on, off, and an index outside
    // the list hides all.
    for (int i = 0; i < arrowsPos.count(); ++i) setShown(arrowsPos[size_t(i)], i == index);
}
