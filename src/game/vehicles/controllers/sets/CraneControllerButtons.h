#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Slider;
}

/// The crane's slider panel: three sliders centred at the start.
class CraneControllerButtons : public hy::Component {
public:
    hy::Ref<hy::Slider> craneBodyRotate, craneArmRotate, craneBucketRotate;
    void craneBodyRotateMethod() {}
    void craneArmRotateMethod() {}
    void craneBucketRotateMethod() {}
    void onStart() override;
};
