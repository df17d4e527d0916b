#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace hy {
class Object;
class Renderer;
}  // namespace hy

/// Holds the two sets of scenery, city and countryside, and shows one at a time; also picks static or
/// knock-down roadside props by the graphics level. One per gameplay scene.
class EnvironmentManager : public hy::Component {
public:
    static inline hy::Ref<EnvironmentManager> instance;
    hy::List<hy::Ref<hy::Object>> CountrySideBuildings;
    /// Countryside meshes switched by visibility only.
    hy::List<hy::Ref<hy::Renderer>> CountrySideMeshRenderes;
    hy::List<hy::Ref<hy::Object>> CityBuildings;
    /// The scenery a level starts in: 0 countryside, 1 city.
    int activebyDefault = 1;
    /// Static roadside props, and their knock-down counterparts in the same order.
    hy::List<hy::Ref<hy::Object>> Props;
    hy::List<hy::Ref<hy::Object>> PropsDestructable;
    /// The scenery switch volumes.
    hy::List<hy::Ref<hy::Object>> Triggers;
    /// Set while the start cut-scene's camera flies: the player's crossings are ignored meanwhile.
    bool StuntCameraActive = false;

    /// 1 shows the city, 0 the countryside; other values do nothing.
    void ActivateBuidings(int value);
    /// Hide or show every switch volume.
    void DisableTriggers();
    void EnableTriggers();
    /// Hides the volumes for a second and shows them again, so that those the player is inside fire again.
    hy::Routine ResetTriggers();

    void onEnable() override;
};
