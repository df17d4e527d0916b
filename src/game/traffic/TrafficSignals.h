#pragma once
#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}
class SignalGreenRed;
class CurrentSignalScript;

/// One signal head of a junction: its lamps, the stop object that holds traffic on its approach while it
/// is not green, and its published state. A lamp is lit by giving its renderer's material `original` and
/// dark by giving it `fade`.
class TrafficSignals : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> red, yellow, green;
    /// Present while the head is not green: holds the traffic of this approach.
    hy::Ref<hy::Object> trafficCollider;
    hy::Ref<hy::Object> playerCollider;
    hy::Ref<SignalGreenRed> SGR;
    hy::Ref<CurrentSignalScript> CS;
    hy::Color original{1, 1, 1, 1};
    hy::Color fade{0.2f, 0.2f, 0.2f, 1};

    void RedON();
    void YellowON();
    void RedOFF();
    void YellowOFF();
    void GreenON();
    void GreenOFF();
    void PlayerCollidersFalse();
    void PlayerCollidersTRUE();

private:
    void light(hy::List<hy::Ref<hy::Object>>& lamps, bool on);
};
