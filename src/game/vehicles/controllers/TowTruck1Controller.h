#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// Tow truck 1's sliding arm (the fields and operations the level flow uses so far).
class TowTruck1Controller : public hy::Component {
public:
    static inline hy::Ref<TowTruck1Controller> instance;
    /// The arm; its animator takes the booleans "Up" and "Down".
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
    void onStart() override { instance = this; }
};
