#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/vehicles/controllers/excavator/ExcavatorArmPart.h"

namespace hy {
class Object;
}

/// The excavator's boom: limits of the stone job or of the sand job, and the step counter of the hints
/// that lead the player through boom and stick moves.
class ExcuvatorSandPart1Move : public ExcavatorArmPart {
public:
    static inline hy::Ref<ExcuvatorSandPart1Move> instance;
    bool Once = false, DownOnce = false;
    float Nexttask = 0;
    hy::Ref<hy::Object> Hand1, Hand2;
    hy::Ref<hy::Object> Gear1;
    /// The hint step: 0 → 8 through boom up, stick up, boom down, stick down, twice.
    int Taskcounter = 0;
    bool SlowSpeed = false;
    hy::Quat rotAngleOriginal{1, 0, 0, 0};
    /// The stone job's limits when set, else the sand job's.
    bool StonePickMission = true;

    void UPBtnClickDown();
    void UPBtnClickUp();
    void DOWNBtnClickDown();
    void DOWNBtnClickUp();

    /// The boom's range as a signed local x angle in degrees: from -35 (raised) to 3 in the stone job or
    /// 10 in the sand job. A frame never leaves it over: a step past an end lands on that end.
    float lowLimit() const;
    float highLimit() const;
    /// Whether the boom may turn towards -x / +x at the local Euler x angle `ex` (degrees, 0 to 360).
    bool minusAllowed(float ex) const;
    bool plusAllowed(float ex) const;

    void onCreate() override { instance = this; }
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
};
