#pragma once
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class AudioSource;
class AudioClip;
class Animator;
class MeshCollider;
}  // namespace hy
class FireDamagedScript;
struct VantorStream;
struct VantorMessageInfo;

/// The component set on every drivable vehicle: everything about it that is not engine physics. It
/// names the door handles, doors and seats used to get in and out, the kind of vehicle, the camera
/// views while seated, the nitro effects and horn, the poses and body collider used when the vehicle
/// is wrecked and restored, the drive ratio that handling changes return to, and the online seat data.
class CarComponents : public hy::Component {
public:
    /// View points and distances of the seat-time vehicle camera.
    struct CameraViewSetting {
        hy::List<hy::Ref<hy::Object>> cameraViews;
        float distance = 5;
        float height = 1;
        float Angle = 20;
    };

    /// A traffic car of this model shows a driver figure, chosen from `AiDriverPrefab`.
    bool isAiDriverInside = false;
    hy::List<hy::Ref<hy::Object>> AiDriverPrefab;
    /// The driver figure on the left seat, when one is placed.
    hy::Ref<hy::Object> AiDriver;
    /// Left (driver's side) and right door-handle triggers.
    hy::Ref<hy::Object> handleTrigger;
    hy::Ref<hy::Object> handleTriggerR;
    hy::Ref<hy::Object> door;
    hy::Ref<hy::Object> doorR;
    /// The driver's seat; the character is parented here while seated.
    hy::Ref<hy::Object> sitPoint;
    hy::Ref<hy::Object> sitPointR;
    hy::Ref<hy::Object> driver;
    hy::Ref<hy::Object> truckSpawnPoint;
    /// Kind: a car pulls its door shut; a truck settles straight into the seat; a bus (neither car nor
    /// truck) has a door animator and a black-screen cut.
    bool car = false;
    bool bus = false;
    bool truck = true;
    std::vector<std::shared_ptr<hy::AudioClip>> deathSoundClips;
    CameraViewSetting cameraViewSetting;
    /// In-use flag; cleared while the character climbs in.
    bool driving = true;
    /// The bus's door animator (float "DoorStatus": 1 open, 2 close).
    hy::Ref<hy::Animator> Dooranimator;
    /// The open world's race triggers show while this vehicle is driven.
    bool SportsCar = false;
    hy::List<hy::Ref<hy::Object>> Nitros;
    /// Local poses of the doors at the first frame; a restored wreck gets its doors back to these.
    hy::Vec3 DoorRPos{0};
    hy::Quat DoorRRot{1, 0, 0, 0};
    hy::Vec3 DoorLPos{0};
    hy::Quat DoorLRot{1, 0, 0, 0};
    /// Whole-body collider, on only while the vehicle is shown wrecked.
    hy::Ref<hy::MeshCollider> BodyMesh;
    /// The reflection probe among the children, when there is one (the engine has none yet: stays empty).
    hy::Ref<hy::Component> _refProbe;
    hy::Ref<FireDamagedScript> _fireDamageScript;
    /// The car controller's final drive ratio at the first frame.
    float finalRatio = 0;
    /// Trigger shown while the vehicle is a ghost online.
    hy::Ref<hy::Object> GhostTrigger;
    /// Online seat data, kept in step by the room's seat messages.
    int CurrentOccupants = 0;
    std::vector<int> Passengers;
    /// Actor number of the online driver; -1 when nobody drives.
    int DriverActorNo = -1;
    hy::Ref<hy::AudioSource> Horn;

    /// Stops the vehicle's box colliders from touching its ghost trigger.
    void GetColliders(hy::Object& vehicle);
    /// The networking service's per-view stream callback: nothing travels in it.
    void OnVantorSerializeView(VantorStream& stream, const VantorMessageInfo& info);

    void onStart() override;
};
