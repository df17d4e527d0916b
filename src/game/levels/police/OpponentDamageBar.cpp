/*
 * Answers a ram by ignoring its value and calling notBuilt.
 */
#include "game/levels/police/OpponentDamageBar.h"

#include "engine/core/Log.h"

void OpponentDamageBar::RacerHit(float value) {
    (void)value;
    notBuilt();
}
