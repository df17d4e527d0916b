#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/vehicles/controllers/PartMotion.h"

namespace hy {
class Object;
class Renderer;
}  // namespace hy

/// Tow truck 3's arm: it swings about its hinge (local x) between two angles, from the lower limit through 0
/// to the upper one and back, with every object of `Mat` highlighted while it moves. The hub's tow steps
/// also drive the arm's animator ("Tow", "unTow") and raise it after a release.
class towTruck3Controller : public PartController {
public:
    static inline hy::Ref<towTruck3Controller> instance;
    hy::Ref<hy::Object> movingPart;
    float xlimitup = 150;
    float xlimitdown = -5;
    float upDownRate = 1;
    bool moveup = false;
    bool moveDown = false;
    hy::List<hy::Ref<hy::Renderer>> Mat;
    hy::MaterialPtr materialToBeChangeWith;
    hy::MaterialPtr tempMaterialspart;

    towTruck3Controller();
    void partMoveup();
    void partMoveDown();
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
};
