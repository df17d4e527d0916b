#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Marks a police car; enabled while its vehicle is driven.
class PoliceCarScript : public hy::Component {
public:
    /// The police car's map icon.
    hy::Ref<hy::Object> PoliceIcon;
};
