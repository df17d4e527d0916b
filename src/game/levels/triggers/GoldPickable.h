#pragma once
#include "engine/scene/Component.h"

namespace hy {
class Collider;
}

/// A gold pick-up: the vehicle or the on-foot character takes it once, and the gold panel shows.
class GoldPickable : public hy::Component {
public:
    void onTriggerEnter(hy::Collider& other) override;
};
