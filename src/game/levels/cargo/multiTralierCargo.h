#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// On the second trailer of a double-trailer truck: carries the first trailer's cargo list.
class multiTralierCargo : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> BoxPos;
    void onEnable() override;
};
