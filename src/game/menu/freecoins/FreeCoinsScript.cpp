/*
 * Stores when the hourly coins fall due and runs the countdown to that moment.
 */
#include "game/menu/freecoins/FreeCoinsScript.h"

#include "engine/scene/Time.h"
#include "game/menu/freecoins/DateTimeExtension.h"

using namespace hy;

void FreeCoinsScript::onStart() { running_ = start(countdown()); }

Routine FreeCoinsScript::countdown() {
    return DateTimeExtension::countDown(DateTimeExtension::GetSavedDate(), RemaningTime, RewardBool,
                                        [this](const std::string& t) { Timerr = t; });
}

void FreeCoinsScript::GetReward() {
    // Saved first, because countdown() reads the moment back. Stopping the old routine keeps two
    // from writing the same fields.
    DateTimeExtension::SaveDate(time::calendarSeconds() + 60 * 60, FreeCoinsKeys::SavedDate);
    stopRoutine(running_);
    running_ = start(countdown());
}
