#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
class Rigidbody;
class AudioSource;
namespace vehicle {
class CarController;
class AiDriver;
}  // namespace vehicle
namespace traffic {
class TrafficCar;
class CarEngineSound;
}  // namespace traffic
}  // namespace hy
class CarComponents;

/// On a traffic car the player can take over; on the player's vehicle it marks a taken-over car. It
/// switches the car between traffic mode (the traffic kit drives a light body on simple wheels) and
/// player mode (the car controller drives it on wheel colliders), and sets up its traffic engine sound,
/// job indicators and seated driver.
class PlayerTrafficSwitch : public hy::Component {
public:
    /// The car is in player mode, or was left by the player and not yet given back to traffic.
    bool playerAlready = true;
    std::string TrafficLayer = "Traffic";
    std::string trafficTag = "Traffic";
    std::string playerTag = "VKT";
    std::string playerLayer = "Player";
    std::string handleTriggerLayer = "CarComponent";
    hy::Ref<hy::vehicle::CarController> vktScript;
    hy::Ref<hy::Object> wheelColliders;
    hy::Ref<CarComponents> _carComponents;
    hy::Ref<hy::Rigidbody> _rb;
    hy::Ref<hy::vehicle::AiDriver> _vktAiController;
    hy::Ref<hy::Object> vktwheelModels;
    hy::Ref<hy::Object> TrafficwheelModels;
    /// Present only in traffic mode.
    hy::Ref<hy::Object> frontTrigger;
    /// The car controller's maximum speed, read when the controller is looked up.
    float orgMaxSpeed = 0;
    hy::Ref<hy::traffic::TrafficCar> vehiclecomponent;
    int TrafficMass = 200;  ///< kg
    int PlayerMass = 1500;  ///< kg
    /// Above 0, traffic mode also clears the car's entry in the traffic system's ignored list.
    int firstTime = 0;
    bool isJobVehicle = false;
    /// Job indicator shown in the open world while no job runs, and the one shown elsewhere.
    hy::Ref<hy::Object> toindicateJobs;
    hy::Ref<hy::Object> toindicateJobs2;
    hy::Ref<hy::AudioSource> TrafficSound;
    /// Shown when the player's vehicle hits this car.
    hy::Ref<hy::Object> HitHorn;
    hy::Ref<hy::Object> LowPolyModel;
    hy::Ref<hy::Object> HighPolyModel;
    hy::Ref<hy::traffic::CarEngineSound> engineSoundComponent;
    bool setAudio = false;

    /// Puts the car in traffic mode.
    void settoTraffic();
    /// Turns the traffic car into the player's car.
    void settoPlayer();
    /// Hands a car the player left back to traffic.
    void getoutofVehicle();
    /// Looks up the references that are missing.
    void FindReferences();
    /// Sets up the traffic sound source.
    void SetAudio();

    void onEnable() override;
    void onStart() override;

private:
    void showJobIndicators();
};
