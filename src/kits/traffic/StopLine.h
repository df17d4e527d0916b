#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy::traffic {

class TrafficSystem;

/// Holds the cars at one signal's stop lines for as long as it is enabled on an active object: a junction
/// shows it while its approach is not green. Several may hold one signal.
class StopLine : public Component {
public:
    int signal = 0;
    /// The system whose cars it holds; the first one found when empty.
    Ref<TrafficSystem> system;

private:
    void onEnable() override;
    void onDisable() override;
    Ref<TrafficSystem> held_;
};

}  // namespace hy::traffic
