#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// Tow truck 3's swinging arm (the fields and operations the level flow uses so far).
class towTruck3Controller : public hy::Component {
public:
    static inline hy::Ref<towTruck3Controller> instance;
    /// The arm; its animator takes the booleans "Tow" and "unTow".
    hy::Ref<hy::Object> movingPart;
    bool moveup = false;
    bool moveDown = false;
    void partMoveup() {
        moveup = true;
        moveDown = false;
    }
    void partMoveDown() {
        moveDown = true;
        moveup = false;
    }
    void Stopoperating() {
        moveup = false;
        moveDown = false;
    }
    void onEnable() override { instance = this; }
};
