#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The level switcher of a mode scene: switches on the level the player chose, publishes its 1-based
/// number and sends the level-start event. In the drag-race scene it only computes the number.
class LevelManager : public hy::Component {
public:
    static inline hy::Ref<LevelManager> instance;

    /// Authoring switch: leave the scene's level objects as they are and do nothing.
    bool Testing = false;
    /// The mode's level objects in level order (index 0 is level 1).
    hy::List<hy::Ref<hy::Object>> levels;
    /// 1-based number of the running level; 0 until set.
    int levelNumber = 0;
    bool isDragRace = false;

    void checkForLevels();
    void checkForLevelsDragRace();

    void onEnable() override { instance = this; }
    void onStart() override;
};
