#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The garage's look of one drivable vehicle; `ID` names the vehicle in per-vehicle keys.
class Customizations : public hy::Component {
public:
    int ID = 0;
    bool LightCustomization = false;
    /// The vehicle's emergency-light sets; element 0 is the plain set.
    hy::List<hy::Ref<hy::Object>> Lights;
    int SelectedLights = 0;
    bool ActivateLightsByDefault = false;
};
