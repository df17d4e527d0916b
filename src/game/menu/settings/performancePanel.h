/*
 * Declares a settings page whose two rows keep their selection in preferences and mirror it in
 * counters.
 */
#pragma once
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The traffic-density and draw-distance page: levels 1..4 of each, shown by entry level - 1.
class performancePanel : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> trafficLevel, drawLevel;
    // Zero-based index of the entry shown, one below the stored level: a stored 3 gives counter 2.
    int tdCounter = 0, dlcounter = 0;
    hy::Ref<hy::Object> recommendedTD, recommendedDD;

    void ApplyDefaultLevel();
    void ApplyTrafficDenistyLevel(int value);
    void ApplyDrawLevel(int value);
    void DefaultTD();
    void DefaultDD();
    void NextTDbtn();
    void PreviousTDbtn();
    void NextDLbtn();
    void PreviousDLbtn();
    void onEnable() override;
};
