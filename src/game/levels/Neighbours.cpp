// Operations of the first-level tutorial, the character customiser and the review prompt that the
// level flow calls before their own work lands.
#include "engine/core/Log.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/startup/ShowReviewManager.h"

void FirstLevelTutorial::StartCountdown() { notBuilt(); }
void FirstLevelTutorial::TowerCraneTutorial40s() { notBuilt(); }
void FirstLevelTutorial::CancelTowerCraneTutorial40s() { notBuilt(); }
void ShowReviewManager::ShowReviewCard() { notBuilt(); }
