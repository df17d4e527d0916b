#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The ambulance job's patient place; enabled while its vehicle is driven.
class AmbulanceScript : public hy::Component {
public:
    /// Where the patient lies once aboard.
    hy::Ref<hy::Object> PatientPos;
    /// The close-up camera's poses at the doors: 0 while they are worked, 1 once the patient is aboard.
    hy::List<hy::Ref<hy::Object>> CameraPos;
};
