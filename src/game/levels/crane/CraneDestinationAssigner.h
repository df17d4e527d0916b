#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The crane job's pick-up points: shows the active one under a marker effect and points the crane's guide
/// line at it; with every point served the job is won.
class CraneDestinationAssigner : public hy::Component {
public:
    static inline hy::Ref<CraneDestinationAssigner> instance;
    hy::List<hy::Ref<hy::Object>> PickUppoints;
    hy::List<hy::Ref<hy::Object>> DropPoints;
    /// The active pick-up point.
    int counter = 0;
    /// The marker effect: a template in scene data, its instance once enabled.
    hy::Ref<hy::Object> PS;

    /// Shows the active point (and hides the others); wins when every point has been served.
    void nextDestination();

    void onEnable() override;

private:
    bool won_ = false;
};
