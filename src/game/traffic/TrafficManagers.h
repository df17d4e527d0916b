#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// An area trigger: the area's own traffic is shown while the player's vehicle is inside.
class TrafficManagers : public hy::Component {
public:
    hy::Ref<hy::Object> AreaTraffic;

    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;
};
