#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/vehicles/controllers/PartMotion.h"

namespace hy {
class Object;
class Renderer;
}  // namespace hy

/// The cargo plane's rear ramp: lowered once before the cars are driven into the hold. When it is down
/// the car-transport area hands over to the first car.
class C130Controller : public PartController {
public:
    static inline hy::Ref<C130Controller> instance;
    hy::Ref<hy::Object> movingPart;
    float xlimitup = 150, xlimitdown = -5;
    float upDownRate = 1;
    bool moveup = false;
    bool moveDown = false;
    /// The ramp's mesh, highlighted while it moves, and the material it gets back.
    hy::Ref<hy::Renderer> movingpartMat;
    hy::MaterialPtr MovingmaterialToBeChangeWith;
    hy::MaterialPtr tempMaterialMoving;
    bool temp = true;

    C130Controller();
    void partMoveup() {
        moveup = true;
        moveDown = false;
    }
    void partMoveDown() {
        moveup = false;
        moveDown = true;
    }

    /// The ramp's motion step toward `limit`, highlighting `highlightObj`; reaching `xlimitdown` lowers the
    /// ramp for the cars. The start angle is the caller's and plays no part.
    void RotateObject(float startAngle, float limit, const hy::Ref<hy::Object>& part, float rate,
                      const hy::Ref<hy::Renderer>& highlightObj);

    void Stopoperating() override;
    void onStart() override;
    void onUpdate() override;
};
