#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy
class TruckController;

/// The mobile crane (the fields and operations the level flow uses so far).
class MobileCraneController : public hy::Component {
public:
    static inline hy::Ref<MobileCraneController> instance;
    /// The crane's own trigger hub, when it has one.
    hy::Ref<TruckController> truckController;
    /// Aims the crane's guide line at `target`.
    void ChangeTarget(hy::Transform& target);
    void onEnable() override { instance = this; }
};
