#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Renderer;
class Material;
}  // namespace hy

/// The cargo plane's ramp (the direction setters and the stop its control set uses; the ramp's motion
/// comes with the car-transporter levels).
class C130Controller : public hy::Component {
public:
    static inline hy::Ref<C130Controller> instance;
    bool moveup = false;
    bool moveDown = false;
    /// The ramp's mesh, highlighted while it moves, and the material it gets back.
    hy::Ref<hy::Renderer> movingpartMat;
    std::shared_ptr<hy::Material> tempMaterialMoving;

    void partMoveup() {
        moveup = true;
        moveDown = false;
    }
    void partMoveDown() {
        moveup = false;
        moveDown = true;
    }
    /// Stops the ramp and takes its highlight off.
    void Stopoperating();

    void onEnable() override { instance = this; }
};
