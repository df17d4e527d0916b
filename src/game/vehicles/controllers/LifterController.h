#pragma once
#include <memory>
#include <utility>

#include "engine/core/Math.h"

#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace hy {
class Object;
class Transform;
class Renderer;
class Material;
class AudioSource;
class Collider;
}  // namespace hy

/// The forklift. The fork stick raises and lowers the carriage (up and down) and spreads and closes the
/// arms (left and right), within limits, with the fork motor sound while they move. A fork whose ray meets
/// a pallet's marked side turns green; in a fork-camera zone the close-up camera shows the forks; a
/// position-adjust zone parks the forklift square to the load.
class LifterController : public hy::Component {
public:
    static inline bool OnceTrueCamAngle = false;
    static inline bool forkLiftControl = true;
    /// The live controller.
    static inline hy::Ref<LifterController> liftcon;

    bool upButtonClicked = false, downButtonClicked = false;
    bool ExpandBool = false, InwardBool = false;
    bool forksoundRunning = false;
    /// Motions are allowed; set again by every stick-up input.
    bool forkCanMove = true;
    hy::Ref<hy::AudioSource> forkSound;
    /// The carriage, moving along its local y axis.
    hy::Ref<hy::Object> fork;
    /// The arms, moving along their local x axes in opposite directions.
    hy::Ref<hy::Object> forkLeftArm, forkRightArm;
    float forkTempPositionY = 3;
    float controlActiveUp = 2;
    float upDownRate = 0.5f;  ///< carriage, local units per second
    hy::Ref<hy::Object> ForkCamera;
    hy::Ref<hy::Object> ForkTrigger;
    /// The forks are free; cleared while a pallet is carried.
    bool canCarry = true;
    hy::Ref<hy::Object> ray1Pos, ray2Pos;
    float raycastLength = 1.8f;
    hy::Ref<hy::Renderer> fork1, fork2;
    std::shared_ptr<hy::Material> BodyMat, greemMat;
    float maxUpLimit = 3.47f, minDownLimit = 1.487f;                 ///< carriage's local y
    float maxExpandLimit = 0.5f, minContractLimit = 0.2f;            ///< right arm's local x
    float expandCounterAdd = 0.00008f, inwardCounterAdd = 0.00008f;  ///< per physics step
    int counter = 0;
    int inwardCounter = 33, expandCounter = 12;
    hy::Ref<hy::Object> cameraOrbit;
    hy::Ref<hy::Object> liftedObject;
    /// The parking snap has happened; the pallet job clears it.
    bool posActive = false;
    float y = 0, x = 0;
    hy::RaycastHit hit;
    hy::Ref<hy::Object> tempTriggerGo;

    void ForkSoundOn();
    void forkSoundOff();
    void ParkingChecking() {}
    hy::Routine Delay();

    void onCreate() override;
    void onStart() override;
    void onDisable() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerStay(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;

private:
    std::pair<hy::Vec3, hy::Quat> glideFrom_, glideTo_;
    void colourFork(const hy::Ref<hy::Object>& from, const hy::Ref<hy::Renderer>& forkMesh);
};
