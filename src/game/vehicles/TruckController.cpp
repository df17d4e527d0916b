#include "game/vehicles/TruckController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelData.h"
#include "game/levels/Show.h"
#include "game/openworld/EnvironmentManager.h"
#include "game/openworld/EnvironmentTrigger.h"
#include "game/openworld/HighJumpPanelUI.h"
#include "game/openworld/HighJumpTrigger.h"
#include "game/openworld/MissionType.h"
#include "game/openworld/PlayerTrafficSwitch.h"
#include "game/openworld/PoliceCarScript.h"
#include "game/openworld/StuntReset.h"
#include "game/openworld/StuntResetSystem.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/openworld/openWorldUI.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/SecTrailerCargo.h"
#include "game/vehicles/VehicleKeys.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "game/vehicles/controllers/fuelStationScript.h"
#include "game/vehicles/controllers/towTruck3Controller.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"

using namespace hy;

void TruckController::onEnable() { instance = this; }

bool TruckController::isPlayer() const { return object().hasTag(Tags::Player); }

void TruckController::EnableChildCamera() {
    if ((Crane || movingCrane) && childCamera) childCamera->setActive(true);
}

void TruckController::onStart() {
    if (auto level = LevelData::instance) {
        log::info("LevelData.instance");
        if (level->TruckwithTrailer) {
            if (Trailer) {
                Trailer->setActive(true);
                log::info("trailer active");
            } else {
                log::info("trailer deactive");
            }
            if (level->DoubleTrailers) setShown(Trailer2, true);
        } else if (Trailer) {
            Trailer->setActive(level->singleTrailer);
        }
        if (level->openTrailerpickup)
            for (auto& c : components) {
                if (!c) continue;
                const Vec3 e = c->transform().localEulerAngles();
                c->transform().setLocalEulerAngles(Vec3(e.x, e.y, -170));
            }
        if (level->CT3alreadyLoaded && instance)
            for (int i = 0; i < level->CT3loadedAmount; ++i)
                instantiate(level->loadWith[size_t(i)], instance->pos[size_t(i)].get());
    } else {
        log::info("LevelData not instance");
    }
    auto gm = GameManager::instance;
    if (gm && gm->Player)
        if (auto car = gm->Player->get<vehicle::CarController>(); car && car->useDamage) Damage = 1;
}

// ---- Trigger enter -------------------------------------------------------------------------------------

namespace {
Ref<Rigidbody> bodyOf(Component& c) { return c.object().get<Rigidbody>(); }
}  // namespace

void TruckController::onTriggerEnter(Collider& other) {
    auto gm = GameManager::instance;
    auto level = LevelData::instance;
    Object& o = other.object();
    const bool player = isPlayer();

    if (o.hasTag(VehicleTags::tempDestination) && player) {
        if (level) level->NextDestination();
        if (gm) {
            setShown(gm->fillingGasUI, true);
            setShown(gm->ControllerButtons, false);
        }
        if (auto rb = bodyOf(*this)) {
            rb->drag = 5;
            rb->isKinematic = true;
        }
        start(delay());
    }
    if (o.hasTag(VehicleTags::TutorialZone) && player && prefs::getInt(VehiclePrefKeys::FireTruckTut) == 0) {
        if (gm) setShown(gm->WaterTutorial, true);
        start(delay2());
        prefs::setInt(VehiclePrefKeys::FireTruckTut, 1);
    }
    if (o.hasTag(Tags::ParkingZone) && player) {
        if (gm) gm->parkingTransform = o.ref();
        for (auto* part : {&_ExcuvatorSandPart1Move, &_ExcuvatorPartMove2, &_ExcuvatorSandPart3, &_SandPick})
            if (*part) (*part)->setEnabled(true);
        start(ExcvavtorDelay());
    }
    if (o.hasTag(VehicleTags::ReverseTrailerAnim)) {
        disableBox(o);
        if (gm) setShown(gm->easyParkingPanel, true);
    }
    if (auto mission = o.get<MissionType>(); mission && player) {
        auto ui = openWorldUI::instance;
        if (mission->MissionTypeNumber == 14) {
            if (object().has<PoliceCarScript>()) {
                if (ui) ui->ShowPanel(14, mission->LevelNumber);
            } else if (ui) {
                setShown(ui->PoliceCarRequiredUI, true);
            }
        } else if (ui) {
            ui->ShowPanel(mission->MissionTypeNumber, mission->LevelNumber);
        }
    }
    if (o.hasTag(VehicleTags::StuntCheckpoint) && player) {
        log::info("Checkpoint");
        if (auto stunt = o.getInParent<StuntResetSystem>()) {
            stunt->ResetPoint = o.ref();
            setShown(stunt->ResetCollider, true);
            stunt->Counter += 1;
            stunt->ActivateCheckpoints(stunt->Counter);
        }
    } else if (auto reset = o.get<StuntReset>(); reset && player) {
        auto stunt = o.getInParent<StuntResetSystem>();
        auto car = object().get<vehicle::CarController>();
        if (stunt) {
            if (reset->Reset) {
                start(stunt->ResetPlayerCar());
            } else if (reset->Enter) {
                auto cc = object().get<CarComponents>();
                if (car) stunt->StartStunt(*car, cc && cc->truck);
                setShown(stunt->EnterCollider, false);
                stunt->ResetPoint.reset();
                stunt->ActivateCheckpoints(0);
            } else if (reset->End) {
                // Only a torque stored on entering the course is given back.
                if (car) stunt->EndStunt(*car);
                stunt->EndCheckpoints();
            }
        }
    }
    if (auto env = o.get<EnvironmentTrigger>(); env && player && gm && gm->SinglePlayer) {
        auto scenery = EnvironmentManager::instance;
        if (scenery && !scenery->StuntCameraActive) {
            if (env->CountrySideTrigger)
                scenery->ActivateBuidings(0);
            else if (env->CityTrigger)
                scenery->ActivateBuidings(1);
        }
    }
    if (auto jump = o.get<HighJumpTrigger>(); jump && player && jump->hasTouchedGround) {
        log::info("Other.game{}", o.name);
        disableBox(o);
        if (auto panel = HighJumpPanelUI::instance) panel->CanincrementLevel = false;
        if (auto ow = openWorldMissionsManager::instance) start(ow->HighJumpDecision());
    }
    if (o.hasTag(VehicleTags::Nitro) && player) {
        o.setActive(false);
        if (gm) gm->ApplyManualNitro();
    }
}

// ---- Trigger stay and exit -----------------------------------------------------------------------------

void TruckController::onTriggerStay(Collider& other) {
    if (!isPlayer()) return;
    auto gm = GameManager::instance;
    Object& o = other.object();
    if (o.hasTag(VehicleTags::finish)) {
        other.setEnabled(false);
        if (gm) gm->StartNavigation = false;
        if (auto rb = bodyOf(*this)) rb->drag = 5;
        if (auto level = LevelData::instance) level->finishSequence();
    }
    for (int value = 0; value <= 1; ++value) {
        const char* tag = value == 0 ? VehicleTags::FuelStation : VehicleTags::RepairStation;
        if (!o.hasTag(tag) || !DetectStation) continue;
        auto car = object().get<vehicle::CarController>();
        if (car && car->speed > 10) continue;
        if (auto rb = bodyOf(*this)) rb->drag = 5;
        const Bounds area = other.bounds();
        stationAt_ = area.center;
        stationReach_ = glm::length(Vec2(area.extents.x, area.extents.z));
        if (gm) {
            if (auto station = o.getInParent<fuelStationScript>()) gm->StationCameraPos = station->CameraPos;
            gm->StationValue = value;
            setShown(gm->truckControls, false);
            start(gm->StartRotationtoStationCamera());
        }
        DetectStation = false;
    }
}

void TruckController::onTriggerExit(Collider& other) {
    auto mission = other.object().get<MissionType>();
    if (!mission || !isPlayer()) return;
    auto ui = openWorldUI::instance;
    if (!ui) return;
    if (mission->MissionTypeNumber == 14 && !object().has<PoliceCarScript>())
        setShown(ui->PoliceCarRequiredUI, false);
    else
        ui->RejectMission();
}

void TruckController::onCollisionEnter(const Collision& c) {
    if (!c.object || !c.object->hasTag(Tags::Traffic)) return;
    if (auto traffic = c.object->get<PlayerTrafficSwitch>()) setShown(traffic->HitHorn, true);
}

// ---- Timed steps ---------------------------------------------------------------------------------------

void TruckController::ArmStationWhenLeft() {
    stopRoutine(arming_);
    arming_ = start(armWhenClear(stationAt_, stationReach_ + 4));
}

Routine TruckController::armWhenClear(Vec3 station, float radius) {
    // Re-arming while still standing in the station would open its panel again at once.
    while (glm::length(Vec2(object().transform().position().x - station.x,
                            object().transform().position().z - station.z)) < radius)
        co_await nextFrame();
    DetectStation = true;
}

Routine TruckController::delay() {
    co_await seconds(3);
    if (auto gm = GameManager::instance) {
        setShown(gm->fillingGasUI, false);
        setShown(gm->ControllerButtons, true);
    }
    if (auto rb = bodyOf(*this)) {
        rb->drag = 0.01f;
        rb->isKinematic = false;
    }
}

Routine TruckController::delay2() {
    co_await seconds(3);
    if (auto gm = GameManager::instance) setShown(gm->WaterTutorial, false);
}

Routine TruckController::ExcvavtorDelay() {
    if (auto gm = GameManager::instance) setShown(gm->blankScreen, true);
    co_await seconds(0.5f);
    if (auto gm = GameManager::instance) gm->parkinglerp = true;
    if (auto rb = bodyOf(*this)) rb->isKinematic = true;
    co_await seconds(1.5f);
    if (auto gm = GameManager::instance) setShown(gm->blankScreen, false);
    if (auto level = LevelData::instance) setShown(level->GlowObject, true);
}

namespace {
void towAnim(const Ref<Object>& o, const char* on, const char* off) {
    if (!o) return;
    auto anim = o->get<Animator>();
    if (!anim) return;
    anim->speed = 1;
    anim->setEnabled(true);
    anim->setBool(on, true);
    anim->setBool(off, false);
}
}  // namespace

Routine TruckController::delay3(Ref<Object> other) {
    co_await seconds(0.6f);
    auto gm = GameManager::instance;
    auto hooked = [&]() -> Ref<Object> {
        if (!gm || !gm->PlayerVKT || !gm->PlayerVKT->attachedTrailer) return {};
        return gm->PlayerVKT->attachedTrailer->object().ref();
    };
    Ref<Object> towed = hooked();
    if (towTruck3) {
        if (auto adjust = object().get<CameraAdjust>()) adjust->start(adjust->AdjustCameraValues());
        if (towed) towed->setParent(object().ref());
        if (auto arm = towTruck3Controller::instance) towAnim(arm->movingPart, "Tow", "unTow");
    } else if (towTruck1) {
        if (towed) towed->setParent(object().ref());
        co_return;
    } else {
        co_return;
    }
    co_await seconds(2.5f);
    towAnim(towed, "Up", "Down");
    co_await seconds(2.5f);
    setShown(childCamera, false);
    if (other)
        if (auto rb = other->getInParent<Rigidbody>()) rb->isKinematic = false;
    if (auto level = LevelData::instance) level->NextDestination();
    gm = GameManager::instance;
    if (gm && towed)
        for (auto& slot : gm->AttachedTrailers)
            if (!slot) {
                slot = towed;
                break;
            }
}

// ---- Second trailer ------------------------------------------------------------------------------------

void SecTrailerCargo::onEnable() {
    auto level = LevelData::instance;
    if (!level || !level->secTrailerCargo) return;
    for (int i = 0; i < level->cargoSecondTrailer.count() && i < BoxPos.count(); ++i) {
        Ref<Object> place = BoxPos[size_t(i)];
        if (!place || !level->cargoSecondTrailer[size_t(i)]) continue;
        Object& box = instantiate(level->cargoSecondTrailer[size_t(i)], place->transform().position(),
                                  place->transform().rotation(), place.get());
        box.transform().setLocalPose(Vec3(0), identityQuat());
    }
}
