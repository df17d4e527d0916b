#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace hy {
class Material;
}

/// Per-vehicle stats; `ChangeableMainBody` holds the paintable body materials, the main paint first.
class truckStats : public hy::Component {
public:
    std::vector<std::shared_ptr<hy::Material>> ChangeableMainBody;
};
