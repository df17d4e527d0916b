/*
 * Takes the player's character into and out of cars, trucks, buses and bikes. Standing in a door
 * handle's trigger while giving the command picks the vehicle, door and seat, and onLateUpdate
 * then advances a state machine, one for cars, trucks and buses and one for bikes. States mostly
 * wait on the normalized time of the character's current clip, so a clip is rewound whenever the
 * next state has to time itself afresh. In a car, truck or bus, SittingState parks the sequence
 * once the character is seated. The instant path skips the walk and builds that same parked state
 * directly.
 */
#include "game/vehicles/DriveVehicle.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/multiplayer/ChatMultiplayerScript.h"
#include "game/multiplayer/SendDataCharacter.h"
#include "game/multiplayer/VantorView.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/openworld/openWorldUI.h"
#include "game/vehicles/AIContoller.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/TriggerReferences.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/vehicles/VehicleKeys.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/walker/CharacterMotor.h"
#include "kits/walker/FollowCamera.h"
#include "kits/walker/PlayerWalkInput.h"

using namespace hy;

namespace {
Ref<GameControl> control() { return GameControl::manager; }

/// Shows or hides the get-in and get-out buttons of the control component.
void showInOut(bool in, bool out) {
    // Both buttons are set on each call, so showInOut(false, false) clears whichever one was
    // showing.
    if (auto gc = control()) {
        setShown(gc->getInVehicle, in);
        setShown(gc->getOutVehicle, out);
    }
}

void hideMissionPanels() {
    if (auto ui = openWorldUI::instance)
        for (auto& p : ui->Panel_Missions) setShown(p, false);
}

Ref<keepWhileTransitioning> loadingScreen() { return keepWhileTransitioning::instance; }

void showQuickBlack() {
    if (auto lt = loadingScreen()) setShown(lt->quickBlackScreen, true);
}

// Hands the view from the walking camera to the vehicle camera's settings. It leaves the vehicle
// camera's enabled state alone, so a caller that needs the camera switched on has to do that
// itself, as the bike sequence does.
void setSeatView(const CarComponents::CameraViewSetting& views, Object& target) {
    auto ai = AIContoller::manager;
    if (!ai) return;
    if (ai->playerCamera) ai->playerCamera->setEnabled(false);
    if (auto vc = ai->vehicleCamera) {
        vc->cameraSwitchView = views.cameraViews;
        vc->distance = views.distance;
        vc->height = views.height;
        vc->Angle = views.Angle;
        vc->target = target.ref();
    }
}
}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------------------------

void DriveVehicle::onEnable() {
    instance = this;
    _thirdPersonUserControl = object().get<walker::PlayerWalkInput>();
    myRigidbody = object().get<Rigidbody>();
    myCollider = object().get<Collider>();
    // The play mode is copied here and not read again in the sequences; without a GameManager the
    // previous value stands.
    if (auto gm = GameManager::instance) SinglePlayer = gm->SinglePlayer;
}

void DriveVehicle::onStart() {
    m_Animator = object().get<Animator>();
    // The character's own animator wins; the children are searched only when it has none.
    if (!m_Animator) m_Animator = object().getInChildren<Animator>(true);
    invoke(&DriveVehicle::CheckifInsideTruck, 3);
}

void DriveVehicle::onLateUpdate() {
    // While seated nothing advances. gettingOnCar stays true meanwhile, so clearing SittingState
    // resumes the car sequence in the state where it stopped.
    if (SittingState) return;
    if (gettingOnCar)
        GetinCar();
    else if (gettingOnBike)
        GetinBike();
}

// ---- Small helpers -------------------------------------------------------------------------------------

bool DriveVehicle::carOrTruck() const { return carComponents && (carComponents->car || carComponents->truck); }

// In touch mode one flag carries both commands: GameControl::driving true asks to get in, false
// asks to get out. In simple mode the F key serves for both. With no control component, or in
// another mode, there is no exit command.
bool DriveVehicle::exitCommand() const {
    auto gc = control();
    if (!gc) return false;
    if (gc->controlMode == ControlMode::simple) return input::key(input::Key::F);
    if (gc->controlMode == ControlMode::touch) return !GameControl::driving;
    return false;
}

// Without an animator each clip counts as finished, so the sequences still move on instead of
// waiting for a time that never comes.
float DriveVehicle::stateTime() const { return m_Animator ? m_Animator->currentStateInfo(0).normalizedTime : 1.f; }

// Needed at a change of state: the old clip's time is already 1 or more, and without the rewind
// the next state would take its own clip as finished on its first frame.
void DriveVehicle::restartAnim() {
    if (m_Animator) m_Animator->setNormalizedTime(0);
}

// Moves at 3 units and turns at 250 degrees a second, so a frame of 0.02 s covers 0.06 units and 5
// degrees. A part already on its target, within 0.00001 units for the position, is not written
// again.
void DriveVehicle::stepToward(const Object& target) {
    Transform& t = transform();
    const Vec3 to = target.transform().position();
    const Vec3 d = to - t.position();
    if (!(glm::dot(d, d) < 1e-10f)) t.setPosition(moveTowards(t.position(), to, 3 * time::deltaTime()));
    const Quat turn = target.transform().rotation();
    // The absolute value matters because a quaternion and its negative are the same rotation;
    // their dot product is then near -1, not 1.
    if (!(std::fabs(glm::dot(glm::normalize(t.rotation()), glm::normalize(turn))) > 0.999999f))
        t.setRotation(rotateTowards(t.rotation(), turn, 250 * time::deltaTime()));
}

// True means that a step towards the handle was made, not that the character has arrived: the
// caller measures that. Called each frame while waiting, it reparents only when the parent
// differs. False, with no handle, keeps the caller in its idle state and protects its later use of
// handleTrigger.
bool DriveVehicle::waitAtHandle(const Ref<Object>& seat) {
    if (seat && object().parentPtr() != seat.get()) object().setParent(seat);
    ComponentsStatus(false);
    if (!handleTrigger) return false;
    stepToward(*handleTrigger);
    return true;
}

// The angle is an absolute local yaw, not an increment: 45 is open and 0 is shut. Repeated calls
// therefore settle on the target; at a rate of 300 a full opening takes 0.15 s.
void DriveVehicle::swing(const Ref<Object>& part, float angle, float rate) {
    if (!part) return;
    Transform& t = part->transform();
    t.setLocalRotation(rotateTowards(t.localRotation(), euler(0, angle, 0), rate * time::deltaTime()));
}

// Ends the car sequence. The character is detached before his walking components come back, and
// only the yaw is kept, so leaving a vehicle on a slope does not leave him tilted. The Idle status
// lets the next entry start from the beginning.
void DriveVehicle::freeCharacter() {
    gettingOnCar = false;
    object().setParent(nullptr);
    ComponentsStatus(true);
    transform().setEulerAngles(Vec3(0, transform().eulerAngles().y, 0));
    playerCarStatus = PlayerCarStatus::Idle;
}

// Gives -1 when the character has no network view, the same value that CarComponents uses for no
// driver.
int DriveVehicle::localActor() const {
    auto view = object().get<VantorView>();
    return view ? view->ownerActorNr : -1;
}

namespace {
bool controlling(const Object& character) {
    auto s = character.get<SendDataCharacter>();
    return s && s->isControllingVehicle;
}
}  // namespace

// ---- Entry decision ------------------------------------------------------------------------------------

bool DriveVehicle::CheckifCanEnterCar(Object& vehicle) {
    // Stores the occupant count as well as testing it, and checkifCanControlVehicle reads the
    // stored count, so this call has to come first. Two occupants fill a vehicle; one without
    // CarComponents counts as empty.
    auto cc = vehicle.get<CarComponents>();
    currentOccupants = cc ? cc->CurrentOccupants : 0;
    return currentOccupants < 2;
}

// The newcomer drives if nobody is aboard or the driver's seat has no child. With one occupant on
// the right seat only, the count is 1 but the left seat is empty, so the newcomer still gets
// control.
bool DriveVehicle::checkifCanControlVehicle(Object& vehicle) {
    auto cc = vehicle.get<CarComponents>();
    return currentOccupants == 0 || !cc || !cc->sitPoint || cc->sitPoint->childCount() == 0;
}

void DriveVehicle::onTriggerStay(Collider& other) {
    auto gm = GameManager::instance;
    Object& h = other.object();
    // Only door handles decide the get-in button: standing in a handle and in any other trigger at once (a
    // destination, a station, a hitch) must not hide it again at every step.
    if (!h.hasTag(VehicleTags::HandleTrigger)) return;
    auto refs = h.get<TriggerReferences>();
    Ref<Object> vehicle = refs ? refs->parentObject : Ref<Object>();
    // The player's own vehicle is always admitted: a mission vehicle left on foot is retagged
    // "Traffic", and getting back into it must not depend on the traffic-entry switch.
    const bool own = gm && vehicle && gm->Player == vehicle;
    const bool allowed = vehicle && h.hasTag(VehicleTags::HandleTrigger) &&
                         ((gm && gm->canEnterTraffic) || vehicle->hasTag(Tags::Player) ||
                          vehicle->hasTag(VehicleTags::OtherPlayer) || own);
    if (!allowed) {
        showInOut(false, false);
        return;
    }
    auto gc = control();
    if (gc) setShown(gc->getInVehicle, true);
    // This is a held state, not a single press, so the entry code below can run on several steps
    // in a row while the character stays in the handle.
    const bool command = gc && ((gc->controlMode == ControlMode::simple && input::key(input::Key::F)) ||
                                (gc->controlMode == ControlMode::touch && GameControl::driving));
    if (!command) return;

    auto cc = vehicle->get<CarComponents>();
    if (cc) {
        carComponents = cc;
        // A nonzero sittingSide selects the right-hand door, seat and handle, and zero the
        // driver's side. The animation values chosen later depend on EnteringCarfromleft.
        if (refs->sittingSide) {
            door = cc->doorR;
            sitPoint = cc->sitPointR;
            handleTrigger = cc->handleTriggerR;
            EnteringCarfromleft = false;
        } else {
            door = cc->door;
            sitPoint = cc->sitPoint;
            handleTrigger = cc->handleTrigger;
            EnteringCarfromleft = true;
        }
        // The left door and handle are remembered whichever side was used, because the one who
        // controls the vehicle gets out on the left even after entering on the right.
        orgLeftdoor = cc->door;
        orgLefthandle = cc->handleTrigger;
    }
    if (SinglePlayer) {
        log::info("GameControl.driving {}", GameControl::driving);
        if (cc) {
            log::info("GameControl.driving {}", GameControl::driving);
            carVkt = vehicle->get<vehicle::CarController>();
            gettingOnCar = true;
            gettingOnBike = false;
            showInOut(false, false);
            // The vehicle becomes the manager's Player here; the later states reach it through
            // that reference, for example to raise its drag on the way out.
            if (gm) {
                gm->Player = vehicle;
                gm->PlayerVKT = carVkt;
                if (gm->openworld) gm->CloseMobile();
            }
        }
    } else if (cc) {
        if (CheckifCanEnterCar(*vehicle)) {
            carVkt = vehicle->get<vehicle::CarController>();
            // Must follow CheckifCanEnterCar, which refreshes the count this reads. The result is
            // stored on the character, where GetinCar looks it up to choose the exit door.
            const bool controls = checkifCanControlVehicle(*vehicle);
            if (auto s = object().get<SendDataCharacter>()) s->isControllingVehicle = controls;
            auto chat = ChatMultiplayerScript::instance;
            // The trigger reports at each step, so this flag keeps one entry from being announced
            // as several occupants. A passenger only raises the occupancy; ownership of the
            // network view and the driver's actor number go to the one who controls the vehicle.
            if (incrementcurrentOccupantsOnce) {
                incrementcurrentOccupantsOnce = false;
                if (chat) chat->CurrentOccupancy(true, viewIdOf(vehicle), localActor());
                if (controls) {
                    if (auto view = vehicle->get<VantorView>()) view->RequestOwnership();
                    if (chat) chat->DriverActorNo(viewIdOf(vehicle), localActor());
                }
            }
            if (gm) {
                gm->Player = vehicle;
                gm->PlayerVKT = carVkt;
            }
            gettingOnCar = true;
            gettingOnBike = false;
            showInOut(false, false);
            if (gm) {
                if (gm->openworld) gm->CloseMobile();
                if (gm->vktCamera) gm->vktCamera->playerCar = carVkt;
            }
        } else {
            showInOut(false, false);
            if (gm) setShown(gm->vehicleOccupancyFull, true);
            // Clearing the flag withdraws the touch command, so a full vehicle does not meet the
            // same request again at the next step.
            GameControl::driving = false;
            if (carVkt)
                if (auto chat = ChatMultiplayerScript::instance)
                    chat->CurrentOccupancy(false, viewIdOf(vehicle), localActor());
        }
    }
    // Tested after the car branches, so for a vehicle with BikeComponents the bike's handle and
    // seat and the bike sequence win over what was set above.
    if (auto bike = vehicle->get<BikeComponents>()) {
        bikeComponents = bike;
        handleTrigger = bike->handleTrigger;
        sitPoint = bike->sitPoint;
        gettingOnCar = false;
        gettingOnBike = true;
        showInOut(false, false);
    }
}

void DriveVehicle::onTriggerExit(Collider& other) {
    if (!other.object().hasTag(VehicleTags::HandleTrigger)) return;
    // Only the get-in button is hidden on leaving a handle; the get-out button is left as it is.
    if (auto gc = control()) setShown(gc->getInVehicle, false);
}

// ---- The car, truck and bus sequence -------------------------------------------------------------------

void DriveVehicle::GetinCar() {
    if (!carComponents) {
        gettingOnCar = false;
        return;
    }
    auto gm = GameManager::instance;
    CarComponents& cc = *carComponents;
    // Car or truck takes precedence over bus, and truck defaults to true, so a bus needs both
    // other flags off to get its own path.
    const bool full = carOrTruck();
    const bool bus = !full && cc.bus;
    const bool controller = SinglePlayer || controlling(object());
    // Read once for the whole frame: a rewind further down does not change which branch this frame
    // takes.
    const float t = stateTime();
    Animator* anim = m_Animator.tryGet();
    auto setF = [anim](const char* name, float v) {
        if (anim) anim->setFloat(name, v);
    };
    switch (playerCarStatus) {
        case PlayerCarStatus::Idle: {
            if (!waitAtHandle(cc.sitPoint)) break;
            // Both tests must pass before the door opens. The small tolerance allows for a vehicle
            // that is still moving slightly, where an exact match might not be reached.
            const float dist = glm::length(transform().position() - handleTrigger->transform().position());
            if (dist > 0.05f || angleBetween(transform().rotation(), handleTrigger->transform().rotation()) > 0.05f)
                break;
            restartAnim();
            if (cc.Dooranimator) cc.Dooranimator->setNormalizedTime(0);
            if (anim) {
                anim->setBool(DriveAnim::DriveCar, true);
                anim->play(DriveAnim::DriveCarState, 0);
                anim->setFloat(DriveAnim::Forward, 0);
            }
            if (full) {
                // The side matters only for the first two clips: 1 then 2 from the left, 8 then 9
                // from the right. From value 3 on, both sides share the same ones.
                setF(DriveAnim::CarStatus, EnteringCarfromleft ? 1.f : 8.f);
                if (gm && gm->openDoor) gm->openDoor->play();
                playerCarStatus = PlayerCarStatus::OpenDoor;
            } else if (bus) {
                setF(DriveAnim::CarStatus, 0);
                if (cc.Dooranimator) cc.Dooranimator->setFloat(DriveAnim::DoorStatus, 1);
                playerCarStatus = PlayerCarStatus::OpenDoor;
            }
            break;
        }
        case PlayerCarStatus::OpenDoor:
            if (full) {
                // Registration does not wait for the clip: it is called as soon as this state runs
                // with temp set. The cleared temp is what CloseDoor later takes as the sign that
                // there is something to deregister.
                if (temp) {
                    if (SinglePlayer)
                        RegisterVehicle();
                    else
                        RegisterVehicleMP();
                }
                if (t >= 1) {
                    setF(DriveAnim::CarStatus, EnteringCarfromleft ? 2.f : 9.f);
                    restartAnim();
                    playerCarStatus = PlayerCarStatus::inCar;
                } else if (t > 0.6f) {
                    // The door starts to move only at 0.6 of the clip, so it follows the
                    // character's hand instead of opening before he reaches for it.
                    swing(door, 45, 300);
                }
            } else if (bus) {
                // A bus is timed by its own door's clip, not the character's. Without a door
                // animator it counts as open at once.
                const float dt = cc.Dooranimator ? cc.Dooranimator->currentStateInfo(0).normalizedTime : 1.f;
                if (dt >= 1) {
                    if (temp) {
                        // Cleared before the delayed call is queued, so the call is made once. The
                        // black screen goes up first and covers the switch 0.15 s later.
                        temp = false;
                        showQuickBlack();
                        invoke(&DriveVehicle::RegisterVehicle, 0.15f);
                    }
                    playerCarStatus = PlayerCarStatus::inCar;
                }
            }
            break;
        case PlayerCarStatus::inCar:
            cc.driving = false;
            if (full) {
                // The clip is split in two: up to 0.3 the character only turns to the seat's
                // facing, then he slides to the seat until the clip ends. At 0.2 he turns on the
                // spot; at 0.6 he is moving. The turn is a local one because he has been a child
                // of the driver's seat since Idle.
                if (t >= 1) {
                    setF(DriveAnim::CarStatus, 3);
                    restartAnim();
                    playerCarStatus = PlayerCarStatus::RollDoor;
                } else if (t > 0.3f) {
                    if (sitPoint) {
                        stepToward(*sitPoint);
                    }
                } else {
                    transform().setLocalRotation(
                        rotateTowards(transform().localRotation(), identityQuat(), 500 * time::deltaTime()));
                }
            } else {
                // A bus has no climbing-in to wait for, so this state lasts a single frame.
                playerCarStatus = PlayerCarStatus::RollDoor;
            }
            break;
        case PlayerCarStatus::RollDoor:
            if (full) {
                if (t >= 1) {
                    // A car gets one more clip value, 7, while a truck goes straight to 4, the
                    // value that instant entry also uses for being seated.
                    setF(DriveAnim::CarStatus, cc.car ? 7.f : 4.f);
                    restartAnim();
                    if (cc.Dooranimator) cc.Dooranimator->setNormalizedTime(0);
                    if (gm && gm->closeDoor) gm->closeDoor->play();
                    playerCarStatus = PlayerCarStatus::Sit;
                } else if (t > 0.5f) {
                    swing(door, 0, 250);
                }
            } else {
                setF(DriveAnim::CarStatus, 4);
                if (cc.Dooranimator) cc.Dooranimator->setFloat(DriveAnim::DoorStatus, 2);
                playerCarStatus = PlayerCarStatus::Sit;
            }
            break;
        case PlayerCarStatus::Sit: {
            log::info("Sitting in car");
            setSeatView(cc.cameraViewSetting, cc.object());
            // Holds the character exactly on the seat, removing what is left over from the gradual
            // steps.
            if (controller && gm && gm->character) gm->character->transform().setLocalPose(Vec3(0), identityQuat());
            const bool exit = exitCommand();
            if (full) {
                // Nothing is decided until the sitting clip ends. Then either an exit command
                // starts the way out, or SittingState parks the sequence; after that, the command
                // is looked at again only once the flag has been cleared.
                if (t >= 1) {
                    if (exit) {
                        setF(DriveAnim::CarStatus, 5);
                        restartAnim();
                        playerCarStatus = PlayerCarStatus::OutCar;
                        // The camera object is active and following again while its Camera
                        // component stays off, so it can move into place without drawing its
                        // picture.
                        if (gm && gm->charCamera) {
                            gm->charCamera->setActive(true);
                            if (auto cam = gm->charCamera->get<Camera>()) cam->setEnabled(false);
                            if (auto follow = gm->charCamera->get<PlayerCamera>()) follow->setEnabled(true);
                        }
                    } else {
                        SittingState = true;
                    }
                }
            } else if (exit) {
                playerCarStatus = PlayerCarStatus::OutCar;
                showQuickBlack();
            } else {
                SittingState = true;
            }
            if (SinglePlayer) transform().setLocalPosition(Vec3(0));
            break;
        }
        case PlayerCarStatus::OutCar:
            if (full) {
                // The exit clip runs in bands: from 0.1 to 0.3 the door opens, then the character
                // steps to the handle until the end. The controlling player uses the left door; a
                // passenger uses the one he came in by.
                if (t >= 1) {
                    setF(DriveAnim::CarStatus, 6);
                    restartAnim();
                    playerCarStatus = PlayerCarStatus::CloseDoor;
                } else if (t > 0.3f) {
                    const Ref<Object>& to = controller ? orgLefthandle : handleTrigger;
                    if (to) {
                        stepToward(*to);
                    }
                } else if (t > 0.1f) {
                    swing(controller ? orgLeftdoor : door, 45, 250);
                }
            } else {
                playerCarStatus = PlayerCarStatus::CloseDoor;
                // A bus has no walk to the door: the character is put at the handle in one go,
                // under the black screen raised in Sit.
                if (orgLefthandle)
                    transform().setPose(orgLefthandle->transform().position(), orgLefthandle->transform().rotation());
            }
            if (gm) {
                // Player still refers to the vehicle here, and the higher drag slows it down once
                // nobody drives it.
                if (gm->Player)
                    if (auto rb = gm->Player->get<Rigidbody>()) rb->drag = 4;
                setShown(gm->ControllerButtons, false);
            }
            hideMissionPanels();
            break;
        case PlayerCarStatus::CloseDoor:
            if (full) {
                // The door shuts from 0.2 to 0.5, deregistration is due from 0.4, and past 0.5 the
                // character is free. The deregistration test stands outside the chain so that a
                // long frame, say from 0.3 to 0.6, still deregisters before the sequence stops
                // running.
                if (t > 0.5f)
                    freeCharacter();
                else if (t > 0.2f)
                    swing(controller ? orgLeftdoor : door, 0, 250);
                if (t >= 0.4f && !temp) {
                    if (SinglePlayer)
                        DeRegisterVehicle();
                    else
                        DeRegisterVehicleMP();
                }
            } else {
                if (!temp) {
                    // Setting temp again makes the next bus entry register. The deregistration
                    // itself runs 0.15 s later, after the character has been freed.
                    temp = true;
                    invoke(&DriveVehicle::DeRegisterVehicle, 0.15f);
                }
                freeCharacter();
            }
            if (anim) {
                anim->setBool(DriveAnim::DriveCar, false);
                anim->setBool(DriveAnim::DriveBus, false);
            }
            break;
    }
}

// ---- The bike sequence ---------------------------------------------------------------------------------

void DriveVehicle::GetinBike() {
    if (!bikeComponents) {
        gettingOnBike = false;
        return;
    }
    BikeComponents& bike = *bikeComponents;
    Animator* anim = m_Animator.tryGet();
    const float t = stateTime();
    auto ai = AIContoller::manager;
    switch (playerBikeStatus) {
        case PlayerBikeStatus::Idle: {
            if (!waitAtHandle(bike.sitPoint)) break;
            const Vec3 d = transform().position() - handleTrigger->transform().position();
            // These are the same limits at which stepToward stops correcting, so the test passes
            // as soon as there is nothing left to move or turn.
            const bool samePlace = glm::dot(d, d) < 1e-10f;
            const bool sameTurn =
                std::fabs(glm::dot(glm::normalize(transform().rotation()),
                                   glm::normalize(handleTrigger->transform().rotation()))) > 0.999999f;
            if (!samePlace || !sameTurn) break;
            restartAnim();
            if (anim) {
                anim->setFloat(DriveAnim::BikeStatus, 1);
                anim->setBool(DriveAnim::DriveBike, true);
                anim->play(DriveAnim::DriveBikeState, 0);
            }
            playerBikeStatus = PlayerBikeStatus::GettingOn;
            break;
        }
        case PlayerBikeStatus::GettingOn:
            bike.driving = false;
            if (t >= 1) {
                if (anim) anim->setFloat(DriveAnim::BikeStatus, 2);
                restartAnim();
                // Mounting uses the first 0.4 of the clip without moving the character; he slides
                // to the seat in the remainder.
                playerBikeStatus = PlayerBikeStatus::Sit;
            } else if (t > 0.4f && sitPoint) {
                stepToward(*sitPoint);
            }
            break;
        case PlayerBikeStatus::Sit:
            setSeatView(bike.cameraViewSetting, bike.object());
            // setSeatView only fills in the camera's settings, so the bike has to switch the
            // camera on as well.
            if (ai && ai->vehicleCamera) ai->vehicleCamera->setEnabled(true);
            if (m_AIVehicle) m_AIVehicle->vehicleStatus = VehicleStatus::Player;
            if (t >= 1 && exitCommand()) {
                if (anim) anim->setFloat(DriveAnim::BikeStatus, 3);
                restartAnim();
                // Replaces the Player status written a few lines above in the same frame, so the
                // driver component ends the ride as empty but on.
                if (m_AIVehicle) m_AIVehicle->vehicleStatus = VehicleStatus::EmptyOn;
                playerBikeStatus = PlayerBikeStatus::GettingOff;
            }
            break;
        case PlayerBikeStatus::GettingOff:
            if (ai) {
                if (ai->playerCamera) ai->playerCamera->setEnabled(true);
                if (ai->vehicleCamera) ai->vehicleCamera->setEnabled(false);
            }
            // Up to 0.4 the character stays on the bike, from there to 0.8 he steps to the handle,
            // and past 0.8 he is detached and walks again, upright with only his yaw kept.
            if (t > 0.8f) {
                gettingOnBike = false;
                object().setParent(nullptr);
                ComponentsStatus(true);
                transform().setEulerAngles(Vec3(0, transform().eulerAngles().y, 0));
                playerBikeStatus = PlayerBikeStatus::Idle;
            } else if (t > 0.4f && handleTrigger) {
                stepToward(*handleTrigger);
                if (anim) anim->setBool(DriveAnim::DriveBike, false);
            }
            break;
    }
}

// Relies on the enumerators being consecutive and in the order of the sequence.
void DriveVehicle::DelayGetinBus() { playerCarStatus = PlayerCarStatus(int(playerCarStatus) + 1); }

// ---- Instant entry -------------------------------------------------------------------------------------

void DriveVehicle::CheckifInsideTruck() {
    auto gm = GameManager::instance;
    if (!gm || !gm->insideTruckAlready) return;
    if (SinglePlayer) {
        GetinCharInstant();
        return;
    }
    // The manager's Player counts only if it has a car controller, since it may be the character
    // on foot; otherwise the car spawned by phone is used. If neither exists, carVkt ends up empty
    // and GetinCharInstantMP returns at once.
    Ref<Object> vehicle = gm->Player && gm->Player->has<vehicle::CarController>() ? gm->Player : Ref<Object>();
    if (!vehicle)
        if (auto ow = openWorldMissionsManager::instance) vehicle = ow->mobileSpawnedCar;
    carVkt = vehicle ? vehicle->get<vehicle::CarController>() : Ref<vehicle::CarController>();
    auto view = vehicle ? vehicle->get<VantorView>() : Ref<VantorView>();
    GetinCharInstantMP(view ? view->creatorActorNr : -1);
}

namespace {
Ref<vehicle::CarController> playerOrPhoneCar(GameManager& gm) {
    if (gm.Player)
        if (auto car = gm.Player->get<vehicle::CarController>()) return car;
    if (auto ow = openWorldMissionsManager::instance)
        if (ow->mobileSpawnedCar) return ow->mobileSpawnedCar->get<vehicle::CarController>();
    return {};
}
}  // namespace

// Sets the current and the remembered door and handle to the same left-hand ones, so getting out
// works as after an ordinary entry from the left.
void DriveVehicle::byDriversDoor(Object& vehicle) {
    carComponents = vehicle.get<CarComponents>();
    if (carComponents) {
        door = orgLeftdoor = carComponents->door;
        sitPoint = carComponents->sitPoint;
        handleTrigger = orgLefthandle = carComponents->handleTrigger;
    }
    EnteringCarfromleft = true;
}

void DriveVehicle::sitDownAtOnce(Object& vehicle) {
    byDriversDoor(vehicle);
    // Someone already driving is not seated again. This is why seatedAtOnce, which sets the flag,
    // has to run after this method.
    if (GameControl::driving) return;
    if (m_Animator) {
        m_Animator->setFloat(DriveAnim::CarStatus, 4);
        // Placing the clip at its end lets the Sit state see a finished clip, with no sitting-down
        // to wait for.
        m_Animator->setNormalizedTime(1);
    }
    if (sitPoint) {
        object().setParent(sitPoint, false);
        transform().setLocalPose(Vec3(0), identityQuat());
    }
    // Physics must not move the character while the seat carries him.
    if (myRigidbody) myRigidbody->isKinematic = true;
    playerCarStatus = PlayerCarStatus::Sit;
}

void DriveVehicle::seatedAtOnce(GameManager& g) {
    GameManager* gm = &g;
    if (m_Animator) {
        m_Animator->setBool(DriveAnim::DriveCar, true);
        m_Animator->setBool(DriveAnim::DriveBus, false);
        m_Animator->setFloat(DriveAnim::CarStatus, 4);
        m_Animator->play(DriveAnim::DrivingState, 0);
    }
    GameControl::driving = true;
    if (gm->TrafficTarget && gm->character) {
        // As a child at zero offset, the traffic target goes wherever the character goes,
        // including while the vehicle carries him.
        gm->TrafficTarget->setParent(gm->character, false);
        gm->TrafficTarget->transform().setLocalPose(Vec3(0), identityQuat());
    }
    // The transition camera starts from the walking camera's pose, so the view continues from
    // where it was.
    if (gm->transitionCamera && gm->charCamera)
        gm->transitionCamera->transform().setPose(gm->charCamera->transform().position(),
                                                  gm->charCamera->transform().rotation());
    ComponentsStatus(false);
    if (auto ow = openWorldMissionsManager::instance)
        if (ow->RandomSpawn >= 0 && ow->RandomSpawn < ow->vehicleSpawnRandom.count())
            setShown(ow->vehicleSpawnRandom[size_t(ow->RandomSpawn)], false);
    // The same parked state a completed walk-in reaches: with gettingOnCar set, clearing
    // SittingState lets the Sit state run and accept an exit.
    SittingState = true;
    gettingOnCar = true;
}

void DriveVehicle::GetinCharInstant() {
    auto gm = GameManager::instance;
    if (!gm) return;
    setShown(gm->charControls, false);
    setShown(gm->ControllerButtons, false);
    carVkt = playerOrPhoneCar(*gm);
    if (!carVkt) return;
    sitDownAtOnce(carVkt->object());
    RegisterVehicle();
    seatedAtOnce(*gm);
}

// Needs carVkt set beforehand, as CheckifInsideTruck does. It makes the announcements that the
// door route makes for a controlling player, then seats and registers him.
void DriveVehicle::GetinCharInstantMP(int vehicleActorNo) {
    auto gm = GameManager::instance;
    if (!gm || !carVkt) return;
    setShown(gm->charControls, false);
    setShown(gm->ControllerButtons, false);
    auto data = object().get<SendDataCharacter>();
    if (data) data->isControllingVehicle = true;
    // The occupant is announced right below, so the flag is used up here; otherwise a handle
    // trigger could count the same player twice.
    incrementcurrentOccupantsOnce = false;
    Ref<Object> vehicle = carVkt->object().ref();
    auto chat = ChatMultiplayerScript::instance;
    if (chat) chat->CurrentOccupancy(true, viewIdOf(vehicle), localActor());
    if (auto view = vehicle->get<VantorView>()) view->RequestOwnership();
    if (chat) chat->DriverActorNo(viewIdOf(vehicle), localActor());
    if (data) data->EnableVantorInstant(viewIdOf(object().ref()), vehicleActorNo);
    sitDownAtOnce(*vehicle);
    // Set before registration, the order the door route follows too.
    gm->Player = vehicle;
    gm->PlayerVKT = carVkt;
    RegisterVehicleMP();
    seatedAtOnce(*gm);
}

// ---- Small operations ----------------------------------------------------------------------------------

void DriveVehicle::Crouch(bool value) {
    if (_thirdPersonUserControl) _thirdPersonUserControl->crouch = value;
}

void DriveVehicle::DelaySpawn() {
    if (myRigidbody) myRigidbody->isKinematic = false;
}

void DriveVehicle::kicksound() {
    // The audio source is looked up at the first sound and kept; a character without one stays
    // silent.
    if (!m_AudioSource) m_AudioSource = object().get<AudioSource>();
    if (!m_AudioSource) return;
    m_AudioSource->clip = kicksounds;
    m_AudioSource->play();
}

// False turns a walking character into a carried one, and true reverses it. Input and collider
// follow the value, while isKinematic is its opposite: with false, physics lets go and the
// collider cannot push against the vehicle.
void DriveVehicle::ComponentsStatus(bool value) {
    if (_thirdPersonUserControl) {
        _thirdPersonUserControl->setEnabled(value);
        // A walking input switched off leaves its last values in the motor: clear them.
        if (!value)
            if (auto motor = _thirdPersonUserControl->motor) motor->input = {};
    }
    if (myRigidbody) myRigidbody->isKinematic = !value;
    if (myCollider) myCollider->setEnabled(value);
}
