#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}  // namespace hy

/// The holder on the hydraulic garbage truck: it mounts the level's crane part at `CranePos` when the level
/// asks for it and offers the slots `CarPos` where the level's scripts place the containers it carries. Its
/// presence tells the hub that this truck's control set is the one in use.
class GarbageTruckHydraulicController : public hy::Component {
public:
    static inline hy::Ref<GarbageTruckHydraulicController> Instance;
    hy::Ref<hy::Object> CranePos;
    hy::List<hy::Ref<hy::Object>> CarPos;
    void onStart() override;
};
