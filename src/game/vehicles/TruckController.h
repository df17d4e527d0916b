#pragma once
#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class ParticleSystem;
}  // namespace hy

/// The player vehicle's trigger hub and reference holder, on every drivable vehicle. While its object
/// is the player's (tagged "Player") it reacts to the areas it drives into: fuel stops, tutorial and
/// parking zones, job start points, stunt courses, scenery borders, jump landings, nitro pick-ups, the
/// level's finish and the fuel and repair stations. It holds the vehicle's health, sets up the level's
/// trailers and preloaded cargo at its first frame, and runs the tow hook-up sequence.
class TruckController : public hy::Component {
public:
    static inline hy::Ref<TruckController> instance;

    hy::Ref<hy::Object> Trailer;
    hy::Ref<hy::Object> Trailer2;
    /// Parts turned to the open-trailer pose at the first frame.
    hy::List<hy::Ref<hy::Object>> components;
    /// Cargo positions on the vehicle.
    hy::List<hy::Ref<hy::Object>> pos;
    hy::List<hy::Ref<hy::Object>> boxes;
    /// The dumper trolley.
    hy::Ref<hy::Object> Trolly;
    bool Crane = false;
    bool movingCrane = false;
    bool towTruck1 = false;
    bool towTruck3 = false;
    /// The equipment close-up camera, and the orbiting one of the end screens.
    hy::Ref<hy::Object> childCamera;
    hy::Ref<hy::Object> childCameraOrbit;
    bool emergencyLights = false;
    bool LightEnabled = true;
    hy::Ref<hy::ParticleSystem> dustParticles;
    hy::Ref<hy::Object> trashLid;
    hy::Ref<hy::Object> leftH, rightH, leftF, rightF;
    /// While true, fuel and repair stations react; cleared when one opens, set again by its purchase.
    bool DetectStation = true;
    /// The excavator's part controllers and sand pick-up, enabled when it parks.
    hy::Ref<hy::Component> _ExcuvatorSandPart1Move;
    hy::Ref<hy::Component> _ExcuvatorPartMove2;
    hy::Ref<hy::Component> _ExcuvatorSandPart3;
    hy::Ref<hy::Component> _SandPick;
    /// Health: 1 intact.
    float Damage = 1;
    /// The vehicle touched the ground after a jump.
    bool hasTouchedGround = false;

    /// A station visit is over: stations react again once the vehicle has driven out of the one it
    /// stopped at.
    void ArmStationWhenLeft();

    /// Shows the equipment close-up camera on a crane.
    void EnableChildCamera();
    /// The tow hook-up sequence after a tow arm met `other` (the hooked car's attach point).
    hy::Routine delay3(hy::Ref<hy::Object> other);
    /// Ends a temporary fuel stop, the fire-truck tutorial hint and the excavator's parking.
    hy::Routine delay();
    hy::Routine delay2();
    hy::Routine ExcvavtorDelay();

    void onEnable() override;
    void onStart() override;
    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerStay(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;
    void onCollisionEnter(const hy::Collision& c) override;

private:
    bool isPlayer() const;
    hy::Routine armWhenClear(hy::Vec3 station, float radius);
    /// Where the station that opened last stands, and how far its area reaches.
    hy::Vec3 stationAt_{0};
    float stationReach_ = 0;
    hy::RoutineId arming_{};
};
