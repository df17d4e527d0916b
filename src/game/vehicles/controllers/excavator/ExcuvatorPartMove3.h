#pragma once
#include "engine/core/Ref.h"
#include "game/vehicles/controllers/excavator/ExcavatorArmPart.h"

namespace hy {
class Object;
}

/// A second bucket-type part with its own two hints; scene buttons work it.
class ExcuvatorPartMove3 : public ExcavatorArmPart {
public:
    static inline hy::Ref<ExcuvatorPartMove3> instance;
    hy::Ref<hy::Object> Hand1, hand2;
    bool Once = false;

    void UPBtnClickDown();
    void UPBtnClickUp();
    void DOWNBtnClickDown();
    void DOWNBtnClickUp();

    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;
};
