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

/// The drag-race controller of the gameplay scene (null outside drag races). Declared with the fields
/// and operations the level flow uses; the drag race itself comes later.
class DragRaceManager : public hy::Component {
public:
    static inline hy::Ref<DragRaceManager> instance;
    bool SinglePlayerMode = true;
    /// After 0.2 s switches on the selected track, selects player and opponent, turns suggestions on.
    hy::Routine StartRaceInit();
    void onEnable() override { instance = this; }
};
