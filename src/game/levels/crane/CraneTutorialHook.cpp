// The first level's crane help, which the tutorial's own work fills in.
#include "engine/core/Log.h"
#include "game/levels/FirstLevelTutorial.h"

void FirstLevelTutorial::DoAttachNow() { notBuilt(); }
