#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// On the excavator in the sand job: the bucket whose tilt decides a scoop and a pour, the sand shown in
/// it, and the dust while it pours.
class SandPick : public hy::Component {
public:
    static inline hy::Ref<SandPick> instance;
    /// The bucket; its tilt is its local Euler x angle (0 to 360).
    hy::Ref<hy::Object> ExcavatorHand;
    hy::Ref<hy::Object> ExcavatorHandFilled;
    hy::Ref<hy::Object> DustEffect;
    hy::Ref<hy::Object> popFillAgain, FillbucketAgain;
    int counterSand = 0;
    float XminLock = -0.1f, XmaxLock = -0.1f;

    /// The bucket's tilt in degrees, 0 without a bucket.
    float tilt() const;
    void onStart() override;
};
