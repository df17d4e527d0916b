#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// On a trailer: notices the vehicle package's coupling once and switches the attach trigger off.
class ontriggered : public hy::Component {
public:
    /// True until the coupling has been seen.
    bool temp = true;
    hy::Ref<hy::Object> trailerAttacher;
    void onUpdate() override;
};
