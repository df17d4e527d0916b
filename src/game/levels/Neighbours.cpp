// Operations of the first-level tutorial and the character customiser that the
// level flow calls before their own work lands.
#include "engine/core/Log.h"
#include "game/levels/FirstLevelTutorial.h"

void FirstLevelTutorial::StartCountdown() { notBuilt(); }
void FirstLevelTutorial::TowerCraneTutorial40s() { notBuilt(); }
void FirstLevelTutorial::CancelTowerCraneTutorial40s() { notBuilt(); }
