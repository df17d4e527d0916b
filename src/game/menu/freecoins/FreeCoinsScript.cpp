#include "game/menu/freecoins/FreeCoinsScript.h"

#include "engine/scene/Time.h"
#include "game/menu/freecoins/DateTimeExtension.h"

using namespace hy;

void FreeCoinsScript::onStart() { running_ = start(countdown()); }

Routine FreeCoinsScript::countdown() {
    int64_t saved = DateTimeExtension::GetSavedDate();
    RemaningTime = saved - time::calendarSeconds();
    RewardBool = !(RemaningTime > 0);
    for (;;) {
        if (RemaningTime <= 0) {
            RewardBool = true;
            co_return;
        }
        RemaningTime = saved - time::calendarSeconds();
        Timerr = DateTimeExtension::countdownText(RemaningTime);
        co_await realSeconds(1);
    }
}

void FreeCoinsScript::GetReward() {
    DateTimeExtension::SaveDate(time::calendarSeconds() + 60 * 60, FreeCoinsKeys::SavedDate);
    stopRoutine(running_);
    running_ = start(countdown());
}
