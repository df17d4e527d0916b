#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Holds the oil tanker's container for scene data.
class OilTankerScript : public hy::Component {
public:
    hy::Ref<hy::Object> Container;
};
