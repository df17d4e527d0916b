#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/vehicles/controllers/excavator/ExcavatorArmPart.h"

namespace hy {
class Object;
}
class ExcuvatorSandPart1Move;
class ExcuvatorPartMove2;

/// The excavator's bucket. Its `DownBtnClick` operations turn it towards -x, its `UPBtnClick` ones towards
/// +x; it hides the hints of the three parts it references.
class ExcuvatorSandPart3 : public ExcavatorArmPart {
public:
    static inline hy::Ref<ExcuvatorSandPart3> instance;
    hy::Ref<hy::Object> Hand1, Hand2;
    hy::Ref<hy::Object> Gear3;
    bool Once = false, DownOnce = false;
    hy::Ref<ExcuvatorSandPart1Move> ExcavatorMove1;
    hy::Ref<ExcuvatorPartMove2> excavatorMove2;
    hy::Ref<ExcuvatorSandPart3> excavatorMove3;
    bool SlowSpeedc = false;
    hy::Quat rotAngleOriginal{1, 0, 0, 0};

    void UPBtnClickDown();
    void UPBtnClickUp();
    void DownBtnClickDown();
    void DownBtnClickUp();

    void onCreate() override { instance = this; }
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
};
