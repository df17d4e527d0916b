#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}  // namespace hy

/// The holder on a tow truck: it mounts the level's crane part at `CranePos` when the level asks for it and
/// offers the slots `CarPos` where the level's scripts place the cars the truck carries, in order.
class TowTruckController : public hy::Component {
public:
    static inline hy::Ref<TowTruckController> Instance;
    hy::Ref<hy::Object> CranePos;
    hy::List<hy::Ref<hy::Object>> CarPos;
    void onStart() override;
};

/// Shared start-up of the crane-part holders (tow truck and hydraulic garbage truck).
void startCranePartHolder(hy::Component& holder, const hy::Ref<hy::Object>& cranePos);
