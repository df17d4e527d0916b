#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// A fuel or repair station (the fields the trigger hub reads so far).
class fuelStationScript : public hy::Component {
public:
    /// Where the station camera stands while the station's panel is open.
    hy::Ref<hy::Object> CameraPos;
};
