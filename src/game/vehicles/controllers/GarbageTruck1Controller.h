#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/vehicles/controllers/PartMotion.h"

namespace hy {
class Object;
class Renderer;
}  // namespace hy

/// The street sweeper: an arm that is lowered to the road and brushes that spin up and down on one button.
/// The arm turns about its local x between two fixed angles, -35 (up) and 0 (down), highlighted on every
/// frame it moves; the highlight stays when it stops. `xlimitup` gives only the arm's start pose.
class GarbageTruck1Controller : public PartController {
public:
    static inline hy::Ref<GarbageTruck1Controller> instance;
    /// The arm's fixed angles about x.
    static constexpr float kArmUp = -35, kArmDown = 0;

    hy::Ref<hy::Object> movingPart;
    float xlimitup = 150;
    float upDownRate = 1;  ///< degrees per second
    bool moveup = false;
    bool moveDown = false;
    hy::Ref<hy::Renderer> movingpartMat;
    hy::MaterialPtr MovingmaterialToBeChangeWith;

    /// The brushes, each spun about its own local up axis.
    hy::List<hy::Ref<hy::Object>> spinningPart;
    bool spin = false;
    float spinRate = 80;       ///< degrees per second at full speed
    float transitionTime = 2;  ///< seconds of smoothing
    /// Which press of the brush button comes next: 0 runs the brushes up, 1 runs them down.
    int spinValue = 0;
    float currentSpinRate = 0;
    float targetSpinRate = 0;
    float spinRateVelocity = 0;

    GarbageTruck1Controller();
    void partMoveup();
    void partMoveDown();
    void Spin();
    void Stopoperatingspin();
    void onStart() override;
    void onUpdate() override;
};
