#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// On the oil-tanker level's display trailer: places the chosen tanker-trailer model.
class MockTrailerScript : public hy::Component {
public:
    void onEnable() override;
};
