#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// A marked bay: reveals its lines one by one and warns a driver who stays in it facing the wrong way.
class ParkingArea : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> parkingLines;
    hy::Ref<hy::Object> greenRings;
    /// Its heading is the correct parking heading.
    hy::Ref<hy::Object> parkingDecider;
    bool DisplayTruckParkingMessgae = false;
    /// True while this bay shows the reverse warning.
    bool temp = false;

    /// Half-width of the accepted heading window, degrees.
    static constexpr float headingTolerance = 30;
    /// Whether heading `a` lies within the window around the bay heading `r` (the shorter way round).
    static bool headingAccepted(float a, float r);

    hy::Routine setLines();
    void onEnable() override { start(setLines()); }
    void onDisable() override;
    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerStay(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;
};
