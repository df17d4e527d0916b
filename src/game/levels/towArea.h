#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace hy {
class Object;
class Collider;
class Rigidbody;
}  // namespace hy

/// The pick-up area of a tow level (and the dumper truck's loading bay): entered by the player's vehicle, it
/// blanks the screen, puts the truck exactly into `towTruckPos` and shows the controls of the vehicle kind
/// the level uses. Used once per enable.
class towArea : public hy::Component {
public:
    static inline hy::Ref<towArea> instance;
    hy::Ref<hy::Object> towTruckPos;
    /// The crane's pick-up marker, shown for tow truck 2.
    hy::Ref<hy::Object> pickupPoint;
    /// The vehicle kind of the level: the first one set, in this order, decides.
    bool towTruck1 = true;
    bool towTruck2 = false;
    bool towTruck3 = false;
    bool DumperTruck = false;
    /// The truck's top speed while it tows.
    float newCarSpeed = 50;

    void onEnable() override { instance = this; }
    void onTriggerEnter(hy::Collider& other) override;
    hy::Routine Delay();
};

/// The drop-off area of a tow level: the truck and the towed car are put into place behind a blank screen
/// and the release button is shown. Used once per enable.
class DetachTrailer : public hy::Component {
public:
    static inline hy::Ref<DetachTrailer> instance;
    hy::Ref<hy::Object> Pos;
    /// Kept for scene data.
    hy::Ref<hy::Object> finishPoint;
    hy::Ref<hy::Object> towPart;

    void onEnable() override { instance = this; }
    void onTriggerEnter(hy::Collider& other) override;
    hy::Routine Delay();
};

/// A tow level's references: its close-up camera (taken by the crane-part holders) and the crane hook.
class towTruckReferences : public hy::Component {
public:
    static inline hy::Ref<towTruckReferences> instance;
    hy::Ref<hy::Object> childCamera;
    hy::Ref<hy::Object> hook;
    void onEnable() override { instance = this; }
};

/// Places cars onto the slots of the level's tow-truck holder, in order, 0.2 s after it is enabled.
class CarSpawnTowTruck : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> cartobePlaced;
    void onEnable() override;
    hy::Routine Delay();
};

/// Pulls a car forward with a steady force.
class CarPullingController : public hy::Component {
public:
    hy::Ref<hy::Rigidbody> carRigidbody;
    float pullingForce = 100;
    void onFixedUpdate() override;
};
