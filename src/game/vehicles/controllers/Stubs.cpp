// Operations of vehicle parts that the level flow calls before their own work lands.
#include "engine/core/Log.h"
#include "game/vehicles/controllers/carTransportArea.h"

using namespace hy;

Routine carTransportArea::Delay() {
    notBuilt();
    co_return;
}
