#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

/// The stone job's drop area: every stone that enters it counts.
class ExcavatorTrigger : public hy::Component {
public:
    static inline hy::Ref<ExcavatorTrigger> instance;
    void onCreate() override { instance = this; }
    void onTriggerEnter(hy::Collider& other) override;
};
