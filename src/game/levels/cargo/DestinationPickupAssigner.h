#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// The chain of pick-up and drop-off points of a pallet job: one point shows at a time with a marker and
/// the route on it; after the last one the level (or job) is won.
class DestinationPickupAssigner : public hy::Component {
public:
    static inline hy::Ref<DestinationPickupAssigner> instance;
    hy::List<hy::Ref<hy::Object>> points;
    hy::List<hy::Ref<hy::Object>> forkliftPoints;
    /// Index of the current point; raised by the pallet trigger before each nextDestination.
    int counter = 0;
    /// The marker template, replaced when enabled by its instance.
    hy::Ref<hy::Object> PS;

    void nextDestination();
    void onEnable() override;
};
