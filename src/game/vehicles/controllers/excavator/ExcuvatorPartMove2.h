/*
 * Declares the part that the excavator panel's Up2 and Down2 buttons reach through the static
 * `instance`; presses and releases arrive as separate calls.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/vehicles/controllers/excavator/ExcavatorArmPart.h"

namespace hy {
class Object;
}

/// The excavator's stick.
class ExcuvatorPartMove2 : public ExcavatorArmPart {
public:
    static inline hy::Ref<ExcuvatorPartMove2> instance;
    hy::Ref<hy::Object> Hand1, Hand2;
    hy::Ref<hy::Object> Gear2, Gear3;
    bool Once = false, downOnce = false;
    bool SlowSpeedb = false;
    hy::Quat rotAngleOriginal{1, 0, 0, 0};

    void UPBtnClickDown();
    void UPBtnClickUp();
    void DOWNBtnClickDown();
    void DOWNBtnClickUp();

    // A stick created later takes `instance` over, and the panel's buttons then work that one.
    void onCreate() override { instance = this; }
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
};
