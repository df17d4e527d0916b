#include "game/vehicles/NosUI.h"

#include "engine/core/Log.h"

// The open world's nitro comes with the open world.
void NosUI::WatchAdtoUnlock() { notBuilt(); }
void NosUI::BacktoNormal() { notBuilt(); }
