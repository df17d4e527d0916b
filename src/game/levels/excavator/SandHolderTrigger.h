#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Collider;
}

/// The sand pile: the excavator's curled-in bucket takes a scoop, and the pile sinks.
class SandHolderTrigger : public hy::Component {
public:
    static inline hy::Ref<SandHolderTrigger> instance;
    bool canTrigger = true;

    /// Lowers the pile by the job's `DecreaseBy`.
    void DecreaseHeight();
    /// The pile's collider: its box collider, else its mesh collider.
    hy::Ref<hy::Collider> collider() const;

    void onCreate() override { instance = this; }
    void onTriggerStay(hy::Collider& other) override;
};
