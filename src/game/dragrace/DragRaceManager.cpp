/*
 * Defines the race-start coroutine, which calls notBuilt() and ends without waiting.
 */
#include "game/dragrace/DragRaceManager.h"

#include "engine/core/Log.h"

hy::Routine DragRaceManager::StartRaceInit() {
    notBuilt();
    co_return;
}
