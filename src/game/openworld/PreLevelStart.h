#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The running open-world job's start object (set while enabled).
class PreLevelStart : public hy::Component {
public:
    static inline hy::Ref<PreLevelStart> instance;
    hy::Ref<hy::Object> spawnedVehicle;
    /// The job's level object.
    hy::Ref<hy::Object> level;
    hy::Ref<hy::Object> Msg2;
    void onEnable() override { instance = this; }
    void onDisable() override {
        if (instance == this) instance.reset();
    }
};
