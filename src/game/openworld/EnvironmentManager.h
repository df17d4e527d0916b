#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// Switches the scenery between city and countryside.
class EnvironmentManager : public hy::Component {
public:
    static inline hy::Ref<EnvironmentManager> instance;
    hy::List<hy::Ref<hy::Object>> CountrySideBuildings;
    hy::List<hy::Ref<hy::Object>> CityBuildings;
    /// The scenery showing at the start: true for the city.
    bool activebyDefault = true;
    /// Set while a stunt or cut-scene camera runs; scenery triggers are ignored meanwhile.
    bool StuntCameraActive = false;

    /// 0 shows the countryside, 1 the city; other values do nothing.
    void ActivateBuidings(int value);
    /// Switch every city and countryside switch trigger off or on.
    void DisableTriggers();
    void EnableTriggers();
    void onEnable() override { instance = this; }
};
