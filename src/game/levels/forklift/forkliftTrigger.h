#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// On a pallet: the forks' trigger lifts it onto the forks, a drop-off area's trigger sets it down there
/// and counts it.
class forkliftTrigger : public hy::Component {
public:
    static inline hy::Ref<forkliftTrigger> instance;
    /// Switched off once the pallet has been delivered.
    hy::List<hy::Ref<hy::Collider>> triggers;
    /// What the driving camera follows while the pallet is carried.
    hy::Ref<hy::Object> TriggerForCamera;

    void DisableTriggers();

    void onEnable() override { instance = this; }
    void onTriggerEnter(hy::Collider& other) override;
};
