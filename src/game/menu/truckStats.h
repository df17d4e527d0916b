#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace hy {
class Material;
}

/// Per-vehicle stats and the vehicle's paintable materials: `ChangeableMainBody` holds the body paint
/// (the main paint first), `ChangeableWindows` the glass.
class truckStats : public hy::Component {
public:
    std::vector<std::shared_ptr<hy::Material>> ChangeableMainBody;
    std::vector<std::shared_ptr<hy::Material>> ChangeableWindows;
};
