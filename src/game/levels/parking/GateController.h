#pragma once
#include <memory>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// A road gate or barrier that opens for the player and closes behind them.
class GateController : public hy::Component {
public:
    /// 0 sliding double gate, 1 sinking posts, 2 boom barriers, 3 single sliding leaf.
    int GateType = 0;
    hy::Ref<hy::Object> objectToMove0;
    hy::Ref<hy::Object> objectToMove180;
    hy::List<hy::Ref<hy::Object>> barriers;
    /// The running start delay of the sinking posts; reset at every trigger event.
    float delay = 0;

    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;

private:
    void move(bool open);
};
