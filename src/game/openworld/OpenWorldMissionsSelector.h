#pragma once
#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Shows the open world's job triggers and narrows them to the one picked on the map. Declared with what
/// the map needs; the selection itself comes with the open world's jobs.
class OpenWorldMissionsSelector : public hy::Component {
public:
    /// The floating trigger icons kept turned to the player.
    hy::List<hy::Ref<hy::Object>> TrackingPlayerIcons;
    static inline hy::Ref<OpenWorldMissionsSelector> instance;
    /// Shows only the trigger marker standing at that point.
    void ActivateSelectedCheckpoint(hy::Vec3 checkpointTriggerPos);
    void onCreate() override { instance = this; }
};
