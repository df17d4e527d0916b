#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The player vehicle's trigger hub and reference holder, on every drivable vehicle. Only the fields
/// and operations the level flow uses are declared here so far.
class TruckController : public hy::Component {
public:
    static inline hy::Ref<TruckController> instance;

    hy::Ref<hy::Object> Trailer;
    hy::Ref<hy::Object> Trailer2;
    /// Cargo positions on the vehicle.
    hy::List<hy::Ref<hy::Object>> pos;
    bool Crane = false;
    bool movingCrane = false;
    bool towTruck1 = false;
    bool towTruck3 = false;
    hy::Ref<hy::Object> childCamera;
    hy::Ref<hy::Object> childCameraOrbit;
    bool DetectStation = true;
    /// Health: 1 intact.
    float Damage = 1;

    /// Shows the equipment close-up camera on a crane.
    void EnableChildCamera();
    /// The tow hook-up sequence after a tow arm met `other` (the hooked car's attach point).
    hy::Routine delay3(hy::Ref<hy::Object> other);

    void onEnable() override;
};
