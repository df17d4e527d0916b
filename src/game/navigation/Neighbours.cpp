// Operations of the open world that the map and its screen call; the open world's job system brings them.
#include "engine/core/Log.h"
#include "game/openworld/OpenWorldMissionsSelector.h"
#include "game/openworld/openWorldMissionsManager.h"

void openWorldMissionsManager::StartTrackingDestination() { notBuilt(); }
void openWorldMissionsManager::EndTrackingDestination() { notBuilt(); }
void OpenWorldMissionsSelector::ActivateSelectedCheckpoint(hy::Vec3) { notBuilt(); }
