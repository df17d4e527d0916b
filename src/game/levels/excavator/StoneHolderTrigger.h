#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

/// The stone pile: the bucket's touch takes a scoop (once until the stones are unloaded); a holder that
/// resets stones also puts lost stones back on top of the pile.
class StoneHolderTrigger : public hy::Component {
public:
    static inline hy::Ref<StoneHolderTrigger> instance;
    /// The pile accepts the next scoop.
    bool canTrigger = true;
    /// This holder catches lost stones and drops them back on the pile.
    bool StoneResetTrigger = false;
    /// Where caught stones are put back: 2 m above the holder.
    hy::Vec3 StonerespawnPos{0};

    void onCreate() override;
    void onTriggerEnter(hy::Collider& other) override;
};
