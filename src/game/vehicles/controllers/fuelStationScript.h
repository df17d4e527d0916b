#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// A fuel or repair station: where the station camera ends its ride, and where a repair bay can be put up
/// beside a fuel station.
class fuelStationScript : public hy::Component {
public:
    /// Where the station camera stands while the station's panel is open.
    hy::Ref<hy::Object> CameraPos;
    /// Where the hub puts up a repair bay beside this station when it routes the player here; empty when
    /// the station has none.
    hy::Ref<hy::Object> reapirStationPos;
};
