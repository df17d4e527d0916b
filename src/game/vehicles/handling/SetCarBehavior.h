#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The handling preset switch, with two rows of faces for its preset buttons. Preset 2 is the drift:
/// slippery registered roads, a looser chase camera and a short final drive.
class SetCarBehavior : public hy::Component {
public:
    static inline hy::Ref<SetCarBehavior> instance;
    /// The button of the default preset, clicked at the first frame.
    hy::Ref<hy::Object> DeafultBehavior;
    hy::List<hy::Ref<hy::Object>> normalBtn;
    hy::List<hy::Ref<hy::Object>> SelectedBtn;

    void SetBehavior(int selectedBehaviorIndex);
    void SettoDefault();
    void SelectBtn(int value);
    /// The player vehicle's final drive ratio, unless it is a car taken from the traffic.
    void SetDriveRatio(float value);

    void onEnable() override { instance = this; }
    void onStart() override;

private:
    void roadsSlippery(bool drift);
    void driveRatioBack();
};

/// Applies a handling preset while enabled, the default again when disabled.
class changeCarBehavior : public hy::Component {
public:
    int desiredBehavior = 0;
    void onEnable() override;
    void onDisable() override;
};

/// Registers its object's road collider for the drift surface.
class ChangePhysicsMaterial : public hy::Component {
public:
    void onStart() override;
};

/// The point that racers skid toward at the end of an open-world race.
class SkidScript : public hy::Component {
public:
    static inline hy::Ref<SkidScript> instance;
    hy::Ref<hy::Object> ObjectToSkidTo;
    void onEnable() override { instance = this; }
    void onDisable() override { instance = {}; }
};

/// The cargo plane's marker component; it has no behaviour of its own.
class aeroplanectrlr : public hy::Component {};
