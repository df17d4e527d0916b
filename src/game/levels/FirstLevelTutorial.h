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

/// The first level's tutorial (the fields and operations the hub uses so far).
class FirstLevelTutorial : public hy::Component {
public:
    hy::Ref<hy::Object> EasyParkingPos;
    void StartCountdown();
    /// Starts the crane help timer.
    void TowerCraneTutorial40s();
    /// Stops the crane help timer and withdraws the help button.
    void CancelTowerCraneTutorial40s();
    /// The crane help: attaches the first load to the hook at once.
    void DoAttachNow();
};
